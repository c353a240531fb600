// The page as a mask maker, opened from disk in Chromium, Firefox or WebKitGTK: a
// picture picked with each set of the options gives the mask make_mask.sh
// gives with the matching flags, byte for byte, and the program runs on it;
// a commented, a plain-text (P2) and a 16-bit PGM run as they are, with the
// program's own error lines and the cause in check_mask's words, and "Make a
// clean mask" runs the program on the clean mask, which ImageMagick's
// conversion to an 8-bit PGM agrees with; Save is offered for the clean mask,
// not for the file. "Save alpha.ppm" is clicked and the file the browser
// saves is read from its download folder; WebKit's MiniBrowser saves nothing
// unasked, so there the link's name and bytes are read in the page.
//
// Usage: node mask_maker_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';

const { browserName, pageUrl } = pageTestArguments('mask_maker_test.mjs');
const projectRoot = join(dirname(fileURLToPath(import.meta.url)), '../..');
const work = mkdtempSync(join(tmpdir(), 'mask-maker-test-'));
after(() => rmSync(work, { recursive: true, force: true }));
const run = (command) => execFileSync('sh', ['-c', command], { cwd: work, stdio: ['ignore', 'pipe', 'inherit'] });

// 64 x 64, lossless and without colour chunks, so that the browser decodes
// it as ImageMagick does: colours, and a transparent disc in the middle, its
// edge not smoothed. (A canvas keeps colours premultiplied by alpha, so the
// colour of a pixel neither opaque nor transparent, which only the
// brightness way looks at, may come out a level apart.)
const picture = join(work, 'picture.png');
run(
  'convert -size 64x64 -seed 5 plasma: -depth 8 \\( -size 64x64 xc:white +antialias -fill black -draw "circle 32,32 32,14" \\)' +
    ' -alpha off -compose copy_opacity -composite -define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,date,time' +
    ' PNG32:picture.png',
);

// The page's form values and make_mask.sh's flags.
const optionSets = [
  { form: {}, flags: ['-s', '64'] },
  { form: { way: 'brightness' }, flags: ['-s', '64', '--brightness'] },
  { form: { way: 'brightness', 'keep-levels': true }, flags: ['-s', '64', '--brightness', '--keep-levels'] },
  { form: { way: 'transparency' }, flags: ['-s', '64', '--alpha'] },
];
const fromScript = optionSets.map(({ flags }, index) => {
  execFileSync('bash', [join(projectRoot, 'tools/make_mask.sh'), ...flags, picture, `script_${index}.pgm`], {
    cwd: work,
    stdio: 'ignore',
  });
  return readFileSync(join(work, `script_${index}.pgm`));
});

// PGMs the program reads with error lines: file name, content, the number of
// "ppm format error" lines, words of the cause. Their clean masks are what
// ImageMagick makes of them as 8-bit PGMs.
const greys = Buffer.from(Array.from({ length: 64 }, (_, i) => (i * 37) % 256));
const wide = Buffer.alloc(128);
greys.forEach((grey, i) => wide.writeUInt16BE(grey * 257 + (i % 200), 2 * i));
const faulty = [
  {
    file: 'gimp.pgm',
    cause: 'a comment line "# Created by GIMP version 2.10.34 PNM plug-in" at byte 3 (line 2)',
    errors: 4,
    content: Buffer.concat([Buffer.from('P5\n# Created by GIMP version 2.10.34 PNM plug-in\n8 8\n255\n'), greys]),
  },
  {
    file: 'plain.pgm',
    cause: 'P2 is a plain-text grey file',
    errors: 1,
    content: Buffer.from(`P2\n8 8\n255\n${Array.from(greys).join(' ')}\n`),
  },
  {
    file: 'sixteen_bits.pgm',
    cause: 'maxval 65535 at byte 12 (line 3): two bytes per grey value',
    errors: 1,
    content: Buffer.concat([Buffer.from('P5\n8 8\n65535\n'), wide]),
  },
];
for (const mask of faulty) {
  writeFileSync(join(work, mask.file), mask.content);
  mask.clean = run(`convert ${mask.file} -strip -depth 8 pgm:-`);
}

const readText = (page, selector) => page.$eval(selector, (element) => element.textContent);

// Waits until the program runs on a mask of the user's and its plot is
// drawn, which happens once its first frame is on screen.
async function waitForRun(page) {
  await page.waitForFunction(
    () =>
      document.getElementById('status').textContent.startsWith('Running on your mask') &&
      document.getElementById('share').textContent !== '',
    { timeout: 30000 },
  );
}

// Picks the file with the page's file picker, as a user does.
async function pick(page, path) {
  await page.waitForFunction(() => !document.getElementById('mask').disabled);
  await page.setFile('#mask', path);
}

// The bytes the Save link hands out, read in the page.
async function savedBytes(page) {
  const data = await page.$eval('#save-mask', async (link) => {
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    return Array.from(bytes);
  });
  return Buffer.from(data);
}

