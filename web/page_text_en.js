// The page's texts in English. Keys are grouped by the part of the page they
// belong to; page_text_de.js has the same keys.
export default {
  // The language control
  'language.label': 'Language',

  // The panel of GL calls: GLUT's swap at the frame's end
  'glCalls.glutMark': 'GLUT, not GL',

  // pixel probe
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
