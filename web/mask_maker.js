// The page as a mask maker: a picture picked or dropped becomes a mask by
// make_mask.sh's rule and options (the form #mask-options: way, size,
// keep-levels; a change remakes it from the same picture); a file that the
// program reads with error lines runs as it is, and the page says why in
// check_mask's words and, for a greyscale PGM, offers its clean remake
// (maskLibrary, mask_library.js); whatever mask the program runs on can be
// saved as alpha.ppm, exactly the bytes it reads, when it reads them without
// an error line. The last mask made of each picture is kept for the visit:
// "Back to …" runs the latest of another picture's again, with its options,
// whatever ran since. Its words follow the page's language (page_text.js;
// the mask library's from po/).
//
// createMaskMaker(start) takes the page's start(mask, maskName, pictureNote,
// { keepPlace, keys }) and returns
//   { takeFile(file), running(mask, keys), setTextureLimit(limit), pastLimit(mask) }
//     takeFile:        runs the program on what the file gives
//     running:         to be called by start with the bytes the program is
//                      given (null for the sample), so that Save offers them,
//                      and the list of the keys it will be given
//     setTextureLimit: the GL's largest texture; no mask is made past it
//     pastLimit:       offers a mask that fits for the running mask, past the
//                      limit: { name, width, height, greys } (the program's
//                      grey values, rows as in the file)
// An ES module, bundled into the page (web/CMakeLists.txt).
import { maskLibrary } from './mask_library.js';
import { onLanguageChange, showText, text } from './page_text.js';
import { pictureToMask, whyText } from './picture_mask.js';

const wayKeys = { transparency: 'maskMaker.wayTransparency', brightness: 'maskMaker.wayBrightness' };

