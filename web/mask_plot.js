// Draws what the threshold keeps of the mask: on top, a bar of the share of
// the mask's pixels that passes, at a linear scale; under it the grey values'
// histogram, cut part grey and kept part blue, the threshold as a red line.
// The histogram's log scale keeps small counts visible but flattens a spike
// (a mask mostly of one grey), so the tallest bar carries its share in words.
// Its labels are in the reader's language (page_text.js). An ES module, like
// the page's others; it exports drawMaskPlot alone.
//
// drawMaskPlot(canvas, { counts, total, firstKept, passing, shareText, thresholdText, tallestShareText })
//   counts:           256 pixel counts, one per grey value
//   firstKept:        the first grey value kept (0: all; 256: none)
//   shareText:        the share that passes in per cent, as shares are
//                     written ("14.2")
//   thresholdText:    the threshold as the console writes it; null when the
//                     alpha test is off
//   tallestShareText: the tallest bar's share in per cent, written so
//   wholeDiscText:    where the GL draws the whole disc whatever the mask (a
//                     mask past its largest texture), the bar's words for it
// Drawn at the canvas's shown size, so that its words keep their size on a
// narrow screen, each on a white box of its own.
import { text } from './page_text.js';

function drawMaskPlot(
  canvas,
  { counts, total, firstKept, passing, shareText, thresholdText, tallestShareText, wholeDiscText = null },
) {
  const kept = '#1f5fbf';
  const cut = '#b8b8b8';
  const ink = '#222';
  // In CSS pixels, the buffer as large as the canvas is shown, its shape kept.
  const width = canvas.clientWidth || canvas.width;
  const height = Math.round((width * 180) / 512);
  const pixelRatio = window.devicePixelRatio || 1;
  canvas.width = Math.round(width * pixelRatio);
  canvas.height = Math.round(height * pixelRatio);
  // A canvas in the page's own memory: a GPU one would share the GPU process
  // with the program's WebGL.
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.setTransform(pixelRatio, 0, 0, pixelRatio, 0, 0);
  context.clearRect(0, 0, width, height);

  // Dark text on a white box of its own, readable over either colour.
  const label = (words, x, y, align) => {
    context.textAlign = align;
    const size = context.measureText(words);
    const left = align === 'left' ? x : align === 'right' ? x - size.width : x - size.width / 2;
    context.fillStyle = '#fff';
    context.fillRect(
      Math.floor(left) - 2,
      Math.floor(y - size.actualBoundingBoxAscent) - 2,
      Math.ceil(size.width) + 5,
      Math.ceil(size.actualBoundingBoxAscent + size.actualBoundingBoxDescent) + 5,
    );
    context.fillStyle = ink;
    context.fillText(words, x, y);
  };

  const barHeight = 18;
  const keptWidth = wholeDiscText === null ? Math.round((width * passing) / total) : width;
  context.fillStyle = cut;
  context.fillRect(0, 0, width, barHeight);
  context.fillStyle = kept;
  context.fillRect(0, 0, keptWidth, barHeight);
  context.font = 'bold 12px sans-serif';
  label(
    wholeDiscText ?? text(thresholdText === null ? 'plot.passesTestOff' : 'plot.passes', { share: shareText }),
    6,
    13,
    'left',
  );

  const top = barHeight + 18;
  const axis = 14;
  const tallest = Math.max(...counts);
  const scale = Math.log1p(tallest);
  const barWidth = width / 256;
  let tallestGrey = 0;
  counts.forEach((count, grey) => {
    const shown = Math.round(((height - axis - top) * Math.log1p(count)) / scale);
    context.fillStyle = grey >= firstKept ? kept : cut;
    context.fillRect(grey * barWidth, height - axis - shown, Math.max(barWidth, 1), shown);
    if (count === tallest && tallestGrey === 0) {
      tallestGrey = grey;
    }
  });

  context.font = '12px sans-serif';
  // The spike's share of the mask, at its bar's top.
  const spikeX = Math.min(Math.max((tallestGrey + 0.5) * barWidth, 4), width - 4);
  const spikeRight = spikeX > width / 2;
  label(
    text('plot.spike', { share: tallestShareText, grey: tallestGrey }),
    spikeX + (spikeRight ? -3 : 3),
    top - 4,
    spikeRight ? 'right' : 'left',
  );
  label(text('plot.greyZero'), 2, height - 2, 'left');
  label(text('plot.axis'), width / 2, height - 2, 'center');
  label('255', width - 2, height - 2, 'right');

  if (thresholdText !== null) {
    // Between the last grey value cut and the first one kept.
    const x = Math.min(Math.max(firstKept * barWidth, 1), width - 1);
    context.fillStyle = '#d00';
    context.fillRect(x - 1, top - 14, 2, height - axis - top + 14);
    const right = x > width / 2;
    const thresholdY = spikeRight === right ? top + 12 : top - 4;
    label(
      text('plot.threshold', { threshold: thresholdText }),
      x + (right ? -4 : 4),
      thresholdY,
      right ? 'right' : 'left',
    );
  }
}

export { drawMaskPlot };
