// The page's texts in German, with the same keys as page_text_en.js; terms as
// the program's console uses them (Schwellwert, Tastenbelegung, Leertaste).
export default {
  // Die Sprachwahl
  'language.label': 'Sprache',

  // keeping the user's work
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
};
