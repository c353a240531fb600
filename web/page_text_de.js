// The page's texts in German, with the same keys as page_text_en.js; terms as
// the program's console uses them (Schwellwert, Tastenbelegung, Leertaste).
export default {
  // Die Sprachwahl
  'language.label': 'Sprache',

  // Die Seite als Ganzes
  'page.heading': 'Alphatest-Demo',

  // Die Statuszeile über dem Bild
  'status.loading': 'Das Programm wird geladen …',
  'status.runningSample': 'Das Programm läuft mit der Beispielmaske.',
  'status.runningMask': 'Das Programm läuft mit Ihrer Maske „{name}“ als alpha.ppm.',
  'status.endedSample':
    'Das Programm hat sich beendet (Exit-Status {status}). „Neu starten“ startet es noch einmal mit der Beispielmaske.',
  'status.endedMask':
    'Das Programm hat sich beendet (Exit-Status {status}). „Neu starten“ startet es noch einmal mit Ihrer Maske „{name}“.',
  'status.noWebGL':
    'Das Programm kann hier nicht laufen: Dieser Browser gibt der Seite kein WebGL, mit dem es zeichnet. Schalten Sie in den Einstellungen des Browsers die Hardwarebeschleunigung oder WebGL ein, oder nehmen Sie das Desktop-Programm.',
  'status.noWebGLBecause':
    'Das Programm kann hier nicht laufen: Dieser Browser gibt der Seite kein WebGL, mit dem es zeichnet ({reason}). Schalten Sie in den Einstellungen des Browsers die Hardwarebeschleunigung oder WebGL ein, oder nehmen Sie das Desktop-Programm.',
  'status.contextLost':
    'Das Programm wurde angehalten: Der Browser hat ihm seinen WebGL-Kontext genommen (der Grafiktreiber wurde zurückgesetzt, oder zu viele Seiten nutzen WebGL). Laden Sie die Seite neu, um es wieder zu starten. Wählen Sie unten eine Maske oder ein Bild, um es noch einmal zu versuchen, oder nehmen Sie das Desktop-Programm.',
  'status.stopped':
    'Das Programm wurde wegen eines Fehlers angehalten: {what}. Laden Sie die Seite neu, um es wieder zu starten. Wählen Sie unten eine Maske oder ein Bild, um es noch einmal zu versuchen, oder nehmen Sie das Desktop-Programm.',

  // Der Name der Zeichenfläche für Screenreader, der dem Bild folgt
  'picture.starting': 'Das Bild des Programms, noch nicht gezeichnet',
  'picture.noMask': 'Die ganze Farbscheibe: Das Programm hat kein Maskenbild',
  'picture.cutBySample':
    'Die Farbscheibe, von der Beispielmaske beim Schwellwert {threshold} beschnitten, Alphatest ein',
  'picture.cutByMask':
    'Die Farbscheibe, von Ihrer Maske „{name}“ beim Schwellwert {threshold} beschnitten, Alphatest ein',
  'picture.uncut': 'Die ganze Farbscheibe, unbeschnitten: Alphatest aus (Schwellwert {threshold})',
  'picture.ended': 'Schwarz: Das Programm hat sich beendet',
  'picture.none': 'Leer: Das Programm läuft nicht',

  // Die Anteilszeile unter dem Bild
  'share.passes': '{share} % der Maske bestehen bei {threshold}',
  'share.testOff': 'Alphatest aus: alles wird gezeichnet',
  'share.noMask': 'Kein Maskenbild: Die ganze Scheibe wird gezeichnet.',
  'share.ended': 'Als das Programm endete: {share}',

  // Die Tasten
  'keys.thresholdUp': 'Schwellwert erhöhen',
  'keys.thresholdDown': 'Schwellwert senken',
  'keys.alphaTest': 'Alphatest aus / ein',
  'keys.zoomIn': 'Hineinzoomen',
  'keys.zoomOut': 'Herauszoomen',
  'keys.spaceKey': 'Leertaste',
  'keys.spin': 'drehen / anhalten',
  'keys.quit': 'Programm beenden',
  'keys.startAgain': 'Neu starten',
  'keys.alphaTestNote':
    'Die Konsole des Programms nennt die Taste a „Alpha Blending ein/aus“: Sie schaltet den Alphatest aus und ein.',

  // Das Diagramm dessen, was der Schwellwert durchlässt, und die Konsole
  'plot.name':
    'Histogramm der Grauwerte der Maske, am Schwellwert geteilt in den Teil, der besteht, und den Teil, der weggeschnitten wird',
  'plot.passes': '{share} % der Pixel der Maske bestehen',
  'plot.passesTestOff': '{share} % der Pixel der Maske bestehen: Alphatest aus',
  'plot.spike': '{share} % der Pixel beim Grauwert {grey}',
  'plot.greyZero': 'Grauwert 0',
  'plot.axis': 'Pixel je Grauwert, logarithmisch',
  'plot.threshold': 'Schwellwert {threshold}',
  'console.name': 'Die Konsole des Programms',

  // Der Maskenmacher
  'maskMaker.pick':
    'Ihre eigene Maske oder Ihr eigenes Bild (ein binäres PGM läuft, wie es ist; aus PNG, JPEG, GIF, WebP, BMP oder SVG wird eine Maske), als alpha.ppm; oder ziehen Sie eine Datei auf die Scheibe:',
  'maskMaker.legend': 'Wie aus einem Bild die Maske wird',
  'maskMaker.way': 'Weg',
  'maskMaker.wayAuto': 'automatisch: nach dem Bild',
  'maskMaker.wayTransparency': 'Transparenz',
  'maskMaker.wayBrightness': 'Helligkeit',
  'maskMaker.size': 'Größe',
  'maskMaker.keepLevels': 'Stufen beibehalten',
  'maskMaker.cleanMask': 'Saubere Maske erzeugen',
  'maskMaker.save': 'alpha.ppm speichern',
  'maskMaker.faultHeading': 'Warum das Programm „ppm format error“ meldet:',
  'maskMaker.cleanNote': 'Eine saubere Maske aus „{name}“: binäres P5, Maxval 255, ohne Kommentar, dieselben Pixel.',
  'maskMaker.madeNote': 'Eine Maske von {size} × {size} aus dem Bild „{name}“, nach seiner {way} ({why}).',
  'maskMaker.unreadable':
    'Der Browser konnte „{name}“ nicht als Bild lesen; die Datei läuft, wie sie ist, als alpha.ppm.',

  // Das Feld der GL-Aufrufe des letzten Bilds (die Namen der Aufrufe bleiben)
  'glCalls.heading': 'GL-Aufrufe des letzten Bilds',
  'glCalls.summary': '{calls} Aufrufe, in der Reihenfolge, in der das Programm sie gemacht hat.',
  'glCalls.none': 'Noch kein Bild gezeichnet.',
  'glCalls.group': '{vertices} Eckpunkte ({calls} Aufrufe)',

  // Was die Seite von der Arbeit der Nutzer behält
  'kept.backTo': 'Zurück zu {name}',
  'kept.saveWithheld':
    '„alpha.ppm speichern“ gibt es nur für eine Maske, die das Programm ohne Fehlerzeile liest (binäres P5 mit maxval 255).',
  'kept.saveAfterClean': '„Saubere Maske erzeugen“ macht eine aus dieser Datei.',
  'kept.noneDrawn': 'nichts von der Scheibe wird bei {threshold} gezeichnet',
  'kept.allDrawn': 'die ganze Scheibe wird bei {threshold} gezeichnet',
  'kept.pastLimitShare':
    'die ganze Scheibe wird gezeichnet: die Maske ist {width} × {height} groß, über der größten Textur dieses GL ({limit})',
  'kept.pastLimitPlot': 'die ganze Scheibe wird gezeichnet: die Maske ist größer als die größte Textur',
  'kept.pastLimitPicture': 'Die ganze Farbscheibe, ungeschnitten: die Maske ist größer als die größte Textur dieses GL',
  'kept.fitMask': 'Passende Maske erzeugen',
  'kept.stretched': 'Das Bild, {width} × {height}, wird zu einem Quadrat gestreckt.',
  'kept.sizeTooLarge': '{size} (größer als die größte Textur)',

  // Die Liste der GL-Aufrufe: GLUTs Pufferwechsel am Ende des Bildes
  'glCalls.glutMark': 'GLUT, nicht GL',

  // Die Anzeige der Pixelsonde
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
