// The mask library (mask/), as the program's own WebAssembly module has it,
// for the page's other scripts: an instance of the program made once, the
// first time it is wanted, on the module the page compiled as it loaded
// (inlined_wasm.js), whose main never runs. The file's bytes are copied into
// its memory for each call. An ES module, bundled into the page
// (web/CMakeLists.txt); it exports maskLibrary, a function that resolves to
//   { explanation(bytes), isGreyNetpbm(bytes), cleanMask(bytes), percentText(count, total), translated(words),
//     startWarning(bytes), textureLimitNote(width, height, limit) }
//     explanation:  check_mask's words on each "ppm format error" line the
//                   program prints for the file, an array (empty for none),
//                   in the page's language
//     isGreyNetpbm: whether the file begins as a greyscale PGM (P2 or P5)
//     cleanMask:    the clean remake of a greyscale PGM (binary P5, maxval
//                   255, no comment, the same pixels), a Uint8Array, or null
//     percentText:  count of total in per cent, as shares are written
//     translated:   a text of the tools' catalogues (po/) in the page's
//                   language
//     startWarning: check_mask's warning when the file's mask draws nothing
//                   or all of the disc at the start threshold, or '', in the
//                   page's language
//     textureLimitNote: check_mask's kind of line for a mask of width x
//                   height past the GL's largest texture, limit, or ''
import { currentLanguage } from './page_text.js';

function entries(module) {
  // Runs call on a copy of bytes in the module's memory.
  const withBytes = (bytes, call) => {
    const at = module._malloc(Math.max(bytes.length, 1));
    try {
      module.HEAPU8.set(bytes, at);
      return call(at, bytes.length);
    } finally {
      module._free(at);
    }
  };
  // The library's texts in the page's language, whichever it is now.
  const inPageLanguage = (call) => {
    withBytes(new TextEncoder().encode(currentLanguage() + '\0'), module._setTextLanguage);
    return call();
  };
  return {
    explanation: (bytes) =>
      module
        .UTF8ToString(inPageLanguage(() => withBytes(bytes, module._maskExplanation)))
        .split('\n')
        .filter((line) => line !== ''),
    isGreyNetpbm: (bytes) => withBytes(bytes, module._isGreyNetpbmFile) !== 0,
    cleanMask: (bytes) =>
      withBytes(bytes, (at, length) => {
        const clean = module._cleanMaskOf(at, length);
        return clean ? module.HEAPU8.slice(clean, clean + module._cleanMaskLength()) : null;
      }),
    percentText: (count, total) => module.UTF8ToString(module._percentOf(count, total)),
    translated: (words) =>
      module.UTF8ToString(inPageLanguage(() => withBytes(new TextEncoder().encode(words), module._translatedText))),
    startWarning: (bytes) => module.UTF8ToString(inPageLanguage(() => withBytes(bytes, module._startWarningOf))),
    textureLimitNote: (width, height, limit) =>
      module.UTF8ToString(inPageLanguage(() => module._textureLimitText(width, height, limit))),
  };
}

let made = null;

function maskLibrary() {
  made ??= new Promise((resolve, reject) => {
    createAlphaTestDemo({
      noInitialRun: true,
      print: () => {},
      printErr: () => {},
      instantiateWasm: (imports, receiveInstance) => instantiateInlinedWasm(imports, receiveInstance, reject),
    }).then((module) => resolve(entries(module)), reject);
  });
  return made;
}

export { maskLibrary };