function createMaskMaker(start) {
  const options = document.getElementById('mask-options');
  const optionControls = document.getElementById('mask-maker');
  const faultLine = document.getElementById('mask-fault');
  const cleanButton = document.getElementById('clean-mask');
  const saveLink = document.getElementById('save-mask');
  const backButton = document.getElementById('back-to');
  const fitButton = document.getElementById('fit-mask');
  const saveNote = document.getElementById('save-note');

  // The picture the options remake the mask of, with its name.
  let picture = null;
  // Only the latest of several remakes under way starts the program.
  let latest = 0;
  // The last mask made of each picture in this visit, the latest last:
  // { picture, options, bytes, note, keys }, keys those of its last run.
  const madeMasks = [];
  // The mask the program runs on (null for the sample), whether Save is
  // withheld from it, and whether a clean mask can be made of it.
  let runningMask = null;
  let saveWithheld = false;
  let cleanOffered = false;
  let runningTicket = 0;

  function chosenOptions() {
    return {
      way: options.elements.way.value,
      size: Number(options.elements.size.value),
      keepLevels: options.elements['keep-levels'].checked,
    };
  }

  function setOptions({ way, size, keepLevels }) {
    options.elements.way.value = way;
    options.elements.size.value = String(size);
    options.elements['keep-levels'].checked = keepLevels;
  }

  // A control that starts a run hides itself: the focus goes on to the
  // program rather than to nowhere.
  function focusProgramIfHidden(control) {
    if (control.hidden) {
      document.querySelector('#screen canvas')?.focus();
    }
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
        start(clean, name, () => text('maskMaker.cleanNote', { name }), { keepPlace: true });
        focusProgramIfHidden(cleanButton);
      };
    }
  }

  // keepPlace: the new run gets the keys the user typed in the last one.
  async function remake({ keepPlace = false } = {}) {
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
      const stretched = made.pictureWidth > 0 && made.pictureHeight > 0 && made.pictureWidth !== made.pictureHeight;
      const note = () =>
        [
          text('maskMaker.madeNote', {
            size,
            name,
            way: text(wayKeys[made.way]),
            why: whyText(made.why, library.translated),
          }),
          stretched ? text('kept.stretched', { width: made.pictureWidth, height: made.pictureHeight }) : '',
          library.startWarning(made.bytes),
        ]
          .filter((line) => line !== '')
          .join(' ');
      const others = madeMasks.filter((entry) => entry.picture !== picture);
      // A few pictures' worth: each mask is up to a megabyte.
      madeMasks.splice(0, madeMasks.length, ...others.slice(-7), {
        picture,
        options: chosen,
        bytes: made.bytes,
        note,
        keys: [],
      });
      start(made.bytes, name, note, { keepPlace });
    } else {
      optionControls.disabled = true;
      start(bytes, name, () => text('maskMaker.unreadable', { name }), { keepPlace });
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

  // The latest mask made of a picture other than the one that runs, if any.
  function backTarget() {
    const runningPicture = madeMasks.find((entry) => entry.bytes === runningMask)?.picture;
    return [...madeMasks].reverse().find((entry) => entry.picture !== runningPicture) ?? null;
  }

  // The controls that keep the user's work, in the page's language.
  function renderKept() {
    const back = backTarget();
    backButton.hidden = back === null;
    backButton.textContent = back ? text('kept.backTo', { name: back.picture.file.name }) : '';
    fitButton.textContent = text('kept.fitMask');
    saveNote.textContent = saveWithheld
      ? [text('kept.saveWithheld'), ...(cleanOffered ? [text('kept.saveAfterClean')] : [])].join(' ')
      : '';
    for (const option of options.elements.size.options) {
      option.textContent = option.disabled ? text('kept.sizeTooLarge', { size: option.value }) : option.value;
    }
  }
  onLanguageChange(renderKept);

  // Save offers the mask only where the program reads it without an error
  // line; a file it does not gets the reason instead.
  function running(mask, keys) {
    runningMask = mask;
    const made = madeMasks.find((entry) => entry.bytes === mask);
    if (made) {
      made.keys = keys;
    }
    const ticket = ++runningTicket;
    if (saveLink.href) {
      URL.revokeObjectURL(saveLink.href);
      saveLink.removeAttribute('href');
    }
    saveLink.hidden = true;
    saveWithheld = false;
    fitButton.hidden = true;
    if (mask === null) {
      picture = null;
      optionControls.disabled = true;
      showFault(null);
    } else {
      maskLibrary().then((library) => {
        if (ticket !== runningTicket) {
          return;
        }
        saveWithheld = library.explanation(mask).length > 0;
        cleanOffered = saveWithheld && library.isGreyNetpbm(mask) && library.cleanMask(mask) !== null;
        if (!saveWithheld) {
          saveLink.href = URL.createObjectURL(new Blob([mask], { type: 'application/octet-stream' }));
          saveLink.hidden = false;
        }
        renderKept();
      });
    }
    renderKept();
  }

  backButton.addEventListener('click', () => {
    const kept = backTarget();
    ++latest;
    picture = kept.picture;
    setOptions(kept.options);
    optionControls.disabled = false;
    showFault(null);
    start(kept.bytes, kept.picture.file.name, kept.note, { keepPlace: true, keys: kept.keys });
    focusProgramIfHidden(backButton);
  });

  function setTextureLimit(limit) {
    for (const option of options.elements.size.options) {
      option.disabled = Number(option.value) > limit;
    }
    renderKept();
  }

  // The running mask, past the GL's largest texture, as a picture of its
  // own greys (the file's last row on top), which the options then make a
  // mask of: the brightness way with the levels kept gives the same greys.
  async function pictureOfGreys({ name, width, height, greys }) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    for (let row = 0; row < height; ++row) {
      const from = (height - 1 - row) * width;
      for (let column = 0; column < width; ++column) {
        const at = (row * width + column) * 4;
        image.data.fill(greys[from + column], at, at + 3);
        image.data[at + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
    const png = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    return new File([png], name, { type: 'image/png' });
  }

  function pastLimit(mask) {
    const bytes = runningMask;
    fitButton.hidden = false;
    fitButton.onclick = async () => {
      const file = await pictureOfGreys(mask);
      picture = { file, bytes, faulty: null };
      setOptions({ ...chosenOptions(), way: 'brightness', keepLevels: true });
      optionControls.disabled = false;
      await remake({ keepPlace: true });
      focusProgramIfHidden(fitButton);
    };
  }

  options.addEventListener('change', () => {
    if (picture) {
      remake({ keepPlace: true });
    }
  });
  options.addEventListener('submit', (event) => event.preventDefault());

  return { takeFile, running, setTextureLimit, pastLimit };
}

export { createMaskMaker };
