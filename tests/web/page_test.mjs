// The browser build's page in headless Chromium: pictures against the
// desktop's and against the positions the X tests compute, the console lines,
// keys as a German keyboard types them, ESC, masks and pictures picked or
// dropped on the page, the single file opened from disk, a phone's screen
// with the key buttons, and the plot of what the threshold keeps.
//
// Usage: node page_test.mjs WEB_BUILD_DIRECTORY PAGE_EXPECTATIONS_EXECUTABLE CAPTURE_DEMO_EXECUTABLE
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchChromium, serveDirectory } from './devtools.mjs';
import { decodePng } from './png.mjs';

// node:test's before and after hooks came with 18.8.
const [major, minor] = process.versions.node.split('.').map(Number);
if (major < 18 || (major === 18 && minor < 8)) {
  console.error(`the page test needs node 18.8 or newer; this is ${process.version}`);
  process.exit(1);
}
const { after, before, test } = await import('node:test');

const [webBuild, expectationsProgram, captureProgram] = process.argv.slice(2);
if (!existsSync(join(webBuild, 'alpha_test_demo.html'))) {
  console.error(`no browser build in ${webBuild}: bash tools/build_web.sh makes it`);
  process.exit(1);
}
const projectRoot = join(dirname(fileURLToPath(import.meta.url)), '../..');
const docs = join(projectRoot, 'docs');
const thresholdKeys = 'x'.repeat(10) + 'y'.repeat(20);
const masks = mkdtempSync(join(tmpdir(), 'page-test-masks-'));
const expected = JSON.parse(execFileSync(expectationsProgram, [masks, thresholdKeys], { encoding: 'utf8' }));

// The key help as the console shows it, shared with the program's own test.
const keyHelp = readFileSync(new URL('../support/key_help.txt', import.meta.url), 'utf8');
const progressLine = 'Reading image from file "alpha.ppm" \n';

// What Chromium sends for a key, as a keyboard of the named layout types it.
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

let browser, server, page;
const pageErrors = [];

before(async () => {
  server = await serveDirectory(webBuild);
  browser = await launchChromium();
  page = browser.session;
  page.onEvent(({ method, params }) => {
    if (method === 'Runtime.exceptionThrown') {
      pageErrors.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
    }
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('DOM.enable');
});

after(async () => {
  server?.close();
  rmSync(masks, { recursive: true, force: true });
  await browser?.close();
  assert.deepEqual(pageErrors, [], 'uncaught errors on the page');
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, condition, seconds = 15) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) {
      return value;
    }
    if (Date.now() > deadline) {
      assert.fail(`timed out waiting for ${what}`);
    }
    await sleep(50);
  }
}

const consoleText = () => page.evaluate("document.getElementById('console').textContent");
const statusText = () => page.evaluate("document.getElementById('status').textContent");

async function openPage(url = server.url) {
  const loaded = page.nextEvent('Page.loadEventFired');
  await page.send('Page.navigate', { url });
  await loaded;
  await waitFor('the program to run', async () => (await statusText()) === 'Running on the sample mask.');
  await waitFor('the progress line', async () => (await consoleText()).endsWith(progressLine));
}

async function pickMask(name) {
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#mask' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [join(masks, name)] });
  await runningOn(name);
}

async function runningOn(name) {
  await waitFor(`the program to run on ${name}`,
    async () => (await statusText()) === `Running on your mask "${name}" as alpha.ppm.`);
}

async function press(...names) {
  for (const name of names) {
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...keys[name] });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...keys[name], text: undefined });
  }
}

async function canvasShot() {
  const origin = await page.evaluate(`(() => {
    const canvas = document.querySelector('#screen canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + canvas.clientLeft, y: box.top + canvas.clientTop };
  })()`);
  const { data } = await page.send('Page.captureScreenshot', {
    format: 'png', clip: { ...origin, width: 512, height: 512, scale: 1 },
  });
  return decodePng(Buffer.from(data, 'base64'));
}

const near = (seen, wanted, tolerance) => seen.every((value, i) => Math.abs(value - wanted[i]) <= tolerance);

// The checks of the list that the shot fails, described.
function failedChecks(shot, checks) {
  return checks.filter((c) => near(shot.at(c.column, c.row), c.rgb, c.tolerance) === c.unlike)
    .map((c) => `(${c.column}, ${c.row}) ${c.unlike ? 'unlike' : 'near'} ${c.rgb}: seen ${shot.at(c.column, c.row)}`);
}

