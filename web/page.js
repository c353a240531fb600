// Runs the program on the page's canvas, shows its console, hands it the
// characters typed or tapped on the key buttons, plots what the threshold
// keeps, and starts it afresh on a mask or picture the user picks or drops.
(() => {
'use strict';

const screen = document.getElementById('screen');
const consoleLines = document.getElementById('console');
const statusLine = document.getElementById('status');
const pictureLine = document.getElementById('picture');
const maskPicker = document.getElementById('mask');
const keyButtons = [...document.querySelectorAll('#keys button[data-key]')];
const plot = document.getElementById('plot');
const shareLine = document.getElementById('share');

// The run on screen: { module, running, histogram }.
let current = null;

// What Emscripten's GL emulation says of itself at start-up: for the
// browser's console, not the program's.
const runtimeNotice = 'WARNING: using emscripten GL ';

// Keys with a character code of their own besides the printable ones.
const namedKeys = { Escape: 27, Enter: 13, Tab: 9, Backspace: 8, Delete: 127 };

// The character of a KeyboardEvent key name; null for none.
function keyCode(key) {
  if (key.length === 1) {
    const code = key.charCodeAt(0);
    return code < 256 ? code : null;
  }
  return namedKeys[key] ?? null;
}

// The character the key types on the user's keyboard layout, as the desktop's
// GLUT delivers it; null for keys that type none (arrows, shortcuts).
function characterCode(event) {
  if (event.ctrlKey || event.metaKey || (event.altKey && !event.getModifierState('AltGraph'))) {
    return null;
  }
  return keyCode(event.key);
}

// The runtime's exit unwinds the calling JavaScript by throwing its
// ExitStatus; the run is over then, and nothing has gone wrong.
function rethrowUnlessExit(error) {
  if (error?.name !== 'ExitStatus') {
    throw error;
  }
}

// One character into the running program, as one key press on the desktop.
function typeCharacter(code) {
  if (!current?.running) {
    return;
  }
  try {
    current.module._typeCharacter(code);
  } catch (error) {
    rethrowUnlessExit(error);
  }
  showPlot();
  glCallsPanel.refresh();
}

// The grey values' histogram of the mask the program holds; null when it
// holds none.
function maskHistogram(module) {
  const pixels = module._maskPixels();
  const count = module._maskWidth() * module._maskHeight();
  if (!pixels || count <= 0) {
    return null;
  }
  const counts = new Array(256).fill(0);
  for (const grey of module.HEAPU8.subarray(pixels, pixels + count)) {
    ++counts[grey];
  }
  return { counts, total: count };
}

// The program's console form of a threshold (printf's %.6g).
const thresholdText = (value) => String(Number(value.toPrecision(6)));

// Passes the alpha test as GL does it: the texel's alpha grey / 255 in single
// precision, at least the threshold, itself taken in single precision.
const passes = (grey, threshold) => Math.fround(grey / 255) >= Math.fround(threshold);

// The histogram with the cut part grey and the kept part blue, the threshold
// as a red line, and the share that passes in words.
function showPlot() {
  const run = current;
  if (!run?.running) {
    return;
  }
  // A canvas in the page's own memory: a GPU one would share the GPU
  // process with the program's WebGL.
  const context = plot.getContext('2d', { willReadFrequently: true });
  context.clearRect(0, 0, plot.width, plot.height);
  run.histogram ??= maskHistogram(run.module);
  const histogram = run.histogram;
  if (!histogram) {
    shareLine.textContent = 'No mask image: all of the disc is drawn.';
    delete shareLine.dataset.passing;
    delete shareLine.dataset.pixels;
    return;
  }
  const testOn = run.module._alphaTestEnabled() !== 0;
  const threshold = run.module._alphaThreshold();
  // On a log scale, so that a large flat part leaves the others visible.
  const tallest = Math.log1p(Math.max(...histogram.counts));
  const barWidth = plot.width / 256;
  const axis = 14;
  let passing = 0;
  let firstKept = 256;
  histogram.counts.forEach((count, grey) => {
    const kept = !testOn || passes(grey, threshold);
    if (kept) {
      passing += count;
      firstKept = Math.min(firstKept, grey);
    }
    const height = Math.round(((plot.height - axis - 16) * Math.log1p(count)) / tallest);
    context.fillStyle = kept ? '#1f5fbf' : '#b8b8b8';
    context.fillRect(grey * barWidth, plot.height - axis - height, Math.max(barWidth, 1), height);
  });
  context.fillStyle = '#222';
  context.font = '11px sans-serif';
  context.textAlign = 'left';
  context.fillText('grey 0', 2, plot.height - 2);
  context.textAlign = 'center';
  context.fillText('pixels per grey value, log scale', plot.width / 2, plot.height - 2);
  context.textAlign = 'right';
  context.fillText('255', plot.width - 2, plot.height - 2);
  if (testOn) {
    // Between the last grey value cut and the first one kept.
    const x = Math.min(Math.max(firstKept * barWidth, 1), plot.width - 1);
    context.fillStyle = '#d00';
    context.fillRect(x - 1, 0, 2, plot.height - axis);
    context.textAlign = x > plot.width / 2 ? 'right' : 'left';
    context.fillText(`threshold ${thresholdText(threshold)}`, x + (x > plot.width / 2 ? -4 : 4), 12);
    shareLine.textContent = `${percentText(passing, histogram.total)} % of the mask passes at ${thresholdText(threshold)}`;
  } else {
    shareLine.textContent = 'alpha test off: all of it drawn';
  }
  shareLine.dataset.passing = passing;
  shareLine.dataset.pixels = histogram.total;
}

// Starts the program afresh: on the sample mask (mask null) or on the bytes
// of mask as alpha.ppm.
function start(mask, maskName, pictureNote = '') {
  const previous = current;
  current = null;
  if (previous?.running) {
    previous.running = false;
    try {
      previous.module._emscripten_force_exit(0);
    } catch (error) {
      rethrowUnlessExit(error);
    }
  }
  // Until this run is under way, so that no run is left starting unseen.
  maskPicker.disabled = true;
  keyButtons.forEach((button) => {
    button.disabled = true;
  });
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 512;
  canvas.tabIndex = -1;
  screen.replaceChildren(canvas);
  consoleLines.textContent = '';
  maskMaker.running(mask);
  pictureLine.textContent = pictureNote;
  shareLine.textContent = '';
  // Cleared without a drawing context: making one before the program's first
  // frame would hold that frame up.
  plot.width = 512;

  const run = { module: null, running: false, histogram: null };
  const isCurrent = () => current === run;
  const show = (text, isError) => {
    if (!isCurrent()) {
      return;
    }
    if (isError && text.startsWith(runtimeNotice)) {
      console.warn(text);
      return;
    }
    const line = document.createTextNode(text + '\n');
    if (isError) {
      const span = document.createElement('span');
      span.className = 'error';
      span.append(line);
      consoleLines.append(span);
    } else {
      consoleLines.append(line);
    }
  };
  const settle = (running, status) => {
    run.running = running;
    maskPicker.disabled = false;
    keyButtons.forEach((button) => {
      button.disabled = !running;
    });
    statusLine.textContent = status;
  };
  const module = {
    canvas,
    print: (text) => show(text, false),
    printErr: (text) => show(text, true),
    onRuntimeInitialized() {
      if (mask) {
        module.FS.writeFile('/alpha.ppm', mask);
      }
      settle(true, mask ? `Running on your mask "${maskName}" as alpha.ppm.` : 'Running on the sample mask.');
      glCallsPanel.refresh();
    },
    // After main has read the mask and handed over to the browser's loop;
    // drawn once the program's first frame is on screen (the frame after the
    // one that draws it), which it need not hold up.
    postRun: [() => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {
      if (isCurrent()) {
        showPlot();
      }
    })))],
    onExit(status) {
      if (isCurrent()) {
        settle(false, `The program has ended (exit status ${status}).`);
      }
    },
    onAbort(what) {
      if (isCurrent()) {
        settle(false, `The program has stopped: ${what}`);
      }
    },
  };
  run.module = module;
  current = run;
  glCallsPanel.attach(module, () => run.running);
  canvas.focus();
  createAlphaTestDemo(module);
}

