// The page's texts in English. Keys are grouped by the part of the page they
// belong to; page_text_de.js has the same keys. {name} marks a value the
// page fills in. Texts of the mask library (check_mask's explanations,
// make_mask.sh's reasons) come from po/ through the program's module.
export default {
  // The language control
  'language.label': 'Language',

  // The page as a whole
  'page.heading': 'Alpha test demo',

  // The status line over the picture
  'status.loading': 'Loading the program…',
  'status.runningSample': 'Running on the sample mask.',
  'status.runningMask': 'Running on your mask "{name}" as alpha.ppm.',
  'status.endedSample':
    'The program has ended (exit status {status}). “Start again” runs it afresh on the sample mask.',
  'status.endedMask':
    'The program has ended (exit status {status}). “Start again” runs it afresh on your mask "{name}".',
  'status.noWebGL':
    "The program cannot run here: this browser gives the page no WebGL, which it draws with. Turn on hardware acceleration or WebGL in the browser's settings, or use the desktop program.",
  'status.noWebGLBecause':
    "The program cannot run here: this browser gives the page no WebGL, which it draws with ({reason}). Turn on hardware acceleration or WebGL in the browser's settings, or use the desktop program.",
  'status.contextLost':
    'The program has stopped: the browser took its WebGL context away (the graphics driver was reset, or too many pages use WebGL). Reload the page to run it again. Pick a mask or picture below to try again, or use the desktop program.',
  'status.stopped':
    'The program has stopped on an error: {what}. Reload the page to run it again. Pick a mask or picture below to try again, or use the desktop program.',

  // The canvas's name for screen readers, which follows the picture
  'picture.starting': "The program's picture, not drawn yet",
  'picture.noMask': 'The whole colour disc: the program holds no mask image',
  'picture.cutBySample': 'The colour disc cut by the sample mask at threshold {threshold}, alpha test on',
  'picture.cutByMask': 'The colour disc cut by your mask "{name}" at threshold {threshold}, alpha test on',
  'picture.uncut': 'The whole colour disc, uncut: alpha test off (threshold {threshold})',
  'picture.ended': 'Black: the program has ended',
  'picture.none': 'Empty: the program does not run',

  // The share line under the picture
  'share.passes': '{share} % of the mask passes at {threshold}',
  'share.testOff': 'alpha test off: all of it drawn',
  'share.noMask': 'No mask image: all of the disc is drawn.',
  'share.ended': 'When the program ended: {share}',

  // The key buttons
  'keys.thresholdUp': 'threshold up',
  'keys.thresholdDown': 'threshold down',
  'keys.alphaTest': 'alpha test off / on',
  'keys.zoomIn': 'zoom in',
  'keys.zoomOut': 'zoom out',
  'keys.spaceKey': 'Space',
  'keys.spin': 'spin / stop',
  'keys.quit': 'quit',
  'keys.startAgain': 'Start again',
  'keys.alphaTestNote':
    'The program\'s console calls the a key "Alpha Blending ein/aus": it switches the alpha test off and on.',

  // The plot of what the threshold keeps, and the console
  'plot.name': "Histogram of the mask's grey values, split at the threshold into the part that passes and the part cut",
  'plot.passes': "{share} % of the mask's pixels pass",
  'plot.passesTestOff': "{share} % of the mask's pixels pass: alpha test off",
  'plot.spike': '{share} % of the pixels at grey {grey}',
  'plot.greyZero': 'grey 0',
  'plot.axis': 'pixels per grey value, log scale',
  'plot.threshold': 'threshold {threshold}',
  'console.name': "The program's console",

  // The mask maker
  'maskMaker.pick':
    'Your own mask or picture (a binary PGM runs as it is, a PNG, JPEG, GIF, WebP, BMP or SVG becomes a mask), run as alpha.ppm; or drop a file onto the disc:',
  'maskMaker.legend': 'How a picture becomes the mask',
  'maskMaker.way': 'Way',
  'maskMaker.wayAuto': 'auto: by the picture',
  'maskMaker.wayTransparency': 'transparency',
  'maskMaker.wayBrightness': 'brightness',
  'maskMaker.size': 'Size',
  'maskMaker.keepLevels': 'keep the levels',
  'maskMaker.cleanMask': 'Make a clean mask',
  'maskMaker.save': 'Save alpha.ppm',
  'maskMaker.faultHeading': 'Why the program says "ppm format error":',
  'maskMaker.cleanNote': 'A clean mask made of "{name}": binary P5, maxval 255, no comment, the same pixels.',
  'maskMaker.madeNote': 'Made a {size} × {size} mask of the picture "{name}" by its {way} ({why}).',
  'maskMaker.unreadable': 'The browser could not read "{name}" as a picture; it runs as it is, as alpha.ppm.',

  // The panel of the last frame's GL calls (the calls' names stay as they are)
  'glCalls.heading': 'GL calls of the last frame',
  'glCalls.summary': '{calls} calls, in the order the program made them.',
  'glCalls.none': 'No frame drawn yet.',
  'glCalls.group': '{vertices} vertices ({calls} calls)',

  // Keeping the user's work
  'kept.backTo': 'Back to {name}',
  'kept.saveWithheld':
    'Save alpha.ppm is offered only for a mask the program reads without an error line (a binary P5 with maxval 255).',
  'kept.saveAfterClean': '“Make a clean mask” makes one of this file.',
  'kept.noneDrawn': 'none of the disc is drawn at {threshold}',
  'kept.allDrawn': 'all of the disc is drawn at {threshold}',
  'kept.pastLimitShare':
    'all of the disc is drawn: the mask is {width} × {height}, past the largest texture of this GL ({limit})',
  'kept.pastLimitPlot': 'all of the disc is drawn: the mask is past the largest texture',
  'kept.pastLimitPicture': 'The whole colour disc, uncut: the mask is past the largest texture of this GL',
  'kept.fitMask': 'Make a mask that fits',
  'kept.stretched': 'The picture, {width} × {height}, is stretched to a square.',
  'kept.sizeTooLarge': '{size} (past the largest texture)',

  // The panel of GL calls: GLUT's swap at the frame's end
  'glCalls.glutMark': 'GLUT, not GL',

  // The pixel probe's readout
  'probe.hint':
    'Pixel probe: point at the picture, tap it, or use the arrow keys on it (Shift: ten pixels) to see why a pixel is drawn or cut.',
  'probe.pixel': 'Pixel ({x}, {y})',
  'probe.background': '{pixel}: background. No fragment of the disc covers it; the clear colour shows.',
  'probe.coordinate': '{pixel}: texture coordinate s = {s}, t = {t}.',
  'probe.blend':
    'GL_LINEAR blends the texels {texels} ({wrap}) with the weights {weights}: grey values {greys}, alpha {alpha}.',
  'probe.repeat': 'GL_REPEAT, as the program leaves it',
  'probe.clamp':
    "GL_CLAMP_TO_EDGE: the page's WebGL clamps a mask whose sides are not powers of two, where the desktop's GL repeats it",
  'probe.noImage': 'The texture has no image: alpha 1.',
  'probe.passes': 'alpha {alpha} ≥ threshold {threshold}: drawn.',
  'probe.fails': 'alpha {alpha} < threshold {threshold}: cut.',
  'probe.byPixel':
    "alpha {alpha} lies within a rounding step of the threshold {threshold}, where the GL's rounding decides; the canvas's pixel says: {verdict}.",
  'probe.testOff': 'The alpha test is off: drawn, whatever the alpha.',
  'probe.drawn': 'drawn',
  'probe.cut': 'cut',
};
