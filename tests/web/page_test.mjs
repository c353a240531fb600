// The browser build's page in headless Chromium: pictures against the
// desktop's and against the positions the X tests compute, the console lines,
// keys as a German keyboard types them, ESC, and a mask picked on the page.
//
// Usage: node page_test.mjs WEB_BUILD_DIRECTORY PAGE_EXPECTATIONS_EXECUTABLE
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, serveDirectory } from './devtools.mjs';
import { decodePng } from './png.mjs';

// node:test's before and after hooks came with 18.8.
const [major, minor] = process.versions.node.split('.').map(Number);
if (major < 18 || (major === 18 && minor < 8)) {
  console.error(`the page test needs node 18.8 or newer; this is ${process.version}`);
  process.exit(1);
}
const { after, before, test } = await import('node:test');

const [webBuild, expectationsProgram] = process.argv.slice(2);
if (!existsSync(join(webBuild, 'alpha_test_demo.html'))) {
  console.error(`no browser build in ${webBuild}: bash tools/build_web.sh makes it`);
  process.exit(1);
}
const docs = join(dirname(fileURLToPath(import.meta.url)), '../../docs');
const thresholdKeys = 'x'.repeat(10) + 'y'.repeat(20);
const masks = mkdtempSync(join(tmpdir(), 'page-test-masks-'));
const expected = JSON.parse(execFileSync(expectationsProgram, [masks, thresholdKeys], { encoding: 'utf8' }));

const keyHelp = 'Tastenbelegung:\n' +
  'ESC        Programm beenden\n' +
  'Leertaste  Objekt drehen\n' +
  '+          Hineinzoomen\n' +
  '-          Herauszoomen\n' +
  'a          Alpha Blending ein/aus\n' +
  'x          Alpha-Schwellwert erhoehen\n' +
  'y          Alpha-Schwellwert senken\n' +
  '\n';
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

async function openPage() {
  const loaded = page.nextEvent('Page.loadEventFired');
  await page.send('Page.navigate', { url: server.url });
  await loaded;
  await waitFor('the program to run', async () => (await statusText()) === 'Running on the sample mask.');
  await waitFor('the progress line', async () => (await consoleText()).endsWith(progressLine));
}

async function pickMask(name) {
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#mask' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [join(masks, name)] });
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

async function looksLikeDesktop(picture) {
  const desktop = decodePng(readFileSync(join(docs, picture)));
  let count;
  await waitFor(`a picture like ${picture}`, async () => {
    count = differingPixels(await canvasShot(), desktop);
    return count <= allowedDifferingPixels;
  }, 5).catch(() => {});
  console.log(`# ${picture}: ${count} of 262144 pixels differ from the desktop's by more than 2 %`);
  assert.ok(count <= allowedDifferingPixels, `${picture}: ${count} pixels differ`);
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
