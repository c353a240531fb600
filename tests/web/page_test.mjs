// The browser build's page in Chromium, Firefox ESR or WebKitGTK, driven
// through browsers.mjs: pictures against the desktop's and against the positions
// the X tests compute, the console lines, keys as a German keyboard types
// them, ESC and Start again, masks and pictures picked or dropped on the page,
// the single file opened from disk, the layouts of a window and of a phone
// held either way, the keyboard alone, axe-core's checks, the plot of what
// the threshold keeps, and what the page says where it cannot run, in English
// and in German.
//
// Usage: node page_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY PAGE_EXPECTATIONS_EXECUTABLE CAPTURE_DEMO_EXECUTABLE
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { decodePng } from '../../web/automation/png.mjs';
import { tables } from '../../web/page_text.js';
import { accessibilityViolations } from './accessibility.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';
import { otherLanguageTexts, pageTexts, templatePattern } from './page_words.mjs';
import { serveDirectory } from './static_server.mjs';
import { sleep, waitFor } from './waiting.mjs';

const {
  browserName,
  webBuild,
  pageFile: builtPage,
  more: [expectationsProgram, captureProgram],
} = pageTestArguments('page_test.mjs', ['PAGE_EXPECTATIONS', 'CAPTURE_DEMO']);
const inChromium = browserName === 'chromium';
const onlyInChromium = inChromium ? {} : { skip: 'needs the DevTools protocol (touch, mobile screens, drag and drop)' };
const projectRoot = join(dirname(fileURLToPath(import.meta.url)), '../..');
const docs = join(projectRoot, 'docs');
const thresholdKeys = 'x'.repeat(10) + 'y'.repeat(20);
const masks = mkdtempSync(join(tmpdir(), 'page-test-masks-'));
const expected = JSON.parse(execFileSync(expectationsProgram, [masks, thresholdKeys], { encoding: 'utf8' }));

// The key help as the console shows it, shared with the program's own test.
const keyHelp = readFileSync(new URL('../support/key_help.txt', import.meta.url), 'utf8');
const progressLine = 'Reading image from file "alpha.ppm" \n';
const endedStatus = 'The program has ended (exit status 0).';

// What Chromium sends for a key, as a keyboard of the named layout types it.
// Firefox and WebKit get the key alone, as WebDriver sends it.
const keys = {
  x: { key: 'x', code: 'KeyX', windowsVirtualKeyCode: 88, text: 'x' },
  y: { key: 'y', code: 'KeyZ', windowsVirtualKeyCode: 89, text: 'y' }, // German: y sits where US z is
  a: { key: 'a', code: 'KeyA', windowsVirtualKeyCode: 65, text: 'a' },
  space: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
  germanPlus: { key: '+', code: 'BracketRight', windowsVirtualKeyCode: 187, text: '+' },
  usEquals: { key: '=', code: 'Equal', windowsVirtualKeyCode: 187, text: '=' },
  minus: { key: '-', code: 'Slash', windowsVirtualKeyCode: 189, text: '-' },
  escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
};

const defaultViewport = { width: 800, height: 1000 };
let browser, server, page, devTools;

before(async () => {
  server = await serveDirectory(webBuild);
  browser = await openBrowser(browserName, defaultViewport);
  page = browser.page;
  devTools = inChromium ? await page.puppeteer.createCDPSession() : null;
});

after(async () => {
  server?.close();
  rmSync(masks, { recursive: true, force: true });
  const errors = await page?.uncaughtErrors();
  await browser?.close();
  assert.deepEqual(errors ?? [], [], 'uncaught errors on the page');
});

const textOf = (selector, on = page) => on.$eval(selector, (element) => element.textContent);
const consoleText = () => textOf('#console');
const statusText = (on = page) => textOf('#status', on);
const linesAfterStart = async () =>
  (await consoleText())
    .slice((keyHelp + progressLine).length)
    .split('\n')
    .slice(0, -1);

async function openPage(url = server.url) {
  await page.goto(url);
  await waitFor('the program to run', async () => (await statusText()) === 'Running on the sample mask.');
  await waitFor('the progress line', async () => (await consoleText()).endsWith(progressLine));
}

async function pickMask(name) {
  await page.setFile('#mask', join(masks, name));
  await runningOn(name);
}

async function runningOn(name) {
  await waitFor(
    `the program to run on ${name}`,
    async () => (await statusText()) === `Running on your mask "${name}" as alpha.ppm.`,
  );
}

