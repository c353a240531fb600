// The panel beside the picture that lists the GL and GLU calls of the last
// frame the program drew, one a line, as the program made them. The
// program's wrappers record them (gl_call_wrappers.cpp); the panel turns the
// recording on while it is on show, reads the frame after each key at once
// and, while frames keep coming, a few times a second.
const glCallsPanel = (() => {
'use strict';

const refreshMilliseconds = 250;
const panel = document.getElementById('gl-calls');
const summaryLine = panel.querySelector('.gl-calls-summary');
const list = panel.querySelector('.gl-call-list');

// The run shown: { module, running }, running a function.
let run = null;
let shownFrame = -1;
let shownText = '';
let recording = false;
let verticesOpen = false;

// Set and cleared by the alpha test, the point of the lesson.
const isAlphaTestCall = (line) => /^glAlphaFunc\(|^gl(Enable|Disable)\(GL_ALPHA_TEST\)$/.test(line);

function callItem(line) {
  const item = document.createElement('li');
  const code = document.createElement('code');
  code.textContent = line;
  item.append(code);
  if (isAlphaTestCall(line)) {
    item.className = 'alpha-test';
  }
  return item;
}

// The calls between glBegin and glEnd, folded into a group that opens on
// demand; it stays open or closed from frame to frame as the user left it.
function vertexGroup(lines) {
  const vertices = lines.filter((line) => line.startsWith('glVertex')).length;
  const item = document.createElement('li');
  const details = document.createElement('details');
  details.open = verticesOpen;
  details.addEventListener('toggle', () => {
    verticesOpen = details.open;
  });
  const summary = document.createElement('summary');
  summary.textContent = `${vertices} vertices (${lines.length} calls)`;
  const inner = document.createElement('ol');
  inner.append(...lines.map(callItem));
  details.append(summary, inner);
  item.append(details);
  return item;
}

function show(text) {
  const lines = text.split('\n').filter((line) => line !== '');
  const items = [];
  for (let i = 0; i < lines.length; ++i) {
    items.push(callItem(lines[i]));
    if (lines[i].startsWith('glBegin(')) {
      const end = lines.findIndex((line, j) => j > i && line === 'glEnd()');
      const last = end < 0 ? lines.length : end;
      if (last > i + 1) {
        items.push(vertexGroup(lines.slice(i + 1, last)));
      }
      i = last - 1;
    }
  }
  list.replaceChildren(...items);
  summaryLine.textContent = lines.length ? `${lines.length} calls, in the order the program made them.` :
    'No frame drawn yet.';
  shownText = text;
}

const onShow = () => panel.getClientRects().length > 0;

// Reads the last frame if there is a new one and the panel is on show;
// records only while it is.
function refresh() {
  if (!run?.running()) {
    return;
  }
  const module = run.module;
  const wanted = onShow();
  if (wanted !== recording) {
    module._setGlCallRecording(wanted ? 1 : 0);
    recording = wanted;
  }
  const frame = module._glCallsFrameNumber();
  if (!wanted || frame === shownFrame) {
    return;
  }
  shownFrame = frame;
  const text = module.UTF8ToString(module._glCallsFrameText());
  if (text !== shownText) {
    show(text);
  }
}

// A new run of the program: running tells whether it is under way.
function attach(module, running) {
  run = { module, running };
  shownFrame = -1;
  recording = false;
  show('');
}

setInterval(refresh, refreshMilliseconds);

return { attach, refresh };
})();
