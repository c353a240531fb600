// The page as a mask maker: a picture picked or dropped becomes a mask by
// make_mask.sh's rule and options (the form #mask-options: way, size,
// keep-levels; a change remakes it from the same picture); a file that the
// program reads with error lines runs as it is, and the page says why in
// check_mask's words and, for a greyscale PGM, offers its clean remake
// (maskLibrary, mask_library.js); whatever mask the program runs on can be
// saved as alpha.ppm, exactly the bytes it reads. Its words follow the
// page's language (page_text.js; the mask library's from po/).
//
// createMaskMaker(start) takes the page's start(mask, maskName, pictureNote)
// and returns
//   { takeFile(file), running(mask) }
//     takeFile: runs the program on what the file gives
//     running:  to be called by start with the bytes the program is given
//               (null for the sample), so that Save offers them
// An ES module, bundled into the page (web/CMakeLists.txt).
import { maskLibrary } from './mask_library.js';
import { showText, text } from './page_text.js';
import { pictureToMask, whyText } from './picture_mask.js';

const wayKeys = { transparency: 'maskMaker.wayTransparency', brightness: 'maskMaker.wayBrightness' };

function createMaskMaker(start) {
  const options = document.getElementById('mask-options');
  const optionControls = document.getElementById('mask-maker');
  const faultLine = document.getElementById('mask-fault');
  const cleanButton = document.getElementById('clean-mask');
  const saveLink = document.getElementById('save-mask');

  // The picture the options remake the mask of, with its name.
  let picture = null;
  // Only the latest of several remakes under way starts the program.
  let latest = 0;

  function chosenOptions() {
    return {
      way: options.elements.way.value,
      size: Number(options.elements.size.value),
      keepLevels: options.elements['keep-levels'].checked,
    };
  }

  // Why the program prints its error lines for the file (faulty: its bytes,
  // which check_mask's words explain; null for none), and the clean remake
  // where there is one.
  function showFault(faulty, clean, name, library) {
    cleanButton.hidden = true;
    cleanButton.onclick = null;
    if (!faulty) {
      showText(faultLine, () => '');
      return;
    }
    showText(faultLine, () => [text('maskMaker.faultHeading'), ...library.explanation(faulty)].join('\n'));
    if (clean) {
      cleanButton.hidden = false;
      cleanButton.onclick = () => {
        showFault(null);
        start(clean, name, () => text('maskMaker.cleanNote', { name }));
      };
    }
  }

  async function remake() {
    const ticket = ++latest;
    const { file, bytes, faulty } = picture;
    const name = file.name;
    const chosen = chosenOptions();
    const library = await maskLibrary();
    let made = null;
    try {
      made = await pictureToMask(file, { ...chosen, percentText: library.percentText });
    } catch (error) {
      console.warn(error);
    }
    if (ticket !== latest) {
      return;
    }
    showFault(null);
    if (made) {
      const { size } = chosen;
      start(made.bytes, name, () =>
        text('maskMaker.madeNote', {
          size,
          name,
          way: text(wayKeys[made.way]),
          why: whyText(made.why, library.translated),
        }),
      );
    } else {
      optionControls.disabled = true;
      start(bytes, name, () => text('maskMaker.unreadable', { name }));
      showFault(faulty, null, name, library);
    }
  }

  // A file the program reads without an error line as it is; a greyscale
  // PGM (binary or plain) as it is, with the faults the program will find
  // and its clean remake where there is one; a picture the browser can
  // decode as the mask made of it; anything else as it is, with the faults.
  async function takeFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const ticket = ++latest;
    const library = await maskLibrary();
    if (ticket !== latest) {
      return;
    }
    const faulty = library.explanation(bytes).length > 0 ? bytes : null;
    if (!faulty || library.isGreyNetpbm(bytes)) {
      picture = null;
      optionControls.disabled = true;
      start(bytes, file.name);
      showFault(faulty, faulty ? library.cleanMask(bytes) : null, file.name, library);
      return;
    }
    picture = { file, bytes, faulty };
    optionControls.disabled = false;
    await remake();
  }

  function running(mask) {
    if (saveLink.href) {
      URL.revokeObjectURL(saveLink.href);
      saveLink.removeAttribute('href');
    }
    saveLink.hidden = mask === null;
    if (mask !== null) {
      saveLink.href = URL.createObjectURL(new Blob([mask], { type: 'application/octet-stream' }));
    } else {
      picture = null;
      optionControls.disabled = true;
      showFault(null);
    }
  }

  options.addEventListener('change', () => {
    if (picture) {
      remake();
    }
  });
  options.addEventListener('submit', (event) => event.preventDefault());

  return { takeFile, running };
}

export { createMaskMaker };