async function press(...names) {
  for (const name of names) {
    if (devTools) {
      await devTools.send('Input.dispatchKeyEvent', { type: 'keyDown', ...keys[name] });
      await devTools.send('Input.dispatchKeyEvent', { type: 'keyUp', ...keys[name], text: undefined });
    } else {
      await page.pressKey(keys[name].key);
    }
  }
}

// The page's controls as the user sees them: the key buttons, Start again,
// the file picker.
// The program's own controls: its key buttons, Start again and the file
// picker (the mask maker's controls follow the picture, not the run).
const programControls = '#keys button, #ending button, #mask';
const controls = () =>
  page.$$eval(programControls, (elements) =>
    elements.map((element) => ({
      id: element.id || element.dataset.key,
      disabled: element.disabled,
      hidden: element.hidden,
    })),
  );

async function canvasShot() {
  const origin = await page.$eval('#screen canvas', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + canvas.clientLeft + scrollX, y: box.top + canvas.clientTop + scrollY };
  });
  return page.screenshot({ ...origin, width: 512, height: 512 });
}
const near = (seen, wanted, tolerance) => seen.every((value, i) => Math.abs(value - wanted[i]) <= tolerance);

// The checks of the list that the shot fails, described.
function failedChecks(shot, checks) {
  return checks
    .filter((c) => near(shot.at(c.column, c.row), c.rgb, c.tolerance) === c.unlike)
    .map((c) => `(${c.column}, ${c.row}) ${c.unlike ? 'unlike' : 'near'} ${c.rgb}: seen ${shot.at(c.column, c.row)}`);
}

// How long a picture may take to appear. A WebDriver screenshot is a slow
// round trip, and on a busy machine WebKit draws a new run's first frame
// seconds after the page says it runs.
const pictureSeconds = 20;

async function shotPassing(checks) {
  let shot, failed;
  await waitFor(
    'the picture',
    async () => {
      shot = await canvasShot();
      failed = failedChecks(shot, checks);
      return failed.length === 0;
    },
    pictureSeconds,
  ).catch(() => {});
  assert.deepEqual(failed, []);
  return shot;
}

// Pixels of the shot that differ from the desktop's picture by more than 2 %
// in some channel. The two GLs rasterise the threshold's edge a little
// differently; a wrong picture differs in thousands of pixels.
const allowedDifferingPixels = 300;
function differingPixels(shot, desktop) {
  let count = 0;
  for (let row = 0; row < 512; ++row) {
    for (let column = 0; column < 512; ++column) {
      count += near(shot.at(column, row), desktop.at(column, row), 5) ? 0 : 1;
    }
  }
  return count;
}

async function looksLikeDesktop(picture, allowed = allowedDifferingPixels) {
  const desktop = decodePng(readFileSync(picture.includes('/') ? picture : join(docs, picture)));
  let count;
  await waitFor(
    `a picture like ${picture}`,
    async () => {
      count = differingPixels(await canvasShot(), desktop);
      return count <= allowed;
    },
    pictureSeconds,
  ).catch(() => {});
  console.log(`# ${picture}: ${count} of 262144 pixels differ from the desktop's by more than 2 %`);
  assert.ok(count <= allowed, `${picture}: ${count} pixels differ`);
}

// The desktop program's picture on the mask file, after the keys (xdotool's
// names) if any, as a PNG; named after the mask unless named.
function desktopPicture(maskFile, keyNames = [], name = maskFile.replace(/\.[^./]*$/, '')) {
  execFileSync(captureProgram, [`${name}.desktop.ppm`, maskFile, ...keyNames]);
  execFileSync('convert', [`${name}.desktop.ppm`, `${name}.desktop.png`]);
  return `${name}.desktop.png`;
}

test("at start-up the page shows the key help, the progress line and the desktop's picture", async () => {
  await openPage();
  assert.equal(await consoleText(), keyHelp + progressLine);
  await looksLikeDesktop('screenshot.png');
  const shot = await canvasShot();
  const border = [];
  for (let i = 0; i < 512; ++i) {
    border.push({ column: i, row: 0 }, { column: 511, row: i });
  }
  assert.deepEqual(
    failedChecks(
      shot,
      border.map((p) => ({ ...p, rgb: expected.clear, tolerance: 1, unlike: false })),
    ),
    [],
    'the top row and the right-most column lie outside the viewport',
  );
});

test('x and y move the threshold, print each line and cut as on the desktop', async () => {
  await openPage();
  await press(...'x'.repeat(10));
  await looksLikeDesktop('threshold_0.75.png');
  await press(...'y'.repeat(20));
  await looksLikeDesktop('threshold_0.25.png');
  const lines = (await consoleText())
    .slice((keyHelp + progressLine).length)
    .split('\n')
    .slice(0, -1);
  assert.deepEqual(lines, expected.thresholdLines);
});

