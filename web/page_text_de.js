// The page's texts in German, with the same keys as page_text_en.js; terms as
// the program's console uses them (Schwellwert, Tastenbelegung, Leertaste).
export default {
  // Die Sprachwahl
  'language.label': 'Sprache',

  // Die Liste der GL-Aufrufe: GLUTs Pufferwechsel am Ende des Bildes
  'glCalls.glutMark': 'GLUT, nicht GL',

  // pixel probe
  'probe.hint':
    'Pixelsonde: Zeigen Sie auf das Bild, tippen Sie es an oder nutzen Sie darauf die Pfeiltasten (Umschalt: zehn Pixel), um zu sehen, warum ein Pixel gezeichnet oder weggeschnitten wird.',
  'probe.pixel': 'Pixel ({x}, {y})',
  'probe.background': '{pixel}: Hintergrund. Kein Fragment der Scheibe bedeckt ihn; die Löschfarbe ist zu sehen.',
  'probe.coordinate': '{pixel}: Texturkoordinate s = {s}, t = {t}.',
  'probe.blend':
    'GL_LINEAR mischt die Texel {texels} ({wrap}) mit den Gewichten {weights}: Grauwerte {greys}, Alpha {alpha}.',
  'probe.repeat': 'GL_REPEAT, wie das Programm es lässt',
  'probe.clamp':
    'GL_CLAMP_TO_EDGE: Das WebGL der Seite klemmt eine Maske, deren Seiten keine Zweierpotenzen sind, wo das GL des Desktops sie wiederholt',
  'probe.noImage': 'Die Textur hat kein Bild: Alpha 1.',
  'probe.passes': 'Alpha {alpha} ≥ Schwellwert {threshold}: gezeichnet.',
  'probe.fails': 'Alpha {alpha} < Schwellwert {threshold}: weggeschnitten.',
  'probe.byPixel':
    'Alpha {alpha} liegt einen Rundungsschritt oder weniger am Schwellwert {threshold}, wo die Rundung des GL entscheidet; der Pixel der Leinwand sagt: {verdict}.',
  'probe.testOff': 'Der Alphatest ist aus: gezeichnet, welches Alpha auch immer.',
  'probe.drawn': 'gezeichnet',
  'probe.cut': 'weggeschnitten',
};