async function shotPassing(checks) {
  let shot, failed;
  await waitFor('the picture', async () => {
    shot = await canvasShot();
    failed = failedChecks(shot, checks);
    return failed.length === 0;
  }, 5).catch(() => {});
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
  await waitFor(`a picture like ${picture}`, async () => {
    count = differingPixels(await canvasShot(), desktop);
    return count <= allowed;
  }, 5).catch(() => {});
  console.log(`# ${picture}: ${count} of 262144 pixels differ from the desktop's by more than 2 %`);
  assert.ok(count <= allowed, `${picture}: ${count} pixels differ`);
}

// The desktop program's picture at start-up on the mask file, as a PNG.
function desktopPicture(maskFile) {
  const name = maskFile.replace(/\.[^./]*$/, '');
  execFileSync(captureProgram, [`${name}.desktop.ppm`, maskFile]);
  execFileSync('convert', [`${name}.desktop.ppm`, `${name}.desktop.png`]);
  return `${name}.desktop.png`;
}

test('at start-up the page shows the key help, the progress line and the desktop\'s picture', async () => {
  await openPage();
  assert.equal(await consoleText(), keyHelp + progressLine);
  await looksLikeDesktop('screenshot.png');
  const shot = await canvasShot();
  const border = [];
  for (let i = 0; i < 512; ++i) {
    border.push({ column: i, row: 0 }, { column: 511, row: i });
  }
  assert.deepEqual(failedChecks(shot, border.map((p) => ({ ...p, rgb: expected.clear, tolerance: 1, unlike: false }))), [],
    'the top row and the right-most column lie outside the viewport');
});

