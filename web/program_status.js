// What the page says of the program's run: its status line in each state,
// and the name the canvas carries for screen readers, which follows the
// picture; each in the reader's language (page_text.js). An ES module, like
// the page's others; it exports programStatus alone.
import { text } from './page_text.js';

const programStatus = {
  running: (maskName) => (maskName ? text('status.runningMask', { name: maskName }) : text('status.runningSample')),

  ended: (status, maskName) =>
    maskName ? text('status.endedMask', { status, name: maskName }) : text('status.endedSample', { status }),

  // reason: what the browser said when it made no context, if anything.
  noWebGL: (reason) => (reason ? text('status.noWebGLBecause', { reason }) : text('status.noWebGL')),

  contextLost: () => text('status.contextLost'),

  stopped: (what) => text('status.stopped', { what }),

  // The canvas's name while the program runs. threshold: the console's
  // text of it.
  picture: ({ maskName, hasMask, testOn, threshold }) => {
    if (!hasMask) {
      return text('picture.noMask');
    }
    if (!testOn) {
      return text('picture.uncut', { threshold });
    }
    return maskName
      ? text('picture.cutByMask', { name: maskName, threshold })
      : text('picture.cutBySample', { threshold });
  },

  pictureStarting: () => text('picture.starting'),
  pictureEnded: () => text('picture.ended'),
  pictureNone: () => text('picture.none'),
};

export { programStatus };