// A file picked or dropped: the mask maker (mask_maker.js) runs the program
// on what it gives.
const maskMaker = createMaskMaker(start);
const runFile = (file) => maskMaker.takeFile(file);

// Registered before the program's GLUT registers its own listener on the
// window, so this one runs first and keeps GLUT's US-layout mapping out.
window.addEventListener('keydown', (event) => {
  if (!current || !current.running) {
    return;
  }
  event.stopImmediatePropagation();
  const code = characterCode(event);
  // Enter on a summary opens or closes its group; the browser would not do it
  // itself for a key event stopped on its way.
  if (event.key === 'Enter' && event.target.tagName === 'SUMMARY') {
    event.preventDefault();
    event.target.click();
    return;
  }
  // Keys typed into the page's file picker stay with it, and Enter on a key
  // button presses that button.
  if (code === null || event.target instanceof HTMLInputElement ||
      (event.target instanceof HTMLButtonElement && event.key === 'Enter')) {
    return;
  }
  if (event.key !== 'Tab') {
    event.preventDefault();
  }
  typeCharacter(code);
}, true);

// A tap, a click, or Enter on a focused button: that key, once.
for (const button of keyButtons) {
  button.addEventListener('click', () => typeCharacter(keyCode(button.dataset.key)));
}

maskPicker.addEventListener('change', () => {
  const file = maskPicker.files[0];
  if (file) {
    runFile(file);
  }
});

screen.addEventListener('dragover', (event) => {
  event.preventDefault();
  screen.classList.add('dropping');
});
screen.addEventListener('dragleave', () => screen.classList.remove('dropping'));
screen.addEventListener('drop', (event) => {
  event.preventDefault();
  screen.classList.remove('dropping');
  const file = event.dataTransfer.files[0];
  if (file && !maskPicker.disabled) {
    runFile(file);
  }
});

start(null, null);
})();
