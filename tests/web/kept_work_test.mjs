// The page keeps what the user made and says what it draws, in Chromium,
// Firefox ESR or WebKitGTK, opened from disk: a mask made of a picture
// survives files that are no mask ("Back to …" brings it back, byte for
// byte, and Save never hands such a file out); a remake keeps the user's
// keys and focus; keys typed on a focused control act on it; a mask past the
// GL's largest texture, all-black and all-white pictures and hostile headers
// are said as they are drawn; restarts let their WebGL context go; the
// console opens at its top; the plot's words are legible on a phone.
//
// Usage: node kept_work_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';
import { sleep } from './waiting.mjs';

const { browserName, pageUrl } = pageTestArguments('kept_work_test.mjs');
const work = mkdtempSync(join(tmpdir(), 'kept-work-test-'));
const file = (name) => join(work, name);
const convert = (...args) => execFileSync('convert', args, { cwd: work });

// A photo wider than tall, pictures of one grey, and files that are no mask.
convert('-size', '96x64', 'gradient:black-white', '-rotate', '90', '-resize', '96x64!', 'photo.png');
convert('-size', '32x32', 'xc:black', 'black.png');
convert('-size', '32x32', 'xc:white', 'white.png');
writeFileSync(file('notes.txt'), 'Not a picture, just a line of text.\n');
writeFileSync(file('empty.pgm'), '');
writeFileSync(file('damaged.png'), readFileSync(file('photo.png')).subarray(0, 60));
writeFileSync(file('gimp.pgm'), 'P5\n# Created by GIMP\n2 2\n255\nABCD', 'latin1');
writeFileSync(file('width_of_20_digits.pgm'), 'P5\n99999999999999999999 2\n255\n', 'latin1');
writeFileSync(file('hundred_thousand_square.pgm'), 'P5 100000 100000 255', 'latin1');

let browser, page;
before(async () => {
  browser = await openBrowser(browserName, { width: 1000, height: 800 });
  page = browser.page;
  if (browserName === 'chromium') {
    // What the browser itself warns of, for the test of thirty restarts.
    page.warnings = [];
    page.puppeteer.on('console', (message) => page.warnings.push(message.text()));
  }
});
after(async () => {
  const errors = await page?.uncaughtErrors();
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
  assert.deepEqual(errors ?? [], [], 'uncaught errors on the page');
});

const textOf = (selector) => page.$eval(selector, (element) => element.textContent);
const hidden = (selector) => page.$eval(selector, (element) => element.hidden);
const thresholdLines = async () =>
  (await textOf('#console')).split('\n').filter((line) => line.startsWith('Schwellwert'));

async function openPage() {
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running on the sample mask.');
  await page.waitForFunction(() => document.getElementById('share').textContent !== '');
}

// Picks the file and waits until the program runs on it with its plot drawn.
async function pick(name) {
  await page.evaluate(() => {
    document.getElementById('share').textContent = '';
  });
  await page.waitForFunction(() => !document.getElementById('mask').disabled);
  await page.setFile('#mask', file(name));
  await runningOn(name);
}

async function runningOn(name) {
  await page.waitForFunction(
    `document.getElementById('status').textContent.startsWith('Running on your mask "${name}"') &&
      document.getElementById('share').textContent !== ''`,
  );
}

// Starts a run by the control and waits for it.
async function rerun(name, how) {
  await page.evaluate(() => {
    document.getElementById('share').textContent = '';
    document.getElementById('console').textContent = '';
  });
  await how();
  await runningOn(name);
}

async function savedBytes() {
  return Buffer.from(
    await page.$eval('#save-mask', async (link) =>
      Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())),
    ),
  );
}

// As the keys of the page's own keyboard test: Chromium and WebKit press
// through the system; Firefox on an X server without a window manager has no
// system focus, so a key reaches the page but presses no control there.
const pressesControls = browserName !== 'firefox';

// Whether the disc turns: the panel of the last frame's GL calls, read a
// few times a second, then begins with the idle callback's rotation.
async function turning() {
  await sleep(800);
  return page.evaluate(() => document.querySelector('#gl-calls code')?.textContent.startsWith('glRotatef(') ?? false);
}