test('a switches the alpha test off and on', async () => {
  await openPage();
  await press('a');
  await looksLikeDesktop('alpha_test_off.png');
  await press('a');
  await looksLikeDesktop('screenshot.png');
});

test('a mask picked on the page runs as alpha.ppm, error lines included', async () => {
  const table = [
    { mask: 'opaque.pgm', errors: '', checks: expected.wholeDisc },
    { mask: 'half.pgm', errors: '', checks: expected.halfCut },
    { mask: 'short_colour.ppm', errors: 'ppm format error\nppm format error\n', checks: [] },
  ];
  await openPage();
  for (const row of table) {
    await pickMask(row.mask);
    await waitFor(`the lines of ${row.mask}`, async () =>
      (await consoleText()).startsWith(keyHelp + progressLine + row.errors),
    );
    assert.equal(await consoleText(), keyHelp + progressLine + row.errors, row.mask);
    await shotPassing(row.checks);
  }
  assert.equal(await page.evaluate("document.querySelectorAll('#console .error').length"), 2, 'error lines are marked');
});

test('the + of a German keyboard zooms in, where the same key code typing = does not', async () => {
  await openPage();
  await pickMask('opaque.pgm');
  await shotPassing(expected.edgesAtStart);
  await press('usEquals');
  await shotPassing(expected.edgesAtStart);
  await press('germanPlus');
  await shotPassing(expected.edgesZoomedIn);
  await press('minus', 'minus');
  await shotPassing(expected.edgesZoomedOut);
});

test('ESC ends the program with status 0 for good; Start again runs it afresh on the same mask', async () => {
  await openPage();
  await press('x', 'x', 'x', 'x');
  const still = await canvasShot();
  await press('space');
  await waitFor('the disc to turn', async () => differingPixels(await canvasShot(), still) > 0);
  await press('escape');
  await waitFor('the page to say the program ended', async () => (await statusText()).startsWith(endedStatus));
  assert.equal(await statusText(), `${endedStatus} “Start again” runs it afresh on the sample mask.`);
  // The last frame drawn before ESC may reach the screen a little after the
  // status line (WebKit's compositor): the picture once it holds still.
  let last = await canvasShot();
  await waitFor('the last frame on screen', async () => {
    const shot = await canvasShot();
    const still = differingPixels(shot, last) === 0;
    last = shot;
    return still;
  });
  await sleep(300);
  await press('x');
  await sleep(300);
  // A frame drawn after ESC stays on the canvas, so a shot that differs is
  // taken again before it counts (once, on a busy machine, one Firefox shot
  // was wholly unlike the canvas), and what it showed is told.
  const seen = (picture) => `(0, 0) ${picture.at(0, 0)}, (256, 256) ${picture.at(256, 256)}`;
  let shot = await canvasShot();
  let differing = differingPixels(shot, last);
  for (let look = 1; look < 3 && differing > 0; ++look) {
    console.log(
      `# after ESC, look ${look}: ${differing} pixels differ: ${seen(shot)} against ${seen(last)}; status "${await statusText()}"`,
    );
    await sleep(500);
    shot = await canvasShot();
    differing = differingPixels(shot, last);
  }
  assert.equal(differing, 0, 'no frame after ESC');
  const fourLines = Array(4)
    .fill(0)
    .map((_, i) => `Schwellwert: ${['0.525', '0.55', '0.575', '0.6'][i]}\n`)
    .join('');
  assert.equal(await consoleText(), keyHelp + progressLine + fourLines, 'no line after ESC');
  assert.deepEqual(await controls(), [
    ...['x', 'y', 'a', '+', '-', ' '].map((id) => ({ id, disabled: true, hidden: false })),
    { id: 'start-again', disabled: false, hidden: false },
    { id: 'Escape', disabled: true, hidden: false },
    { id: 'mask', disabled: false, hidden: false },
  ]);
  assert.match(await textOf('#share'), /^When the program ended: \d+ % of the mask passes at 0\.6$/);
  assert.equal(await page.$eval('#plot', (plot) => plot.className), 'ended');

  await page.click('#start-again');
  await waitFor('the program to run again', async () => (await statusText()) === 'Running on the sample mask.');
  await waitFor('the key help again', async () => (await consoleText()) === keyHelp + progressLine);
  await looksLikeDesktop('screenshot.png');
  await waitFor('the plot of the new run', async () => (await textOf('#share')).endsWith('passes at 0.5'));
  assert.equal(await page.$eval('#plot', (plot) => plot.className), '');

  // The user's mask, picked again once ended, and started again by the button.
  await pickMask('half.pgm');
  assert.equal(await page.$eval('#mask', (picker) => picker.value), '', 'the picker takes the same file again');
  await press('escape');
  await waitFor('the end', async () => (await statusText()).startsWith(endedStatus));
  assert.equal(await statusText(), `${endedStatus} “Start again” runs it afresh on your mask "half.pgm".`);
  await pickMask('half.pgm');
  await shotPassing(expected.halfCut);
  await press('escape');
  await waitFor('the end', async () => (await statusText()).startsWith(endedStatus));
  await page.click('#start-again');
  await runningOn('half.pgm');
  await shotPassing(expected.halfCut);
});