const consoleErrors = async (page) =>
  (await readText(page, '#console')).split('\n').filter((line) => line === 'ppm format error').length;

async function clearRun(page) {
  await page.evaluate(() => {
    document.getElementById('status').textContent = '';
    document.getElementById('share').textContent = '';
  });
}

test(`${browserName}: the page makes, repairs and saves masks`, async (t) => {
  const downloads = join(work, `downloads_${browserName}`);
  mkdirSync(downloads);
  const { page, close, savesDownloads } = await openBrowser(browserName, { downloads });
  t.after(close);
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running on the sample mask.', {
    timeout: 30000,
  });
  assert.equal(await page.$eval('#save-mask', (link) => link.hidden), true, 'Save is offered for the sample');

  await t.test("a picture with each set of options gives make_mask.sh's mask", async () => {
    await page.select('select[name="size"]', '64');
    for (const [index, { form }] of optionSets.entries()) {
      await clearRun(page);
      if (index === 0) {
        await pick(page, picture);
      } else {
        await page.select('select[name="way"]', form.way ?? 'auto');
        const keep = await page.$eval('input[name="keep-levels"]', (box) => box.checked);
        if (keep !== Boolean(form['keep-levels'])) {
          await page.click('input[name="keep-levels"]');
        }
      }
      await waitForRun(page);
      assert.deepEqual(await savedBytes(page), fromScript[index], `options ${JSON.stringify(form)}`);
      assert.equal(await page.$eval('#share', (line) => line.dataset.pixels), String(64 * 64));
      assert.equal(await consoleErrors(page), 0);
      const way = form.way ?? 'transparency';
      assert.match(
        await readText(page, '#picture'),
        new RegExp(`^Made a 64 × 64 mask of the picture "picture.png" by its ${way}`),
      );
    }
  });

  await t.test('Save alpha.ppm downloads the bytes as alpha.ppm', async () => {
    assert.equal(await readText(page, '#save-mask'), 'Save alpha.ppm');
    if (!savesDownloads) {
      assert.equal(await page.$eval('#save-mask', (link) => link.download), 'alpha.ppm');
      assert.deepEqual(await savedBytes(page), fromScript.at(-1));
      return;
    }
    await page.click('#save-mask');
    const saved = join(downloads, 'alpha.ppm');
    for (let tries = 0; !existsSync(saved) || readFileSync(saved).length < fromScript.at(-1).length; ++tries) {
      assert.ok(tries < 200, `no ${saved} after the click`);
      await new Promise((done) => setTimeout(done, 50));
    }
    assert.deepEqual(readFileSync(saved), fromScript.at(-1));
  });

  await t.test('keys typed in the options stay with them; Enter on Save alpha.ppm follows it once', async () => {
    const lines = await readText(page, '#console');
    for (const field of ['select[name="way"]', 'select[name="size"]', 'input[name="keep-levels"]']) {
      await page.focus(field);
      await page.pressKey('x');
    }
    assert.equal(await readText(page, '#console'), lines, 'the program took an x typed into the options');
    await page.evaluate(() => {
      window.saveFollowed = 0;
      document.getElementById('save-mask').addEventListener('click', (event) => {
        ++window.saveFollowed;
        event.preventDefault();
      });
    });
    await page.focus('#save-mask');
    await page.pressKey('Enter');
    assert.equal(await page.evaluate(() => window.saveFollowed), 1);
    assert.equal(await readText(page, '#console'), lines, 'the program took the Enter');
  });

  for (const mask of faulty) {
    await t.test(`${mask.file}: the program's lines, the cause, and the clean mask`, async () => {
      await clearRun(page);
      await pick(page, join(work, mask.file));
      await waitForRun(page);
      assert.equal(await consoleErrors(page), mask.errors);
      assert.ok((await readText(page, '#mask-fault')).includes(mask.cause), await readText(page, '#mask-fault'));
      assert.equal(await page.$eval('#mask-maker', (fieldset) => fieldset.disabled), true);
      assert.equal(await page.$eval('#save-mask', (link) => link.hidden), true, 'Save offers a file read with errors');
      assert.match(await readText(page, '#save-note'), /without an error line.*Make a clean mask/);
      await clearRun(page);
      await page.click('#clean-mask');
      await waitForRun(page);
      assert.equal(await consoleErrors(page), 0, await readText(page, '#console'));
      assert.equal(await readText(page, '#mask-fault'), '');
      assert.equal(await page.$eval('#clean-mask', (button) => button.hidden), true);
      assert.equal(await page.$eval('#share', (line) => line.dataset.pixels), String(64));
      assert.deepEqual(await savedBytes(page), mask.clean);
    });
  }
  assert.deepEqual(await page.uncaughtErrors(), [], 'uncaught errors on the page');
});
