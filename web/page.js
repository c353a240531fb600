'use strict';
// Runs the program on the page's canvas, shows its console under it, hands it
// the characters typed, and starts it afresh on a mask the user picks.

const screen = document.getElementById('screen');
const consoleLines = document.getElementById('console');
const statusLine = document.getElementById('status');
const maskPicker = document.getElementById('mask');

// The run on screen: { module, running }.
let current = null;

// What Emscripten's GL emulation says of itself at start-up: for the
// browser's console, not the program's.
const runtimeNotice = 'WARNING: using emscripten GL ';

// Keys with a character code of their own besides the printable ones.
const namedKeys = { Escape: 27, Enter: 13, Tab: 9, Backspace: 8, Delete: 127 };

// The character the key types on the user's keyboard layout, as the desktop's
// GLUT delivers it; null for keys that type none (arrows, shortcuts).
function characterCode(event) {
  if (event.ctrlKey || event.metaKey || (event.altKey && !event.getModifierState('AltGraph'))) {
    return null;
  }
  if (event.key.length === 1) {
    const code = event.key.charCodeAt(0);
    return code < 256 ? code : null;
  }
  return namedKeys[event.key] ?? null;
}

// The runtime's exit unwinds the calling JavaScript by throwing its
// ExitStatus; the run is over then, and nothing has gone wrong.
function rethrowUnlessExit(error) {
  if (error?.name !== 'ExitStatus') {
    throw error;
  }
}

function start(mask, maskName) {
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
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 512;
  canvas.tabIndex = -1;
  screen.replaceChildren(canvas);
  consoleLines.textContent = '';

  const run = { module: null, running: false };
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
    },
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
  canvas.focus();
  createAlphaTestDemo(module);
}

// Registered before the program's GLUT registers its own listener on the
// window, so this one runs first and keeps GLUT's US-layout mapping out.
window.addEventListener('keydown', (event) => {
  if (!current || !current.running) {
    return;
  }
  event.stopImmediatePropagation();
  const code = characterCode(event);
  // Keys typed into the page's own controls stay with them.
  if (code === null || event.target instanceof HTMLInputElement) {
    return;
  }
  if (event.key !== 'Tab') {
    event.preventDefault();
  }
  try {
    current.module._typeCharacter(code);
  } catch (error) {
    rethrowUnlessExit(error);
  }
}, true);

maskPicker.addEventListener('change', async () => {
  const file = maskPicker.files[0];
  if (file) {
    start(new Uint8Array(await file.arrayBuffer()), file.name);
  }
});

start(null, null);