test('a made mask survives files that are no mask: Save withholds them, "Back to …" runs the mask again', async () => {
  await openPage();
  await page.select('select[name="size"]', '64');
  await pick('photo.png');
  assert.match(await textOf('#picture'), /The picture, 96 × 64, is stretched to a square\./);
  const made = await savedBytes();
  assert.equal(made.length, 'P5\n64 64\n255\n'.length + 64 * 64);
  await page.focus('#screen canvas');
  await page.pressKey('x');
  await page.waitForFunction(() => document.getElementById('share').textContent.endsWith('at 0.525'));

  // Each file that is no mask runs as it is (a damaged PNG the browser may
  // instead decode as a picture of its own, whose mask Save may then offer).
  for (const [name, cleanMask] of [
    ['notes.txt', false],
    ['empty.pgm', false],
    ['damaged.png', false],
    ['gimp.pgm', true],
  ]) {
    await pick(name);
    if (!(await textOf('#picture')).startsWith('Made a')) {
      assert.equal(await hidden('#save-mask'), true, `${name}: Save offers the file`);
      assert.equal(await page.$eval('#save-mask', (link) => link.hasAttribute('href')), false, name);
      const note = await textOf('#save-note');
      assert.match(note, /offered only for a mask the program reads without an error line/, name);
      assert.equal(note.includes('Make a clean mask'), cleanMask, `${name}: ${note}`);
      assert.equal(await hidden('#clean-mask'), !cleanMask, name);
    }
    assert.equal(await hidden('#back-to'), false, name);
    assert.equal(await textOf('#back-to'), 'Back to photo.png');
    await rerun('photo.png', () => page.click('#back-to'));
    assert.deepEqual(await savedBytes(), made, `after ${name}: the photo's mask, byte for byte`);
    assert.equal(await hidden('#save-mask'), false);
    assert.equal(await textOf('#save-note'), '');
    assert.equal(await hidden('#back-to'), true);
    assert.equal(await page.$eval('select[name="size"]', (select) => select.value), '64', 'its options back');
    assert.equal(await page.$eval('#mask-maker', (fieldset) => fieldset.disabled), false);
    assert.deepEqual(await thresholdLines(), ['Schwellwert: 0.525'], `after ${name}: the user's x again`);
  }
});

test('a remake keeps the threshold, test, zoom and spin, and the focus on the option changed', async () => {
  await openPage();
  await page.select('select[name="size"]', '64');
  await pick('photo.png');
  await page.focus('#screen canvas');
  await page.pressKey('x');
  await page.pressKey('x');
  await page.waitForFunction(() => document.getElementById('share').textContent.endsWith('at 0.55'));
  for (const [selector, value] of [
    ['select[name="size"]', '128'],
    ['select[name="way"]', 'brightness'],
  ]) {
    await page.focus(selector);
    await rerun('photo.png', () => page.select(selector, value));
    assert.deepEqual(await thresholdLines(), ['Schwellwert: 0.525', 'Schwellwert: 0.55'], selector);
    assert.match(await textOf('#share'), / at 0\.55$/, selector);
    assert.equal(await page.evaluate(() => document.activeElement.name), selector.match(/"(.*)"/)[1]);
  }
  // The alpha test off stays off through a remake.
  await page.focus('#screen canvas');
  await page.pressKey('a');
  await rerun('photo.png', () => page.select('select[name="size"]', '64'));
  assert.equal(await textOf('#share'), 'alpha test off: all of it drawn');
});

test('keys typed on a focused control act on it; the program gets them on the canvas', async () => {
  await openPage();
  await page.focus('button[data-key="x"]');
  await page.pressKey(' ');
  if (pressesControls) {
    await page.waitForFunction(() => document.getElementById('share').textContent.endsWith('at 0.525'));
  }
  await sleep(300);
  assert.deepEqual(await thresholdLines(), pressesControls ? ['Schwellwert: 0.525'] : []);
  assert.equal(await turning(), false, 'Space on the x button spins the disc');

  await page.select('select[name="size"]', '64');
  await pick('photo.png');
  await page.focus('input[name="keep-levels"]');
  if (pressesControls) {
    await rerun('photo.png', () => page.pressKey(' '));
    assert.equal(await page.$eval('input[name="keep-levels"]', (box) => box.checked), true);
    assert.match(await textOf('#picture'), /levels kept/);
  } else {
    await page.pressKey(' ');
  }
  assert.equal(await turning(), false, 'Space on the checkbox spins the disc');

  await page.waitForFunction(() => document.querySelector('#gl-calls summary') !== null);
  const open = () => page.$eval('#gl-calls summary', (summary) => summary.parentElement.open);
  const wasOpen = await open();
  await page.focus('#gl-calls summary');
  await page.pressKey(' ');
  await sleep(300);
  assert.equal(await open(), pressesControls ? !wasOpen : wasOpen, 'Space on the summary');
  assert.equal(await turning(), false, 'Space on the summary spins the disc');

  await page.focus('#screen canvas');
  await page.pressKey(' ');
  assert.equal(await turning(), true, 'Space on the canvas spins the disc');
});