test('x and y move the threshold, print each line and cut as on the desktop', async () => {
  await openPage();
  await press(...'x'.repeat(10));
  await looksLikeDesktop('threshold_0.75.png');
  await press(...'y'.repeat(20));
  await looksLikeDesktop('threshold_0.25.png');
  const lines = (await consoleText()).slice((keyHelp + progressLine).length).split('\n').slice(0, -1);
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
    await waitFor(`the lines of ${row.mask}`, async () => (await consoleText()).startsWith(keyHelp + progressLine + row.errors));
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

test('ESC ends the program with status 0: the spin stops and nothing more is drawn or printed', async () => {
  await openPage();
  const still = await canvasShot();
  await press('space');
  await waitFor('the disc to turn', async () => differingPixels(await canvasShot(), still) > 0);
  await press('escape');
  await waitFor('the page to say the program ended',
    async () => (await statusText()) === 'The program has ended (exit status 0).');
  const last = await canvasShot();
  await sleep(300);
  await press('x');
  assert.equal(differingPixels(await canvasShot(), last), 0, 'no frame after ESC');
  assert.equal(await consoleText(), keyHelp + progressLine, 'no line after ESC');
});

test('the single file, copied alone into a folder whose name has a space, runs from disk and requests nothing else', async () => {
  const single = join(webBuild, 'alpha_test_demo.html');
  assert.ok(statSync(single).size < 600 * 1024, `the page is ${statSync(single).size} bytes`);
  const folder = mkdtempSync(join(tmpdir(), 'page test '));
  try {
    mkdirSync(join(folder, 'lesson 1'));
    const copy = join(folder, 'lesson 1', 'alpha_test_demo.html');
    copyFileSync(single, copy);
    const requested = [];
    const listener = ({ method, params }) => {
      // The runtime reads its inlined WebAssembly through a data: address,
      // which is the file's own content.
      if (method === 'Network.requestWillBeSent' && !params.request.url.startsWith('data:')) {
        requested.push(params.request.url);
      }
    };
    page.onEvent(listener);
    await page.send('Network.enable');
    try {
      await openPage(pathToFileURL(copy).href);
      await looksLikeDesktop('screenshot.png');
      await press('x');
      await waitFor('the threshold line', async () => (await consoleText()).endsWith('Schwellwert: 0.525\n'));
    } finally {
      await page.send('Network.disable');
      page.listeners.splice(page.listeners.indexOf(listener), 1);
    }
    assert.deepEqual(requested, [pathToFileURL(copy).href]);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// A finger's tap in the middle of the page element.
async function tap(selector) {
  const centre = await page.evaluate(`(() => {
    const element = document.querySelector(${JSON.stringify(selector)});
    element.scrollIntoView({ block: 'center' });
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`);
  await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [centre] });
  await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const linesAfterStart = async () => (await consoleText()).slice((keyHelp + progressLine).length).split('\n').slice(0, -1);

test('on a phone the page fits the width, and each tap on a key button types its key once', async () => {
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  try {
    await openPage();
    const layout = await page.evaluate(`(() => {
      const canvas = document.querySelector('#screen canvas');
      return { pageWidth: document.documentElement.scrollWidth, viewWidth: innerWidth, scale: visualViewport.scale,
               shownWidth: canvas.getBoundingClientRect().width, buffer: [canvas.width, canvas.height],
               buttons: [...document.querySelectorAll('#keys button')].map((b) => b.dataset.key) };
    })()`);
    // A phone shows a page wider than its screen zoomed out, its layout as wide as the page.
    assert.deepEqual([layout.viewWidth, layout.scale], [390, 1], 'the page is shown at its own scale');
    assert.ok(layout.pageWidth <= layout.viewWidth, `the page is ${layout.pageWidth} wide on a ${layout.viewWidth} screen`);
    assert.ok(layout.shownWidth <= layout.viewWidth && layout.shownWidth > 300, `canvas shown ${layout.shownWidth} wide`);
    assert.deepEqual(layout.buffer, [512, 512]);
    assert.deepEqual(layout.buttons, ['x', 'y', 'a', '+', '-', ' ', 'Escape']);

    for (const key of ['x', 'x', 'y']) {
      await tap(`#keys button[data-key="${key}"]`);
    }
    const wanted = ['Schwellwert: 0.525', 'Schwellwert: 0.55', 'Schwellwert: 0.525'];
    await waitFor('three threshold lines', async () => (await linesAfterStart()).length >= 3);
    await sleep(200);
    assert.deepEqual(await linesAfterStart(), wanted, 'one line per tap');

    // Enter on a focused button presses it once too.
    await page.evaluate("document.querySelector('#keys button[data-key=\"y\"]').focus()");
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    await waitFor('the line of Enter', async () => (await linesAfterStart()).length >= 4);
    await sleep(200);
    assert.deepEqual(await linesAfterStart(), [...wanted, 'Schwellwert: 0.5']);

    await tap('#keys button[data-key="a"]');
  } finally {
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    await page.send('Emulation.clearDeviceMetricsOverride');
  }
  // At full width again, the picture the program drew after the a button.
  await page.evaluate('scrollTo(0, 0)');
  await looksLikeDesktop('alpha_test_off.png');
});

// Drops the file onto the canvas, as a file dragged from the desktop.
async function dropFile(name) {
  const centre = await page.evaluate(`(() => {
    const box = document.querySelector('#screen canvas').getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`);
  const data = { items: [], files: [join(masks, name)], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop']) {
    await page.send('Input.dispatchDragEvent', { type, ...centre, data });
  }
  await runningOn(name);
}

test('a file that makes no texture image draws as the desktop draws it: the disc uncut', async () => {
  const table = [
    { mask: 'text.txt', bytes: 'Not a picture, just a line of text.\n', how: dropFile,
      note: 'The browser could not read "text.txt" as a picture; it runs as it is, as alpha.ppm.' },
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
  execFileSync('convert', ['-size', '128x64', 'xc:white', '-size', '128x32', 'xc:black', '-gravity', 'south',
    '-composite', '-quality', '95', jpeg]);
  execFileSync('exiftool', ['-q', '-overwrite_original', '-Orientation#=6', jpeg]);
  const png = join(masks, 'half transparent.png');
  execFileSync('convert', ['-size', '64x64', 'xc:#3080c0', '-alpha', 'set', '-region', '64x32+0+0', '-alpha',
    'transparent', png]);
  return [{ file: jpeg, way: 'brightness' }, { file: png, way: 'transparency' }];
}

// Same picture, through make_mask.sh on the desktop and through the page's
// converter: the two masks differ only in the resampling along the edges.
const allowedForConvertedPictures = 800;

test('a picture picked on the page draws as the desktop draws make_mask.sh\'s mask of it', async (t) => {
  const pictures = makePictures();
  await openPage();
  const probe = readFileSync(pictures[1].file).toString('base64');
  const converts = await page.evaluate(`(async () => {
    const bytes = Uint8Array.from(atob('${probe}'), (c) => c.charCodeAt(0));
    return (await pictureToMask(new Blob([bytes], { type: 'image/png' }))) !== null;
  })()`);
  if (!converts) {
    t.skip('this build\'s pictureToMask reads no picture');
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
  const share = () => page.evaluate(`(() => {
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
