// The page's texts in German, with the same keys as page_text_en.js; terms as
// the program's console uses them (Schwellwert, Tastenbelegung, Leertaste).
export default {
  // Die Sprachwahl
  'language.label': 'Sprache',

  // Die Liste der GL-Aufrufe: GLUTs Pufferwechsel am Ende des Bildes
  'glCalls.glutMark': 'GLUT, nicht GL',
};
