// What the page says of the program's run: its status line in each state,
// and the name the canvas carries for screen readers, which follows the
// picture. An ES module, like the page's others; it exports
// programStatus alone.
const programStatus = (() => {
  'use strict';

  const onMask = (maskName) => (maskName ? `your mask "${maskName}"` : 'the sample mask');
  const whatToDo = 'Pick a mask or picture below to try again, or use the desktop program.';

  return {
    running: (maskName) =>
      maskName ? `Running on your mask "${maskName}" as alpha.ppm.` : 'Running on the sample mask.',

    ended: (status, maskName) =>
      `The program has ended (exit status ${status}). “Start again” runs it afresh on ${onMask(maskName)}.`,

    // reason: what the browser said when it made no context, if anything.
    noWebGL: (reason) =>
      'The program cannot run here: this browser gives the page no WebGL, which it draws with' +
      (reason ? ` (${reason})` : '') +
      ". Turn on hardware acceleration or WebGL in the browser's settings, " +
      'or use the desktop program.',

    contextLost: () =>
      'The program has stopped: the browser took its WebGL context away (the graphics driver was ' +
      `reset, or too many pages use WebGL). Reload the page to run it again. ${whatToDo}`,

    stopped: (what) => `The program has stopped on an error: ${what}. Reload the page to run it again. ${whatToDo}`,

    // The canvas's name while the program runs. threshold: the console's
    // text of it.
    picture: ({ maskName, hasMask, testOn, threshold }) => {
      if (!hasMask) {
        return 'The whole colour disc: the program holds no mask image';
      }
      return testOn
        ? `The colour disc cut by ${onMask(maskName)} at threshold ${threshold}, alpha test on`
        : `The whole colour disc, uncut: alpha test off (threshold ${threshold})`;
    },

    pictureStarting: "The program's picture, not drawn yet",
    pictureEnded: 'Black: the program has ended',
    pictureNone: 'Empty: the program does not run',
  };
})();

export { programStatus };
