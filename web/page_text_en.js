// The page's texts in English. Keys are grouped by the part of the page they
// belong to; page_text_de.js has the same keys.
export default {
  // The language control
  'language.label': 'Language',

  // The panel of GL calls: GLUT's swap at the frame's end
  'glCalls.glutMark': 'GLUT, not GL',
};