test("a mask past the GL's largest texture is said to draw the whole disc, and one that fits is made", async () => {
  await openPage();
  const limit = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const size = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return size;
  });
  const width = limit + 1;
  const rows = Buffer.concat([Buffer.alloc(width, 0), Buffer.alloc(width, 255)]);
  writeFileSync(file('too_wide.pgm'), Buffer.concat([Buffer.from(`P5\n${width} 2\n255\n`), rows]));
  await pick('too_wide.pgm');
  const status = await textOf('#status');
  for (const part of [`${width} x 2`, `GL_MAX_TEXTURE_SIZE ${limit}`, 'draws the whole disc uncut']) {
    assert.ok(status.includes(part), `${part}: ${status}`);
  }
  assert.equal(
    await textOf('#share'),
    `all of the disc is drawn: the mask is ${width} × 2, past the largest texture of this GL (${limit})`,
  );
  assert.match(
    await page.$eval('#screen canvas', (canvas) => canvas.getAttribute('aria-label')),
    /^The whole colour disc, uncut/,
  );
  assert.equal(await hidden('#fit-mask'), false);
  assert.deepEqual(
    await page.$$eval('select[name="size"] option', (options) => options.filter((o) => !o.disabled).length),
    5,
    'every size the maker offers fits',
  );
  await rerun('too_wide.pgm', () => page.click('#fit-mask'));
  assert.match(await textOf('#picture'), /^Made a \d+ × \d+ mask of the picture "too_wide.pgm" by its brightness/);
  assert.ok(!(await textOf('#status')).includes('GL_MAX_TEXTURE_SIZE'), await textOf('#status'));
  assert.match(await textOf('#share'), /^50 % of the mask passes at 0\.5$/);
  assert.equal(await hidden('#fit-mask'), true);
});

test('pictures of one grey are said to draw none or all of the disc, before and while they run', async () => {
  await openPage();
  for (const [name, grey, share, warning] of [
    ['black.png', 0, 'none of the disc is drawn at 0.5', 'Warning: nothing will be drawn at the start threshold'],
    [
      'white.png',
      255,
      'all of the disc is drawn at 0.5',
      'Warning: all of the disc will be drawn at the start threshold',
    ],
  ]) {
    await pick(name);
    const note = await textOf('#picture');
    assert.ok(note.includes(`one grey throughout (${grey})`) && note.includes(warning), note);
    assert.equal(await textOf('#share'), share);
  }
});

test('files with hostile headers run with no page error and no memory beyond their size', async () => {
  await openPage();
  await page.evaluate(() => {
    window.largestMemory = 0;
    const grow = WebAssembly.Memory.prototype.grow;
    WebAssembly.Memory.prototype.grow = function (pages) {
      window.largestMemory = Math.max(window.largestMemory, this.buffer.byteLength + pages * 65536);
      return grow.call(this, pages);
    };
  });
  for (const name of ['width_of_20_digits.pgm', 'hundred_thousand_square.pgm']) {
    await pick(name);
    assert.match(await textOf('#mask-fault'), /pixel section/, name);
  }
  const largest = await page.evaluate(() => window.largestMemory);
  assert.ok(largest < 256 * 1024 * 1024, `the page's memory grew to ${largest} bytes`);
  assert.deepEqual(await page.uncaughtErrors(), []);
});

