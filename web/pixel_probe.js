// The readout beside the picture that tells why the chosen pixel of the frame
// on screen is drawn or cut. The pixel is chosen by pointing at the canvas or
// tapping it, or with the arrow keys on the focused canvas (Shift: ten
// pixels); it is outlined over the canvas, and its blended grey value marked
// on the plot. The story is the program's own: pixel_probe/ inverts what the
// GL did, frame by frame (web/pixel_probe_exports.cpp); this only puts it
// into the page's words.
import { onLanguageChange, text } from './page_text.js';

const pixelProbe = (() => {
  'use strict';

  const readout = document.getElementById('pixel-probe');
  const screen = document.getElementById('screen');
  const plot = document.getElementById('plot');
  // Each run has a canvas of its own (page.js); the outline goes over it.
  const marker = document.createElement('div');
  marker.id = 'probe-marker';
  marker.hidden = true;
  const greyMark = document.createElement('div');
  greyMark.id = 'probe-grey';
  greyMark.hidden = true;
  plot.after(greyMark);

  // data-canvas-pixel: "r,g,b", the pixel read where it tells the verdict.
  const attributeNames = ['x', 'y', 'verdict', 's', 't', 'texels', 'greys', 'alpha', 'threshold', 'canvasPixel'];
  const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

  // The run shown: { module, running, canvas }, running a function.
  let run = null;
  let chosen = null;
  // The pixel the program probes, as last handed to it.
  let probed = null;
  let shownJson = '';
  let story = null;

  const canvasSize = () => run?.canvas.width ?? 512;

  function showMarker() {
    const canvas = run?.canvas;
    if (!chosen || !canvas?.isConnected) {
      marker.hidden = true;
      return;
    }
    const scale = canvas.clientWidth / canvas.width;
    const side = Math.max(9, scale + 6);
    marker.style.left = `${canvas.offsetLeft + canvas.clientLeft + (chosen.x + 0.5) * scale - side / 2}px`;
    marker.style.top = `${canvas.offsetTop + canvas.clientTop + (chosen.y + 0.5) * scale - side / 2}px`;
    marker.style.width = marker.style.height = `${side}px`;
    marker.hidden = false;
  }

  function showGreyMark() {
    if (!story?.covered || !story.hasMask) {
      greyMark.hidden = true;
      return;
    }
    // On the plot's axis of grey values: grey g's bar spans g to g + 1.
    const grey = Number(story.alpha) * 255;
    greyMark.style.left = `${plot.offsetLeft + plot.clientLeft + ((grey + 0.5) / 256) * plot.clientWidth - 1}px`;
    greyMark.style.top = `${plot.offsetTop}px`;
    greyMark.style.height = `${plot.offsetHeight}px`;
    greyMark.dataset.grey = grey.toFixed(2);
    greyMark.hidden = false;
  }

  function describe(told) {
    const pixel = text('probe.pixel', { x: told.x, y: told.y });
    if (!told.covered) {
      return text('probe.background', { pixel });
    }
    const parts = [text('probe.coordinate', { pixel, s: told.sShown, t: told.tShown })];
    if (told.hasMask) {
      parts.push(
        text('probe.blend', {
          texels: told.texels
            .split(' ')
            .map((texel) => `(${texel})`)
            .join(' '),
          wrap: text(told.clamped ? 'probe.clamp' : 'probe.repeat'),
          weights: told.weights,
          greys: told.greys,
          alpha: told.alphaShown,
        }),
      );
    } else {
      parts.push(text('probe.noImage'));
    }
    const values = { alpha: told.alphaShown, threshold: told.threshold };
    if (!told.alphaTest) {
      parts.push(text('probe.testOff'));
    } else if (told.byPixel) {
      parts.push(
        text('probe.byPixel', { ...values, verdict: text(told.verdict === 'cut' ? 'probe.cut' : 'probe.drawn') }),
      );
    } else {
      parts.push(text(told.passes ? 'probe.passes' : 'probe.fails', values));
    }
    return parts.join(' ');
  }

  function show() {
    if (!story) {
      readout.textContent = text('probe.hint');
      for (const name of attributeNames) {
        delete readout.dataset[name];
      }
      return;
    }
    for (const name of attributeNames) {
      const value = story[name];
      if (value === undefined) {
        delete readout.dataset[name];
      } else {
        readout.dataset[name] = String(value);
      }
    }
    readout.textContent = describe(story);
  }

  // Before the browser shows a frame the program drew (the drawing buffer
  // still holds it): the story of the pixel in that frame, at once for a new
  // pixel, and four times a second while the pixel stays and the disc spins,
  // as the panel of GL calls follows it, so that following the spin costs the
  // program little.
  const followMilliseconds = 250;
  let seenFrame = -1;
  let shownAt = 0;

  function refresh(now) {
    requestAnimationFrame(refresh);
    if (!chosen || !run?.running()) {
      return;
    }
    const module = run.module;
    const frame = module._probedFrameNumber();
    const drawn = frame !== seenFrame;
    seenFrame = frame;
    if (probed !== chosen) {
      // The story comes with the next frame.
      module._setProbedPixel(chosen.x, chosen.y);
      probed = chosen;
      return;
    }
    const moved = story?.x !== chosen.x || story?.y !== chosen.y;
    if (!drawn || (!moved && now - shownAt < followMilliseconds)) {
      return;
    }
    const json = module.UTF8ToString(module._probedPixelStory());
    if (json === '' || json === shownJson) {
      return;
    }
    shownJson = json;
    shownAt = now;
    story = JSON.parse(json);
    show();
    showGreyMark();
  }

  function choose(x, y) {
    const size = canvasSize();
    chosen = { x: Math.min(size - 1, Math.max(0, x)), y: Math.min(size - 1, Math.max(0, y)) };
    showMarker();
  }

  function fromPointer(event) {
    const canvas = run?.canvas;
    if (event.target !== canvas) {
      return;
    }
    const box = canvas.getBoundingClientRect();
    const scale = canvas.clientWidth / canvas.width;
    choose(
      Math.floor((event.clientX - box.left - canvas.clientLeft) / scale),
      Math.floor((event.clientY - box.top - canvas.clientTop) / scale),
    );
  }

  // WebKit sends a move of a pointer that has not moved when the page lays
  // itself out anew: that would take the pixel back from the arrow keys.
  let pointerAt = '';
  screen.addEventListener('pointermove', (event) => {
    const at = `${event.clientX},${event.clientY}`;
    if (at !== pointerAt) {
      pointerAt = at;
      fromPointer(event);
    }
  });
  screen.addEventListener('pointerdown', fromPointer);
  // An arrow key on the focused canvas: the pixel beside, or ten away with
  // Shift. Registered as the page's scripts load, before the page's own key
  // handler (page.js), which would hand every key to the program.
  window.addEventListener(
    'keydown',
    (event) => {
      const step = steps[event.key];
      if (!step || !run || event.target !== run.canvas || event.ctrlKey || event.metaKey || event.altKey) {
        return;
      }
      event.preventDefault();
      event.stopImmediatePropagation();
      const by = event.shiftKey ? 10 : 1;
      const from = chosen ?? { x: canvasSize() / 2, y: canvasSize() / 2 };
      choose(from.x + step[0] * by, from.y + step[1] * by);
    },
    true,
  );
  window.addEventListener('resize', () => {
    showMarker();
    showGreyMark();
  });
  onLanguageChange(show);
  requestAnimationFrame(refresh);

  // A new run of the program on its canvas: running tells whether it is
  // under way. The chosen pixel stays; the new run probes it once it runs.
  function attach(module, running, canvas) {
    run = { module, running, canvas };
    canvas.after(marker);
    probed = null;
    seenFrame = -1;
    shownJson = '';
    story = null;
    show();
    showMarker();
    showGreyMark();
  }

  show();
  return { attach };
})();

export { pixelProbe };
