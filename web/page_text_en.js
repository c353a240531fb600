// The page's texts in English. Keys are grouped by the part of the page they
// belong to; page_text_de.js has the same keys.
export default {
  // The language control
  'language.label': 'Language',

  // keeping the user's work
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
};
