// Runs the program on the page's canvas, shows its console, hands it the
// characters typed or tapped on the key buttons, plots what the threshold
// keeps, and starts it afresh on a mask or picture the user picks or drops,
// or on the same mask once it has ended. Says so when it cannot run.
import { glCallsPanel } from './gl_calls_panel.js';
import { maskLibrary } from './mask_library.js';
import { createMaskMaker } from './mask_maker.js';
import { drawMaskPlot } from './mask_plot.js';
import { onLanguageChange, showText, startLanguage, text } from './page_text.js';
import { pixelProbe } from './pixel_probe.js';
import { programStatus } from './program_status.js';

(() => {
  'use strict';

  const screen = document.getElementById('screen');
  const consoleLines = document.getElementById('console');
  const statusLine = document.getElementById('status');
  const pictureLine = document.getElementById('picture');
  const maskPicker = document.getElementById('mask');
  const keyButtons = [...document.querySelectorAll('button[data-key]')];
  const startAgainButton = document.getElementById('start-again');
  const plot = document.getElementById('plot');
  const shareLine = document.getElementById('share');

  // Every text of the page in the reader's language, from here on.
  startLanguage();

  // A WebKit with WebGL switched off has no WebGLRenderingContext at all, and
  // the runtime's check of the context it gets names that class: the check
  // would throw instead of finding no context, and the page would go on saying
  // the program runs. With a class of that name the program gets no context and
  // ends as it does in the other browsers without WebGL.
  if (typeof WebGLRenderingContext === 'undefined') {
    window.WebGLRenderingContext = class WebGLRenderingContext {};
  }

  // The run on screen: { module, running, histogram, origin, thresholdText,
  // failed, keys, pastLimit }; origin holds start's arguments, for "Start
  // again"; keys, the characters the program was given, for a remake that
  // keeps the user's place; pastLimit, the words on a mask past the GL's
  // largest texture.
  let current = null;

  // What the share line says, as a function of the language (null: nothing),
  // and what the plot last drew, to draw it again in another language.
  let shareRender = null;
  let plotDrawing = null;
  onLanguageChange(() => {
    if (plotDrawing) {
      drawMaskPlot(plot, plotDrawing);
    }
  });

  function showShare(render) {
    shareRender = render;
    showText(shareLine, render ?? (() => ''));
  }

  // The GL's largest texture (GL_MAX_TEXTURE_SIZE), read from the first run's
  // context.
  let textureLimit = null;

  // The program's threshold line; the rest of it is the value as it prints it.
  const thresholdLinePrefix = 'Schwellwert: ';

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

  // One character into the running program, as one key press on the desktop;
  // kept for a remake to give the next run, all but ESC.
  function giveCharacter(run, code) {
    if (code !== namedKeys.Escape) {
      run.keys.push(code);
    }
    try {
      run.module._typeCharacter(code);
    } catch (error) {
      rethrowUnlessExit(error);
    }
  }

  function typeCharacter(code) {
    if (!current?.running) {
      return;
    }
    giveCharacter(current, code);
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

  // A share in per cent, in the program's own form.
  const percentTextOf = (module) => (count, total) => module.UTF8ToString(module._percentOf(count, total));

  // The plot of what the threshold keeps (mask_plot.js), the share that passes
  // in words, and the canvas's name for what it shows.
  function showPlot() {
    const run = current;
    if (!run?.running) {
      return;
    }
    run.histogram ??= maskHistogram(run.module);
    const histogram = run.histogram;
    const testOn = run.module._alphaTestEnabled() !== 0;
    // As the console has it; before the first threshold line, as the program
    // would print it.
    const threshold = run.thresholdText ?? run.module.UTF8ToString(run.module._alphaThresholdText());
    const picture = { maskName: run.origin.maskName, hasMask: histogram !== null, testOn, threshold };
    showText(
      run.module.canvas,
      () => (run.pastLimit ? text('kept.pastLimitPicture') : programStatus.picture(picture)),
      'aria-label',
    );
    if (!histogram) {
      plot.width = plot.width; // cleared
      plotDrawing = null;
      showShare(() => text('share.noMask'));
      delete shareLine.dataset.passing;
      delete shareLine.dataset.pixels;
      return;
    }
    // What the alpha test keeps, as the program's mask library counts it.
    const firstKept = run.module._maskFirstKeptGrey();
    const passing = run.module._maskPassingPixels();
    const percentText = percentTextOf(run.module);
    const share = percentText(passing, histogram.total);
    plotDrawing = {
      ...histogram,
      firstKept,
      passing,
      shareText: share,
      thresholdText: testOn ? threshold : null,
      tallestShareText: percentText(Math.max(...histogram.counts), histogram.total),
      wholeDiscText: run.pastLimit ? text('kept.pastLimitPlot') : null,
    };
    drawMaskPlot(plot, plotDrawing);
    const pastLimit = run.pastLimit;
    const end = testOn && (passing === 0 || passing === histogram.total);
    showShare(() => {
      if (pastLimit) {
        return text('kept.pastLimitShare', { ...pastLimit, limit: textureLimit });
      }
      if (end) {
        return text(passing === 0 ? 'kept.noneDrawn' : 'kept.allDrawn', { threshold });
      }
      return testOn ? text('share.passes', { share, threshold }) : text('share.testOff');
    });
    shareLine.dataset.passing = passing;
    shareLine.dataset.pixels = histogram.total;
  }

  // The console scrolled to its newest line once for all the lines a script
  // run prints, each of which would lay the page out anew, and not before the
  // side panel is on show.
  let consoleScrollQueued = false;
  function scrollConsoleToEnd() {
    if (consoleScrollQueued || document.body.classList.contains('before-first-frame')) {
      return;
    }
    consoleScrollQueued = true;
    queueMicrotask(() => {
      consoleScrollQueued = false;
      consoleLines.scrollTop = consoleLines.scrollHeight;
    });
  }

  // The side panel and the panel of GL calls on show, once the program's
  // first frame is or once it cannot come (page_layout.css).
  function showPanels() {
    if (document.body.classList.contains('before-first-frame')) {
      document.body.classList.remove('before-first-frame');
      scrollConsoleToEnd();
    }
  }

  // Marks what the plot and the share line show as the ended run's.
  function markPlotEnded() {
    plot.classList.add('ended');
    const shownShare = shareRender;
    if (shownShare) {
      showShare(() => text('share.ended', { share: shownShare() }));
    }
  }

  // Key buttons usable while the program runs; "Start again" offered once it
  // has ended by itself (not when it could not run).
  function showControls(running, canStartAgain) {
    maskPicker.disabled = false;
    // Focus left on a key button now off, on the program's canvas or nowhere
    // goes on to Start again; in the file picker or the console it stays.
    const focusWasOnKey =
      keyButtons.includes(document.activeElement) ||
      screen.contains(document.activeElement) ||
      document.activeElement === document.body;
    keyButtons.forEach((button) => {
      button.disabled = !running;
    });
    startAgainButton.hidden = !canStartAgain;
    if (canStartAgain && focusWasOnKey) {
      startAgainButton.focus();
    }
  }

  // Starts the program afresh: on the sample mask (mask null) or on the bytes
  // of mask as alpha.ppm; pictureNote, a function of the language, says where
  // the mask comes from. keepPlace: a remake of the user's mask, which gets
  // the keys the last run got (or keys) and leaves the focus where it is.
  function start(mask, maskName, pictureNote = () => '', { keepPlace = false, keys = null } = {}) {
    const origin = { mask, maskName, pictureNote };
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
    // The browser keeps only so many contexts; the old run's is let go.
    previous?.module.ctx?.getExtension('WEBGL_lose_context')?.loseContext();
    const keysToGive = keepPlace ? [...(keys ?? previous?.keys ?? [])] : [];
    // Until this run is under way, so that no run is left starting unseen.
    maskPicker.disabled = true;
    keyButtons.forEach((button) => {
      button.disabled = true;
    });
    startAgainButton.hidden = true;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 512;
    // In the Tab order, for the pixel probe's arrow keys.
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    showText(canvas, programStatus.pictureStarting, 'aria-label');
    screen.replaceChildren(canvas);
    consoleLines.textContent = '';
    const typed = [];
    maskMaker.running(mask, typed);
    showText(pictureLine, pictureNote);
    showShare(null);
    plotDrawing = null;
    // Cleared without a drawing context: making one before the program's first
    // frame would hold that frame up.
    plot.width = plot.width;
    plot.classList.remove('ended');

    const run = {
      module: null,
      running: false,
      histogram: null,
      origin,
      thresholdText: null,
      failed: false,
      keys: typed,
      pastLimit: null,
    };
    const isCurrent = () => current === run;
    const show = (text, isError) => {
      if (!isCurrent()) {
        return;
      }
      if (isError && text.startsWith(runtimeNotice)) {
        console.warn(text);
        return;
      }
      if (!isError && text.startsWith(thresholdLinePrefix)) {
        run.thresholdText = text.slice(thresholdLinePrefix.length);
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
      scrollConsoleToEnd();
    };
    const settle = (running, status) => {
      run.running = running;
      showControls(running, false);
      showText(statusLine, status);
    };
    // The program cannot go on: says why, and ends it where it would run on
    // without a picture (its runtime stops by itself on an error).
    const fail = (status, { endProgram = false } = {}) => {
      if (!isCurrent() || run.failed) {
        return;
      }
      run.failed = true;
      showPanels();
      const wasRunning = run.running;
      settle(false, status);
      showText(canvas, programStatus.pictureNone, 'aria-label');
      if (wasRunning) {
        markPlotEnded();
      }
      if (wasRunning && endProgram) {
        try {
          module._emscripten_force_exit(1);
        } catch (error) {
          rethrowUnlessExit(error);
        }
      }
    };
    // The browser's reason when it makes no WebGL context, if it gives one.
    let contextError = '';
    canvas.addEventListener('webglcontextcreationerror', (event) => {
      contextError = event.statusMessage;
    });
    canvas.addEventListener('webglcontextlost', () => fail(programStatus.contextLost, { endProgram: true }));
    const module = {
      canvas,
      print: (text) => show(text, false),
      printErr: (text) => show(text, true),
      onRuntimeInitialized() {
        if (mask) {
          module.FS.writeFile('/alpha.ppm', mask);
        }
        settle(true, () => programStatus.running(maskName));
      },
      // The module compiled while the page loaded (inlined_wasm.js), the same
      // for every run.
      instantiateWasm: (imports, receiveInstance) =>
        instantiateInlinedWasm(imports, receiveInstance, (reason) => {
          module.printErr(`failed to asynchronously prepare wasm: ${reason}`);
          module.onAbort(String(reason));
        }),
      // After main has read the mask and handed over to the browser's loop:
      // the plot and the panel of GL calls, once the program's first frame is
      // on screen (the frame after the one that draws it), which they need not
      // hold up; the panel's first look at its own size would make the browser
      // lay the page out before it.
      postRun: [
        () => {
          if (!isCurrent() || !run.running) {
            return;
          }
          keysToGive.forEach((code) => giveCharacter(run, code));
          checkTextureLimit(run);
        },
        () =>
          requestAnimationFrame(() =>
            requestAnimationFrame(() =>
              setTimeout(() => {
                showPanels();
                if (isCurrent()) {
                  showPlot();
                  glCallsPanel.refresh();
                }
              }),
            ),
          ),
      ],
      onExit(status) {
        if (!isCurrent() || run.failed) {
          return;
        }
        // Without a context (web/glut_gaps.cpp) the program ends before it
        // draws anything.
        if (!module.ctx) {
          fail(() => programStatus.noWebGL(contextError));
          return;
        }
        showPanels();
        settle(false, () => programStatus.ended(status, maskName));
        showText(canvas, programStatus.pictureEnded, 'aria-label');
        markPlotEnded();
        showControls(false, true);
      },
      onAbort(what) {
        fail(() => programStatus.stopped(what));
      },
    };
    run.module = module;
    current = run;
    glCallsPanel.attach(module, () => run.running);
    pixelProbe.attach(module, () => run.running, canvas);
    if (!keepPlace) {
      canvas.focus();
    }
    // An abort rejects the factory's promise too; onAbort has said so.
    createAlphaTestDemo(module).catch(() => {});
  }

  // The GL's largest texture, read once; a mask past it is drawn as the whole
  // disc, and the page says so in check_mask's words and offers one that
  // fits.
  function checkTextureLimit(run) {
    const { module } = run;
    if (textureLimit === null && module.ctx) {
      textureLimit = module.ctx.getParameter(module.ctx.MAX_TEXTURE_SIZE);
      maskMaker.setTextureLimit(textureLimit);
    }
    const width = module._maskWidth();
    const height = module._maskHeight();
    const pixels = module._maskPixels();
    const note = textureLimit ? module.UTF8ToString(module._textureLimitText(width, height, textureLimit)) : '';
    if (note === '' || !pixels) {
      return;
    }
    run.pastLimit = { width, height };
    maskLibrary().then((library) => {
      if (current === run && run.running) {
        showText(
          statusLine,
          () =>
            `${programStatus.running(run.origin.maskName)} ${library.textureLimitNote(width, height, textureLimit)}`,
        );
      }
    });
    maskMaker.pastLimit({
      name: run.origin.maskName,
      width,
      height,
      greys: module.HEAPU8.slice(pixels, pixels + width * height),
    });
  }

  // A trap in the program's WebAssembly (an access out of bounds, say) ends it
  // as an abort does, but past onAbort.
  window.addEventListener('error', (event) => {
    if (current?.running && event.error instanceof WebAssembly.RuntimeError) {
      current.module.onAbort(event.error.message);
    }
  });

  // A file picked or dropped: the mask maker (mask_maker.js) runs the program
  // on what it gives.
  const maskMaker = createMaskMaker(start);
  const runFile = (file) => maskMaker.takeFile(file);

  // Registered before the program's GLUT registers its own listener on the
  // window, so this one runs first and keeps GLUT's US-layout mapping out.
  window.addEventListener(
    'keydown',
    (event) => {
      if (!current || !current.running) {
        return;
      }
      event.stopImmediatePropagation();
      const code = characterCode(event);
      const target = event.target instanceof Element ? event.target : document.body;
      // Enter on a link (Save alpha.ppm) follows it and on a summary opens or
      // closes its group; the browser would not do either itself for a key event
      // stopped on its way.
      if (event.key === 'Enter' && target.matches('a[href], summary')) {
        event.preventDefault();
        target.click();
        return;
      }
      // Keys typed into the page's fields (the file picker, the mask maker's
      // options) stay with them, and Enter or Space on a button, link or
      // summary acts on it, as the browser has it.
      if (
        code === null ||
        target.matches('input, select, textarea') ||
        (target.matches('button, a[href], summary') && (event.key === 'Enter' || event.key === ' '))
      ) {
        return;
      }
      if (event.key !== 'Tab') {
        event.preventDefault();
      }
      typeCharacter(code);
    },
    true,
  );

  // A tap, a click, or Enter on a focused button: that key, once.
  for (const button of keyButtons) {
    button.addEventListener('click', () => typeCharacter(keyCode(button.dataset.key)));
  }

  startAgainButton.addEventListener('click', () => {
    const { mask, maskName, pictureNote } = current.origin;
    start(mask, maskName, pictureNote);
  });

  maskPicker.addEventListener('change', () => {
    const file = maskPicker.files[0];
    // Emptied, so that picking the same file again starts it again.
    maskPicker.value = '';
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
