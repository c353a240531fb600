// The page's picture import (web/picture_mask.js) against tools/make_mask.sh:
// a table of pictures (made here with ImageMagick, exiftool and a
// hand-written SVG) × make_mask.sh's options goes through both. They must
// take the same way for the same reason and give the same mask: byte for byte
// where neither scales the picture (a lossless picture already at the mask's
// size), within a grey level where both scale a lossless picture by
// ImageMagick's filter, and within a small tolerance where the browser's own
// JPEG decoder or SVG renderer is at work. pictureToMask runs in the named
// browser on a generated page opened from disk.
//
// Usage: node picture_mask_test.mjs chromium|firefox|webkit PROJECT_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { buildSync } from 'esbuild';

import { openBrowser } from '../../web/automation/browsers.mjs';

const [browserName, project] = process.argv.slice(2);
const checkMask = process.env.CHECK_MASK ?? join(project, 'build/check_mask');
const work = mkdtempSync(join(tmpdir(), 'picture-mask-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

const icon =
  '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">' +
  '<circle cx="8" cy="6" r="5"/><rect x="2" y="12" width="12" height="3" fill="#808080"/></svg>';

// A PNG without ImageMagick's gamma and chromaticity chunks, which browsers
// apply and ImageMagick does not.
const plainPng = '-define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,date,time';

// Each picture: its file name, its MIME type (as a file picker reports it),
// the shell commands that make it, and its side when the browser decodes it
// exactly as ImageMagick does (8-bit, lossless).
const pictures = [
  // Stored a quarter turn anticlockwise, with orientation 6 to turn it back.
  {
    file: 'turned.jpg',
    type: 'image/jpeg',
    make:
      'convert -size 200x300 -seed 4 plasma: -fill white -draw "rectangle 20,20 180,90" -rotate -90 turned.jpg' +
      ' && exiftool -q -overwrite_original -n -Orientation=6 turned.jpg',
  },
  {
    file: 'lower_half_transparent.png',
    type: 'image/png',
    side: 64,
    make: `lower_half_transparent ${plainPng} lower_half_transparent.png`,
  },
  { file: 'photo.jpg', type: 'image/jpeg', make: 'convert -size 400x300 -seed 7 plasma: -blur 0x2 photo.jpg' },
  {
    file: 'dark.png',
    type: 'image/png',
    side: 64,
    make: `convert -size 64x64 gradient:'rgb(95,95,95)'-'rgb(15,15,15)' -depth 8 ${plainPng} PNG24:dark.png`,
  },
  {
    file: 'framed.png',
    type: 'image/png',
    side: 64,
    make:
      'convert -size 58x58 xc:black -size 58x29 xc:white -gravity north -composite' +
      ` -alpha set -bordercolor none -compose over -border 3 ${plainPng} PNG32:framed.png`,
  },
  // The same, larger, with ImageMagick's gamma chunk, which the page leaves
  // unapplied as ImageMagick does.
  {
    file: 'framed_gamma.png',
    type: 'image/png',
    side: 70,
    make:
      'convert -size 64x64 xc:black -size 64x32 xc:white -gravity north -composite' +
      ' -alpha set -bordercolor none -compose over -border 3 PNG32:framed_gamma.png',
  },
  { file: 'icon.svg', type: 'image/svg+xml', make: `printf '%s' '${icon}' >icon.svg` },
  { file: 'icon.svgz', type: '', make: `printf '%s' '${icon}' | gzip >icon.svgz` },
  {
    file: 'circle.gif',
    type: 'image/gif',
    side: 64,
    make: 'convert -size 64x64 xc:none -fill black -draw "circle 32,32 32,8" circle.gif',
  },
  {
    file: 'stripes.webp',
    type: 'image/webp',
    side: 64,
    make: 'convert -size 64x64 pattern:vertical -define webp:lossless=true stripes.webp',
  },
  {
    file: 'wedge.bmp',
    type: 'image/bmp',
    side: 64,
    make: 'convert -size 64x64 gradient:white-gray40 -rotate 90 -type TrueColor wedge.bmp',
  },
  {
    file: 'colours.png',
    type: 'image/png',
    side: 64,
    make: `convert -size 64x64 -seed 3 plasma: -depth 8 ${plainPng} PNG24:colours.png`,
  },
];

// Each set of options: the page's form values and make_mask.sh's flags.
const optionSets = [
  { name: 'defaults', page: {}, flags: [] },
  { name: 'size 64', page: { size: 64 }, flags: ['-s', '64'] },
  { name: 'transparency, size 64', page: { size: 64, way: 'transparency' }, flags: ['-s', '64', '--alpha'] },
  {
    name: 'brightness, levels kept, size 64',
    page: { size: 64, way: 'brightness', keepLevels: true },
    flags: ['-s', '64', '--brightness', '--keep-levels'],
  },
  { name: 'brightness, size 128', page: { size: 128, way: 'brightness' }, flags: ['-s', '128', '--brightness'] },
  { name: 'levels kept, size 512', page: { size: 512, keepLevels: true }, flags: ['-s', '512', '--keep-levels'] },
];

const cases = pictures.flatMap((picture) =>
  optionSets.map((options) => ({
    picture,
    options,
    key: `${picture.file}, ${options.name}`,
    exact: picture.side === (options.page.size ?? 256),
    lossless: picture.side !== undefined,
  })),
);

// The shared test pictures' commands come from tests/support/test_pictures.sh.
function makePicture(picture) {
  execFileSync('bash', ['-c', `source "$0" && ${picture.make}`, join(project, 'tests/support/test_pictures.sh')], {
    cwd: work,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

function makeMaskOf({ picture, options }, index) {
  const mask = `mask_${index}.pgm`;
  const output = execFileSync('bash', [join(project, 'tools/make_mask.sh'), ...options.flags, picture.file, mask], {
    cwd: work,
    encoding: 'utf8',
  });
  const [, way, why] = output.match(/^make_mask\.sh: (transparency|brightness) \((.*)\)$/m);
  const share = Number(output.match(/^make_mask\.sh: ([\d.]+) % of the mask passes/m)[1]);
  return { bytes: readFileSync(join(work, mask)), way, why, share };
}

// The page's words with their shares written, "<COUNT of TOTAL>" in the
// harness, and the share in per cent of the page's mask, both by check_mask.
function writtenShares(why) {
  return why.replace(/<(\d+) of (\d+)>/g, (_, count, total) =>
    execFileSync(checkMask, ['--percent', count, total], { encoding: 'utf8' }).trim(),
  );
}
function shareOf(bytes) {
  const file = join(work, 'page_mask.pgm');
  writeFileSync(file, bytes);
  return Number(execFileSync(checkMask, ['--share', file], { encoding: 'utf8' }));
}

// The page: picture_mask.js as the page bundles it, the pictures as data, and
// a promise of the results (base64 masks) in window.results.
function harness(files, runs) {
  // Bundled as the page bundles it, by esbuild; the page's script below runs
  // after it, modules running in their order.
  const script = buildSync({
    entryPoints: [join(project, 'web/picture_mask.js')],
    bundle: true,
    format: 'esm',
    write: false,
  }).outputFiles[0].text;
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><script type="module">${script}
window.pictureToMask = pictureToMask;
window.whyText = whyText;</script></head><body><script type="module">
const files = ${JSON.stringify(files)};
const runs = ${JSON.stringify(runs)};
window.results = (async () => {
  const results = {};
  for (const run of runs) {
    const file = files[run.file];
    const data = Uint8Array.from(atob(file.data), (c) => c.charCodeAt(0));
    try {
      const mask = await pictureToMask(new Blob([data], { type: file.type }),
        { ...run.options, percentText: (count, total) => '<' + count + ' of ' + total + '>' });
      results[run.key] = mask === null ? null : {
        way: mask.way, why: whyText(mask.why),
        bytes: btoa(Array.from(mask.bytes, (b) => String.fromCharCode(b)).join('')),
      };
    } catch (error) {
      results[run.key] = { error: String(error) };
    }
  }
  return results;
})();
</script></body></html>`;
}

async function runInBrowser(name, files, runs) {
  const page = join(work, `harness_${name}.html`);
  writeFileSync(page, harness(files, runs));
  const browser = await openBrowser(name);
  try {
    await browser.page.goto(pathToFileURL(page).href);
    return await browser.page.evaluate(() => window.results);
  } finally {
    await browser.close();
  }
}

// Mean absolute difference, share of pixels within 16 grey levels, the
// largest difference and the first pixel that differs.
function compareMasks(a, b) {
  let sum = 0;
  let within = 0;
  let largest = 0;
  let first = -1;
  for (let i = 0; i < a.length; ++i) {
    const difference = Math.abs(a[i] - b[i]);
    sum += difference;
    largest = Math.max(largest, difference);
    within += difference <= 16 ? 1 : 0;
    if (difference !== 0 && first < 0) {
      first = i;
    }
  }
  return { mean: sum / a.length, within: within / a.length, largest, first };
}

pictures.forEach(makePicture);
const fromScript = new Map(cases.map((entry, index) => [entry.key, makeMaskOf(entry, index)]));
const files = Object.fromEntries(
  pictures.map((p) => [p.file, { type: p.type, data: readFileSync(join(work, p.file)).toString('base64') }]),
);
files['notes.txt'] = { type: 'text/plain', data: Buffer.from('no picture\n').toString('base64') };
files['renamed.png'] = { type: 'image/png', data: Buffer.from('P5\n1 1\n255\n\x80').toString('base64') };
const runs = [
  ...cases.map(({ picture, options, key }) => ({ key, file: picture.file, options: options.page })),
  { key: 'notes.txt', file: 'notes.txt' },
  { key: 'renamed.png', file: 'renamed.png' },
];

// All results first: the tests' clean-up runs as soon as the tests
// registered so far are done.
const fromPage = await runInBrowser(browserName, files, runs);
for (const entry of cases) {
  test(`${browserName}: ${entry.key}: the page's mask is make_mask.sh's`, () => {
    const script = fromScript.get(entry.key);
    const page = fromPage[entry.key];
    assert.ok(page && !page.error, `pictureToMask failed: ${JSON.stringify(page)}`);
    page.why = writtenShares(page.why);
    const bytes = Buffer.from(page.bytes, 'base64');
    const size = entry.options.page.size ?? 256;
    const header = `P5\n${size} ${size}\n255\n`;
    assert.equal(bytes.subarray(0, header.length).toString('latin1'), header);
    assert.equal(bytes.length, header.length + size * size);
    assert.equal(page.way, script.way, `page: ${page.why}; make_mask.sh: ${script.why}`);
    // The same reason for the way, but for a figure or two; a way chosen
    // by hand is named by the page's control, not by make_mask.sh's flag.
    const reason = (why) =>
      why
        .split(';')[0]
        .replace(/[\d.]+/g, '#')
        .replace(/^chosen .*/, 'chosen');
    assert.equal(reason(page.why), reason(script.why));
    if (entry.exact) {
      assert.equal(page.why, script.why.replace(/^chosen with --(alpha|brightness)/, 'chosen by hand'));
      const { first } = compareMasks(bytes, script.bytes);
      assert.ok(
        bytes.equals(script.bytes),
        `byte ${first}: ${bytes[first]} on the page, ${script.bytes[first]} from make_mask.sh`,
      );
      return;
    }
    const { mean, within, largest } = compareMasks(bytes.subarray(header.length), script.bytes.subarray(header.length));
    if (entry.lossless) {
      // The same filter on the same pixels; the page rounds the scaled
      // colours to bytes before it takes their brightness.
      assert.ok(largest <= 1, `a grey ${largest} levels from make_mask.sh's`);
      return;
    }
    // What is done to the levels may differ where the picture's greys
    // reach 0 or 255 in one and stop a level short in the other; a hard
    // edge may fall a row apart in the two renderers, which is 1.6 % of a
    // 64 x 64 mask.
    assert.ok(mean <= 4, `mean difference ${mean.toFixed(2)} grey levels`);
    assert.ok(within >= 0.96, `${(100 * within).toFixed(2)} % of pixels within 16 levels`);
    const share = shareOf(bytes);
    assert.ok(Math.abs(share - script.share) <= 2, `share ${share} % against ${script.share} %`);
  });
}

test(`${browserName}: what the browser cannot decode as a picture gives null`, () => {
  assert.equal(fromPage['notes.txt'], null);
  assert.equal(fromPage['renamed.png'], null);
});
