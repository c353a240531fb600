// The panel beside the picture that lists the GL and GLU calls of the last
// frame the program drew, one a line, as the program made them, and GLUT's
// swap that hands the frame to the window, marked as GLUT's. The
// program's wrappers record them (gl_call_wrappers.cpp); the panel turns the
// recording on while it is on show, reads the frame after each key at once
// and, while frames keep coming, a few times a second. Its own words are in
// the reader's language (page_text.js); the calls are as the program made them.
import { showText, text } from './page_text.js';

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

  // Set and cleared by the alpha test, the point of the lesson.
  const isAlphaTestCall = (line) => /^glAlphaFunc\(|^gl(Enable|Disable)\(GL_ALPHA_TEST\)$/.test(line);

  // GLUT's, not GL's: the swap that ends the frame.
  const isGlutCall = (line) => line.startsWith('glut');

  function setCall(item, line) {
    const code = item.firstChild;
    if (code.textContent !== line) {
      code.textContent = line;
    }
    const glut = isGlutCall(line);
    item.className = isAlphaTestCall(line) ? 'alpha-test' : glut ? 'glut' : '';
    const mark = code.nextSibling;
    if (glut && !mark) {
      const glutMark = document.createElement('span');
      glutMark.className = 'glut-mark';
      item.append(glutMark);
      showText(glutMark, () => text('glCalls.glutMark'));
    } else if (!glut && mark) {
      mark.remove();
    }
  }

  function callItem(line) {
    const item = document.createElement('li');
    item.append(document.createElement('code'));
    setCall(item, line);
    return item;
  }

  // The calls between glBegin and glEnd, folded into a group that opens on
  // demand. One group for all frames, so that it stays open or closed, and
  // focused, as the user left it.
  const group = document.createElement('li');
  const groupDetails = document.createElement('details');
  const groupSummary = document.createElement('summary');
  const groupList = document.createElement('ol');
  groupDetails.append(groupSummary, groupList);
  group.append(groupDetails);

  // Makes the list's items show the calls, the group at its place: items
  // already there are kept and their text changed, so that neither the focus
  // nor the group's state is lost.
  function showItems(listElement, lines, groupAt = -1, groupLines = []) {
    const wanted = groupAt < 0 ? lines : [...lines.slice(0, groupAt + 1), group, ...lines.slice(groupAt + 1)];
    wanted.forEach((want, i) => {
      const present = listElement.children[i];
      if (want === group) {
        if (present !== group) {
          listElement.insertBefore(group, present ?? null);
        }
      } else if (present && present !== group) {
        setCall(present, want);
      } else {
        listElement.insertBefore(callItem(want), present ?? null);
      }
    });
    while (listElement.children.length > wanted.length) {
      listElement.lastElementChild.remove();
    }
    if (groupAt >= 0) {
      const vertices = groupLines.filter((line) => line.startsWith('glVertex')).length;
      const calls = groupLines.length;
      showText(groupSummary, () => text('glCalls.group', { vertices, calls }));
      showItems(groupList, groupLines);
    }
  }

  function show(frameText) {
    const lines = frameText.split('\n').filter((line) => line !== '');
    const begin = lines.findIndex((line) => line.startsWith('glBegin('));
    const end = lines.findIndex((line, i) => i > begin && line === 'glEnd()');
    if (begin >= 0 && end > begin + 1) {
      showItems(list, [...lines.slice(0, begin + 1), ...lines.slice(end)], begin, lines.slice(begin + 1, end));
    } else {
      showItems(list, lines);
    }
    const calls = lines.length;
    showText(summaryLine, () => (calls ? text('glCalls.summary', { calls }) : text('glCalls.none')));
    shownText = frameText;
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
    const frameText = module.UTF8ToString(module._glCallsFrameText());
    if (frameText !== shownText) {
      show(frameText);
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

export { glCallsPanel };