test('thirty restarts leave one WebGL context alive', async () => {
  await openPage();
  await page.evaluate(() => {
    window.contexts = [];
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const context = getContext.apply(this, args);
      if (context && /webgl/.test(args[0]) && !window.contexts.includes(context)) {
        window.contexts.push(context);
      }
      return context;
    };
  });
  for (let restart = 0; restart < 30; ++restart) {
    await page.focus('#screen canvas');
    await page.pressKey('Escape');
    await page.waitForFunction(() => !document.getElementById('start-again').hidden);
    await page.evaluate(() => {
      document.getElementById('share').textContent = '';
    });
    await page.click('#start-again');
    await page.waitForFunction(
      () =>
        document.getElementById('status').textContent === 'Running on the sample mask.' &&
        document.getElementById('share').textContent !== '',
    );
  }
  const alive = await page.evaluate(() => window.contexts.filter((context) => !context.isContextLost()).length);
  assert.equal(alive, 1, 'contexts not let go');
  if (page.warnings) {
    assert.deepEqual(
      page.warnings.filter((line) => /too many active webgl contexts/i.test(line)),
      [],
    );
  }
});

test('the console opens at its top with the key help and the reading line, then follows its newest line', async () => {
  await page.setViewport({ width: 1000, height: 700 });
  try {
    await openPage();
    const seen = await page.$eval('#console', (lines) => {
      const box = lines.getBoundingClientRect();
      return {
        top: lines.scrollTop,
        fits: lines.scrollHeight <= lines.clientHeight,
        inView: box.top >= 0 && box.bottom <= innerHeight,
        text: lines.textContent,
      };
    });
    assert.ok(seen.text.startsWith('Tastenbelegung:') && seen.text.includes('Reading image from file'), seen.text);
    assert.deepEqual([seen.top, seen.fits, seen.inView], [0, true, true]);
    await page.focus('#screen canvas');
    for (let press = 0; press < 12; ++press) {
      await page.pressKey('y');
    }
    await page.waitForFunction(async () => document.getElementById('console').textContent.includes('Schwellwert: 0.2'));
    const under = await page.$eval('#console', (lines) => lines.scrollHeight - lines.scrollTop - lines.clientHeight);
    assert.ok(under <= 1, `the newest line ${under} px under the console's bottom`);
  } finally {
    await page.setViewport({ width: 1000, height: 800 });
  }
});

test("on a phone the plot's words are 11 CSS px at least, each on a background of 4.5 : 1 contrast", async () => {
  await page.setViewport({ width: 390, height: 844 });
  try {
    await openPage();
    await page.evaluate(() => {
      window.plotWords = [];
      const luminance = ([r, g, b]) => {
        const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
      };
      const fillText = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
        const { canvas } = this;
        const matrix = this.getTransform();
        const cssScale = (matrix.a * canvas.clientWidth) / canvas.width;
        const size = this.measureText(text);
        const left = this.textAlign === 'left' ? x : this.textAlign === 'right' ? x - size.width : x - size.width / 2;
        const box = [left, y - size.actualBoundingBoxAscent, size.width, size.actualBoundingBoxAscent].map((v) =>
          Math.round(v * matrix.a),
        );
        this.save();
        const ink = this.fillStyle;
        this.restore();
        const inkRgb = ink.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
        const behind = this.getImageData(
          Math.max(box[0], 0),
          Math.max(box[1], 0),
          Math.max(box[2], 1),
          Math.max(box[3], 1),
        ).data;
        let lowest = Infinity;
        for (let i = 0; i < behind.length; i += 4) {
          const [a, b] = [luminance(inkRgb), luminance([behind[i], behind[i + 1], behind[i + 2]])].sort(
            (p, q) => q - p,
          );
          lowest = Math.min(lowest, behind[i + 3] === 0 ? 21 : (a + 0.05) / (b + 0.05));
        }
        window.plotWords.push({
          text,
          px: parseFloat(this.font.match(/(\d+(\.\d+)?)px/)[1]) * cssScale,
          contrast: lowest,
        });
        return fillText.call(this, text, x, y);
      };
    });
    await page.focus('#screen canvas');
    await page.pressKey('x');
    await page.waitForFunction(() => window.plotWords.some((word) => word.text.startsWith('threshold')));
    const words = await page.evaluate(() => window.plotWords);
    assert.deepEqual(
      words.filter((word) => word.px < 11 || word.contrast < 4.5),
      [],
      'words too small or too faint',
    );
  } finally {
    await page.setViewport({ width: 1000, height: 800 });
  }
});