test(
  'the single file, copied alone into a folder whose name has a space, runs from disk as the desktop does and ' +
    'requests nothing else',
  async () => {
    assert.ok(statSync(builtPage).size < 600 * 1024, `the page is ${statSync(builtPage).size} bytes`);
    const folder = mkdtempSync(join(tmpdir(), 'page test '));
    try {
      mkdirSync(join(folder, 'lesson 1'));
      const copy = join(folder, 'lesson 1', 'alpha_test_demo.html');
      copyFileSync(builtPage, copy);
      const watch = page.watchRequests();
      let requested;
      try {
        await openPage(pathToFileURL(copy).href);
        await looksLikeDesktop('screenshot.png');
        // Up twice: once by its button, once by its key.
        await page.click('button[data-key="x"]');
        await press('x');
        await waitFor('two threshold lines', async () => (await linesAfterStart()).length === 2);
        assert.deepEqual(await linesAfterStart(), ['Schwellwert: 0.525', 'Schwellwert: 0.55']);
        await looksLikeDesktop(
          desktopPicture(join(projectRoot, 'sample/alpha.ppm'), ['x', 'x'], join(masks, 'sample_x_x')),
        );
        await press('escape');
        await waitFor('the end', async () => (await statusText()).startsWith(endedStatus));
        await page.click('#start-again');
        await waitFor('the program to run again', async () => (await statusText()) === 'Running on the sample mask.');
        await waitFor('the key help again', async () => (await consoleText()) === keyHelp + progressLine);
        await looksLikeDesktop('screenshot.png');
        await press('x');
        await waitFor('the threshold line', async () => (await linesAfterStart()).join() === 'Schwellwert: 0.525');
      } finally {
        requested = await watch.stop();
      }
      // Firefox reports no request for a file: address, Chromium and WebKit the
      // page's own. A data: address is no request for anything else: Firefox
      // reads a font of its own through one.
      assert.deepEqual(
        requested.filter((url) => url !== pathToFileURL(copy).href && !url.startsWith('data:')),
        [],
      );
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  },
);

test(
  'on a phone the page fits the width, and each tap on a key button types its key once',
  onlyInChromium,
  async () => {
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    try {
      await openPage();
      const layout = await page.evaluate(() => {
        const canvas = document.querySelector('#screen canvas');
        return {
          pageWidth: document.documentElement.scrollWidth,
          viewWidth: innerWidth,
          scale: visualViewport.scale,
          shownWidth: canvas.getBoundingClientRect().width,
          buffer: [canvas.width, canvas.height],
          buttons: [...document.querySelectorAll('button[data-key]')].map((b) => b.dataset.key),
        };
      });
      // A phone shows a page wider than its screen zoomed out, its layout as wide as the page.
      assert.deepEqual([layout.viewWidth, layout.scale], [390, 1], 'the page is shown at its own scale');
      assert.ok(
        layout.pageWidth <= layout.viewWidth,
        `the page is ${layout.pageWidth} wide on a ${layout.viewWidth} screen`,
      );
      assert.ok(
        layout.shownWidth <= layout.viewWidth && layout.shownWidth > 300,
        `canvas shown ${layout.shownWidth} wide`,
      );
      assert.deepEqual(layout.buffer, [512, 512]);
      assert.deepEqual(layout.buttons, ['x', 'y', 'a', '+', '-', ' ', 'Escape']);

      for (const key of ['x', 'x', 'y']) {
        await page.puppeteer.tap(`button[data-key="${key}"]`);
      }
      const wanted = ['Schwellwert: 0.525', 'Schwellwert: 0.55', 'Schwellwert: 0.525'];
      await waitFor('three threshold lines', async () => (await linesAfterStart()).length >= 3);
      await sleep(200);
      assert.deepEqual(await linesAfterStart(), wanted, 'one line per tap');

      // Enter on a focused button presses it once too.
      await page.focus('button[data-key="y"]');
      await page.pressKey('Enter');
      await waitFor('the line of Enter', async () => (await linesAfterStart()).length >= 4);
      await sleep(200);
      assert.deepEqual(await linesAfterStart(), [...wanted, 'Schwellwert: 0.5']);

      await page.puppeteer.tap('button[data-key="a"]');
      await waitFor('the test off', async () => (await textOf('#share')) === 'alpha test off: all of it drawn');
      // At full width again, the picture the program drew after the a button.
      // (Still a touch screen: leaving touch reloads the page.)
      await page.setViewport({ ...defaultViewport, isMobile: true, hasTouch: true });
      await page.evaluate(() => scrollTo(0, 0));
      await looksLikeDesktop('alpha_test_off.png');
    } finally {
      await page.setViewport(defaultViewport);
    }
  },
);

// Drops the file onto the canvas, as a file dragged from the desktop.
async function dropFile(name) {
  const centre = await page.$eval('#screen canvas', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
  const data = { items: [], files: [join(masks, name)], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await devTools.send('Input.dispatchDragEvent', { type, ...centre, data });
  }
  await runningOn(name);
}

test('a file that makes no texture image draws as the desktop draws it: the disc uncut', async () => {
  const table = [
    {
      mask: 'text.txt',
      bytes: 'Not a picture, just a line of text.\n',
      how: inChromium ? dropFile : pickMask,
      note: 'The browser could not read "text.txt" as a picture; it runs as it is, as alpha.ppm.',
    },
    { mask: 'empty.pgm', bytes: 'P5\n0 0\n255\n', how: pickMask, note: '' },
    { mask: 'too_large.pgm', bytes: 'P5\n65536 65536\n255\n' + '\x80'.repeat(64), how: pickMask, note: '' },
  ];
  await openPage();
  for (const row of table) {
    writeFileSync(join(masks, row.mask), row.bytes, 'latin1');
    const desktop = desktopPicture(join(masks, row.mask));
    await row.how(row.mask);
    assert.equal(await page.evaluate("document.getElementById('picture').textContent"), row.note, row.mask);
    await looksLikeDesktop(desktop);
  }
});

test('a mask whose sizes are no powers of two draws as on the desktop', async () => {
  // 100 x 60, the left half cut at any threshold above 0.
  const rows = Array.from({ length: 60 }, () => '\0'.repeat(50) + '\xff'.repeat(50)).join('');
  writeFileSync(join(masks, 'odd_sizes.pgm'), 'P5\n100 60\n255\n' + rows, 'latin1');
  const desktop = desktopPicture(join(masks, 'odd_sizes.pgm'));
  await openPage();
  await pickMask('odd_sizes.pgm');
  await looksLikeDesktop(desktop);
});

// Pictures made with ImageMagick: a JPEG stored lying on its side, bottom
// half black, whose EXIF orientation 6 turns it upright (black on the left:
// unturned or turned the other way, the cut would lie elsewhere), and a PNG
// whose top half is transparent (unflipped, the cut would be the bottom).
function makePictures() {
  const jpeg = join(masks, 'on its side.jpg');
  execFileSync('convert', [
    '-size',
    '128x64',
    'xc:white',
    '-size',
    '128x32',
    'xc:black',
    '-gravity',
    'south',
    '-composite',
    '-quality',
    '95',
    jpeg,
  ]);
  execFileSync('exiftool', ['-q', '-overwrite_original', '-Orientation#=6', jpeg]);
  const png = join(masks, 'half transparent.png');
  execFileSync('convert', [
    '-size',
    '64x64',
    'xc:#3080c0',
    '-alpha',
    'set',
    '-region',
    '64x32+0+0',
    '-alpha',
    'transparent',
    png,
  ]);
  return [
    { file: jpeg, way: 'brightness' },
    { file: png, way: 'transparency' },
  ];
}

// Same picture, through make_mask.sh on the desktop and through the page's
// converter: the two masks differ only in the resampling along the edges.
const allowedForConvertedPictures = 800;

test("a picture picked on the page draws as the desktop draws make_mask.sh's mask of it", async (t) => {
  const pictures = makePictures();
  await openPage();
  const probe = readFileSync(pictures[1].file).toString('base64');
  const converts = await page.evaluate(`(async () => {
    const bytes = Uint8Array.from(atob('${probe}'), (c) => c.charCodeAt(0));
    // pictureToMask decodes a PNG through createImageBitmap.
    return createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(() => true, () => false);
  })()`);
  if (!converts) {
    t.skip('this browser decodes no picture');
    return;
  }
  for (const { file, way } of pictures) {
    const name = file.slice(masks.length + 1);
    const mask = join(masks, `${name}.pgm`);
    execFileSync('bash', [join(projectRoot, 'tools/make_mask.sh'), file, mask], { stdio: 'ignore' });
    const desktop = desktopPicture(mask);
    await pickMask(name);
    const note = await page.evaluate("document.getElementById('picture').textContent");
    assert.ok(note.includes(`"${name}"`) && note.includes(way), note);
    assert.equal(await consoleText(), keyHelp + progressLine, `${name}: no error line`);
    await looksLikeDesktop(desktop, allowedForConvertedPictures);
  }
});

// The sample's pixels whose grey passes the threshold as GL's alpha test has
// it: grey / 255 >= threshold, both in single precision.
function sampleCount(passes) {
  const bytes = readFileSync(join(projectRoot, 'sample/alpha.ppm'));
  const header = bytes.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  const pixels = bytes.subarray(header[0].length);
  assert.equal(pixels.length, header[1] * header[2]);
  return { passing: pixels.filter(passes).length, total: pixels.length };
}

test('the plot tells the share of the mask that passes, as the alpha test counts it', async () => {
  const share = () =>
    page.evaluate(`(() => {
    const line = document.getElementById('share');
    return { text: line.textContent, passing: Number(line.dataset.passing), total: Number(line.dataset.pixels) };
  })()`);
  await openPage();
  await waitFor('the plot', async () => (await share()).text !== '');
  await press('x', 'x', 'x', 'x');
  // 0.5 + 4 x 0.025 is 0.6 in single precision, as is 153 / 255.
  const atSixTenths = sampleCount((grey) => grey >= 153);
  const percent = Math.round((100 * atSixTenths.passing) / atSixTenths.total);
  await waitFor('the share at 0.6', async () => (await share()).text.endsWith('0.6'));
  assert.deepEqual(await share(), { text: `${percent} % of the mask passes at 0.6`, ...atSixTenths });

  await press('a');
  assert.deepEqual(await share(), { text: 'alpha test off: all of it drawn', passing: 65536, total: 65536 });

  await pickMask('half.pgm');
  await waitFor('the plot of the new mask', async () => (await share()).total === 64 * 64);
  assert.deepEqual(await share(), { text: '50 % of the mask passes at 0.5', passing: 64 * 32, total: 64 * 64 });
});

test("the plot's threshold and the canvas's name are the console's text of the threshold", async () => {
  await openPage();
  // Down to 0, up and down again: the sum's rounding leaves a tiny value.
  await press(...'y'.repeat(20), 'x', 'x', 'x', 'y', 'y', 'y');
  const printed = (await linesAfterStart()).at(-1).slice('Schwellwert: '.length);
  await waitFor('the share at the printed value', async () => (await textOf('#share')).endsWith(` at ${printed}`));
  assert.equal(
    await page.$eval('#screen canvas', (canvas) => canvas.getAttribute('aria-label')),
    `The colour disc cut by the sample mask at threshold ${printed}, alpha test on`,
  );
  await press('a');
  assert.equal(
    await page.$eval('#screen canvas', (canvas) => canvas.getAttribute('aria-label')),
    `The whole colour disc, uncut: alpha test off (threshold ${printed})`,
  );
});

// Each of the element's edges inside the viewport.
const boxes = (selectors) =>
  page.evaluate(
    (list) =>
      list.map((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return { selector, left: box.left, top: box.top, right: box.right, bottom: box.bottom };
      }),
    selectors,
  );
const outside = (box, { width, height }) => box.left < 0 || box.top < 0 || box.right > width || box.bottom > height;

test('in a window, on a projector (also at 150 % zoom) and on a phone held either way, in English and German, the canvas, status, share line and buttons are in view', async () => {
  const inView = [
    '#screen canvas',
    '#status',
    '#share',
    ...['x', 'y', 'a', '+', '-', ' ', 'Escape'].map((key) => `button[data-key="${key}"]`),
  ];
  // 853 × 480: a projector's 1280 × 720 at 150 % zoom.
  try {
    const viewports = [
      { width: 1000, height: 700 },
      { width: 1280, height: 720 },
      { width: 853, height: 480 },
      { width: 390, height: 844 },
      { width: 844, height: 390 },
    ];
    for (const [language, viewport] of ['en', 'de'].flatMap((language) => viewports.map((v) => [language, v]))) {
      await page.setViewport(viewport);
      await openPage();
      // German's longer words on the buttons; English remembered again after.
      await page.select('select[name="lang"]', language);
      await waitFor('the share line', async () => (await textOf('#share')) !== '');
      const size = `${viewport.width} × ${viewport.height} (${language})`;
      const seen = await boxes(inView);
      await page.select('select[name="lang"]', 'en');
      assert.deepEqual(
        seen.filter((box) => outside(box, viewport)).map((box) => box.selector),
        [],
        `${size}: out of view`,
      );
      assert.ok(
        await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
        `${size}: no sideways scroll`,
      );
      const [canvas] = seen;
      const [side] = await boxes(['#side']);
      if (viewport.width >= 900) {
        assert.ok(side.left >= canvas.right && side.top < canvas.bottom, `${size}: the side panel beside the canvas`);
      }
      // The lecture layout: from 1200 px the panel of calls is a third column.
      await waitFor('the panel of GL calls', () =>
        page.$eval('#gl-calls .gl-call-list', (list) => list.childElementCount > 0),
      );
      if (viewport.width >= 1200) {
        const [firstCall, probe] = await boxes(['#gl-calls .gl-call-list > li', '#pixel-probe']);
        assert.ok(
          !outside(firstCall, viewport) && firstCall.left >= side.right && firstCall.top < canvas.bottom,
          `${size}: the first GL call in view beside the canvas: ${JSON.stringify(firstCall)}`,
        );
        assert.ok(!outside(probe, viewport), `${size}: the pixel probe's readout in view: ${JSON.stringify(probe)}`);
      }
      if (viewport.width === 853) {
        // Scrolled to, the probe's readout and the panel's first call come
        // into view and the picture stays (to the whole pixel the browser
        // scrolls to).
        const wholePixels = (box) => ({ ...box, top: Math.round(box.top), bottom: Math.round(box.bottom) });
        for (const selector of ['#pixel-probe', '#gl-calls .gl-call-list > li']) {
          await page.$eval(selector, (element) => element.scrollIntoView({ block: 'end' }));
          const [reached, picture] = await boxes([selector, '#screen canvas']);
          assert.ok(
            !outside(wholePixels(reached), viewport) && !outside(picture, viewport),
            `${size}: ${selector} scrolled to, with the picture: ${JSON.stringify([reached, picture])}`,
          );
        }
        await page.evaluate(() => scrollTo(0, 0));
      }
      // Esc set apart from the buttons above it.
      const [lastKey, escape] = seen.slice(-2);
      assert.ok(escape.top >= lastKey.bottom + 12, `${size}: Esc ${escape.top - lastKey.bottom} px under the others`);
    }

    // The console keeps its height and shows its newest line.
    await page.setViewport({ width: 1000, height: 700 });
    await openPage();
    // Measured once the page has all it shows: the share line and the panel
    // of the first frame's GL calls.
    await waitFor('the share line', async () => (await textOf('#share')) !== '');
    await waitFor('the panel of GL calls', () =>
      page.$eval('#gl-calls .gl-call-list', (list) => list.childElementCount > 0),
    );
    const pageHeight = () => page.evaluate(() => document.documentElement.scrollHeight);
    const before = await pageHeight();
    await press(...'y'.repeat(25));
    await waitFor('25 threshold lines', async () => (await linesAfterStart()).length === 25);
    assert.equal(await pageHeight(), before, 'the page grows with the console');
    const scrolled = await page.$eval('#console', (lines) => lines.scrollHeight - lines.scrollTop - lines.clientHeight);
    assert.ok(scrolled <= 1, `the newest line is ${scrolled} px under the console's bottom`);
  } finally {
    await page.setViewport(defaultViewport);
  }
});

test('from the keyboard alone: every control in reach with its focus shown, keys, Esc and Start again', async () => {
  await openPage();
  // Firefox on an X server without a window manager never has the system's
  // focus: its page never matches :focus-visible and Enter presses no button
  // there. The outline and Enter are Chromium's and WebKit's to check.
  const withFocus = browserName !== 'firefox';
  const focused = () =>
    page.evaluate((withOutline) => {
      const element = document.activeElement;
      const style = getComputedStyle(element);
      const id = element.id || element.dataset.key || element.tagName;
      return withOutline
        ? { id, outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 }
        : { id };
    }, withFocus);
  const shown = (id) => (withFocus ? { id, outline: true } : { id });
  const reached = [];
  for (let tab = 0; tab < 9; ++tab) {
    await page.pressKey('Tab');
    reached.push(await focused());
  }
  assert.deepEqual(reached, ['x', 'y', 'a', '+', '-', ' ', 'Escape', 'console', 'mask'].map(shown));
  await page.keyDown('Shift');
  for (let tab = 0; tab < 8; ++tab) {
    await page.pressKey('Tab');
  }
  await page.keyUp('Shift');
  assert.deepEqual(await focused(), shown('x'));
  if (withFocus) {
    await page.pressKey('Enter');
    await waitFor('the threshold line', async () => (await linesAfterStart()).join() === 'Schwellwert: 0.525');
  }
  await press('escape');
  await waitFor('the end', async () => (await statusText()).startsWith(endedStatus));
  assert.deepEqual(await focused(), shown('start-again'));
  if (withFocus) {
    await page.pressKey('Enter');
    await waitFor('the program to run again', async () => (await statusText()) === 'Running on the sample mask.');
  }
});

test('axe-core finds no violation of WCAG 2.1 A and AA or best practice, running or ended', async () => {
  await openPage();
  await waitFor('the share line', async () => (await textOf('#share')) !== '');
  assert.deepEqual(await accessibilityViolations(page), []);
  const named = await page.evaluate(() => ({
    main: document.querySelectorAll('main').length,
    canvas: [
      document.querySelector('#screen canvas').getAttribute('role'),
      document.querySelector('#screen canvas').getAttribute('aria-label'),
    ],
    live: ['status', 'share'].map((id) => document.getElementById(id).getAttribute('aria-live')),
  }));
  assert.deepEqual(named, {
    main: 1,
    canvas: ['img', 'The colour disc cut by the sample mask at threshold 0.5, alpha test on'],
    live: ['polite', 'polite'],
  });
  await press('escape');
  await waitFor('the end', async () => (await statusText()).startsWith(endedStatus));
  assert.deepEqual(await accessibilityViolations(page), []);
});

// The key buttons off and Start again hidden: only the file picker is left.
const onlyThePicker = (seen) =>
  seen.every((control) =>
    control.id === 'mask' ? !control.disabled : control.id === 'start-again' ? control.hidden : control.disabled,
  );

// In the page's two languages: the browser's, as its user set it.
const noWebGLCases = [
  {
    language: 'en',
    languages: ['en-US'],
    says: /no WebGL.*hardware acceleration or WebGL in the browser's settings.*desktop program/,
    running: /Running/,
  },
  {
    language: 'de',
    languages: ['de-DE'],
    says: /kein WebGL.*Hardwarebeschleunigung oder WebGL ein.*Desktop-Programm/,
    running: /Programm läuft/,
  },
];
for (const { language, languages, says, running } of noWebGLCases) {
  test(`where the browser gives the page no WebGL, the page says so and what to do, and offers no key (${language})`, async () => {
    const withoutWebGL = await openBrowser(browserName, { ...defaultViewport, webgl: false, languages });
    const { page: bare } = withoutWebGL;
    try {
      await bare.goto(server.url);
      const noWebGL = [
        templatePattern(tables[language]['status.noWebGL']),
        templatePattern(tables[language]['status.noWebGLBecause']),
      ];
      await waitFor('the page to say why', async () => {
        const status = await statusText(bare);
        return noWebGL.some((pattern) => pattern.test(status));
      });
      await sleep(300);
      const status = await statusText(bare);
      assert.match(status, says, status);
      assert.doesNotMatch(await bare.evaluate(() => document.body.innerText), running, 'the page says it runs');
      // The browser's own reason, if it gives one, is quoted in its own words.
      const [, reason = ''] = status.match(noWebGL[1]) ?? [];
      const texts = (await pageTexts(bare)).map((text) => (text === status ? status.replace(reason, '') : text));
      assert.deepEqual(otherLanguageTexts(texts, language), [], 'words of the other language');
      const seen = await bare.$$eval(programControls, (elements) =>
        elements.map((element) => ({
          id: element.id || element.dataset.key,
          disabled: element.disabled,
          hidden: element.hidden,
        })),
      );
      assert.ok(onlyThePicker(seen), JSON.stringify(seen));
      assert.deepEqual(await bare.uncaughtErrors(), [], 'uncaught errors on the page');
    } finally {
      await withoutWebGL.close();
    }
  });
}

test('a WebGL context lost ends the run with word of it; a mask picked then runs', async () => {
  await openPage();
  await page.$eval('#screen canvas', (canvas) =>
    canvas.getContext('webgl').getExtension('WEBGL_lose_context').loseContext(),
  );
  await waitFor('the page to say so', async () => (await statusText()).startsWith('The program has stopped'));
  assert.match(await statusText(), /took its WebGL context away.*Reload the page/);
  assert.ok(onlyThePicker(await controls()), JSON.stringify(await controls()));
  await press('x');
  assert.equal(await consoleText(), keyHelp + progressLine, 'the program took a key');
  await pickMask('opaque.pgm');
  await shotPassing(expected.wholeDisc);
});
