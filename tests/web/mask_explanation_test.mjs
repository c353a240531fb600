// The page's explanation of a mask file is check_mask's, word for word: every
// file of tests/fuzz/seeds and a few hostile ones (an octal width, which the
// program reads and so no fault; a width of 20 digits; 100000 × 100000 with a
// few bytes) go to check_mask, built with the page's words for the way to
// remake a mask, and to the page in the browser named, opened from
// disk: all through the page's mask library (web/mask_library.js, bundled here
// as the page bundles it, on the page's own WebAssembly), and some picked with
// the file picker, whose fault line must then read so. Nothing on the page
// throws.
//
// Usage: node mask_explanation_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY CHECK_MASK SEEDS_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { buildSync } from 'esbuild';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';

const {
  browserName,
  pageUrl,
  more: [checkMask, seeds],
} = pageTestArguments('mask_explanation_test.mjs', ['CHECK_MASK', 'SEEDS_DIRECTORY']);
const work = mkdtempSync(join(tmpdir(), 'mask-explanation-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

const hostile = {
  'octal_width_8.pgm': 'P5\n010 1\n255\nABCDEFGH',
  'width_of_20_digits.pgm': 'P5\n12345678901234567890 1\n255\nAB',
  'hundred_thousand_square.pgm': 'P5 100000 100000 255\nABCD',
  'comment_by_gimp.pgm': 'P5\n# Created by GIMP version 2.10.34 PNM plug-in\n4 4\n255\nABCDEFGHIJKLMNOP',
  'plain_text.pgm': 'P2\n2 2\n255\n1 2 3 4\n',
  'empty.pgm': '',
};
const files = [
  ...readdirSync(seeds).map((name) => ({ name, path: join(seeds, name) })),
  ...Object.entries(hostile).map(([name, content]) => {
    const path = join(work, name);
    writeFileSync(path, content, 'latin1');
    return { name, path };
  }),
];
// The page's mask library as a script of its own, for the page: maskLibrary
// lives inside the page's bundle.
const libraryScript = buildSync({
  entryPoints: [join(dirname(fileURLToPath(import.meta.url)), '../../web/mask_library.js')],
  bundle: true,
  format: 'iife',
  globalName: 'pageMaskLibrary',
  write: false,
}).outputFiles[0].text;
// Picked with the file picker as well: the hostile ones and a seed.
const picked = [...Object.keys(hostile).filter((name) => name !== 'empty.pgm'), 'maxval_65535.pgm'];

// check_mask's explanation: its lines on the failed checks, each named by the
// check.
const checkNames = /^(magic number, (first|second) character|width|height|maxval|pixel section): /;
function checkMaskSays(path) {
  let output;
  try {
    output = execFileSync(checkMask, [path], { encoding: 'latin1' });
  } catch (error) {
    output = error.stdout;
  }
  return output.split('\n').filter((line) => checkNames.test(line));
}
for (const file of files) {
  file.expected = checkMaskSays(file.path);
  file.bytes = Array.from(readFileSync(file.path));
}

test('the octal width is no fault for check_mask, the hostile sizes are', () => {
  assert.deepEqual(files.find((file) => file.name === 'octal_width_8.pgm').expected, []);
  for (const name of ['width_of_20_digits.pgm', 'hundred_thousand_square.pgm']) {
    assert.ok(files.find((file) => file.name === name).expected.some((line) => line.startsWith('pixel section: ')));
  }
});

test(`${browserName}: the page explains each file as check_mask does`, async (t) => {
  const { page, close } = await openBrowser(browserName);
  t.after(close);
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running on the sample mask.', {
    timeout: 30000,
  });

  await page.addScript(`${libraryScript}\nwindow.pageMaskLibrary = pageMaskLibrary;`);
  const explained = await page.evaluate(
    async (all) => {
      const library = await window.pageMaskLibrary.maskLibrary();
      return all.map(({ bytes }) => library.explanation(Uint8Array.from(bytes)));
    },
    files.map(({ bytes }) => ({ bytes })),
  );
  files.forEach((file, index) => assert.deepEqual(explained[index], file.expected, file.name));

  for (const name of picked) {
    const file = files.find((entry) => entry.name === name);
    await page.evaluate(() => {
      document.getElementById('status').textContent = '';
    });
    await page.waitForFunction(() => !document.getElementById('mask').disabled);
    await page.setFile('#mask', file.path);
    await page.waitForFunction(`document.getElementById('status').textContent.includes(${JSON.stringify(name)})`, {
      timeout: 30000,
    });
    const shown = await page.$eval('#mask-fault', (line) => line.textContent);
    const expected =
      file.expected.length === 0 ? '' : ['Why the program says "ppm format error":', ...file.expected].join('\n');
    assert.equal(shown, expected, name);
  }
  assert.deepEqual(await page.uncaughtErrors(), []);
});
