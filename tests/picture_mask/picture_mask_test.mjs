// The page's picture import (web/picture_mask.js) against tools/make_mask.sh:
// the same pictures, made here with ImageMagick, exiftool and a hand-written
// SVG, go through both; they must take the same way and give the same mask
// within a small tolerance. pictureToMask runs in headless Chromium on a
// generated page opened from disk.
//
// Usage: node picture_mask_test.mjs PROJECT_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../web/browsers.mjs';

const project = process.argv[2];
const work = mkdtempSync(join(tmpdir(), 'picture-mask-test-'));
after(() => rmSync(work, { recursive: true, force: true }));

const icon = '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">' +
  '<circle cx="8" cy="6" r="5"/><rect x="2" y="12" width="12" height="3" fill="#808080"/></svg>';

// Each picture: its file name, its MIME type (as a file picker reports it)
// and the shell commands that make it.
const pictures = [
  // Stored a quarter turn anticlockwise, with orientation 6 to turn it back.
  { file: 'turned.jpg', type: 'image/jpeg',
    make: 'convert -size 200x300 -seed 4 plasma: -fill white -draw "rectangle 20,20 180,90" -rotate -90 turned.jpg' +
      ' && exiftool -q -overwrite_original -n -Orientation=6 turned.jpg' },
  { file: 'lower_half_transparent.png', type: 'image/png',
    make: 'convert -size 64x64 xc:black -alpha set -size 64x32 xc:none -gravity south -compose copy -composite' +
      ' lower_half_transparent.png' },
  { file: 'photo.jpg', type: 'image/jpeg', make: 'convert -size 400x300 -seed 7 plasma: -blur 0x2 photo.jpg' },
  { file: 'dark.jpg', type: 'image/jpeg',
    make: "convert -size 256x256 gradient:'rgb(95,95,95)'-'rgb(15,15,15)' -quality 95 dark.jpg" },
  { file: 'framed.png', type: 'image/png',
    make: 'convert -size 64x64 xc:black -size 64x32 xc:white -gravity north -composite' +
      ' -alpha set -bordercolor none -compose over -border 3 framed.png' },
  { file: 'icon.svg', type: 'image/svg+xml', make: `printf '%s' '${icon}' >icon.svg` },
  { file: 'icon.svgz', type: '', make: `printf '%s' '${icon}' | gzip >icon.svgz` },
  { file: 'circle.gif', type: 'image/gif',
    make: 'convert -size 64x64 xc:none -fill black -draw "circle 32,32 32,8" circle.gif' },
  { file: 'stripes.webp', type: 'image/webp',
    make: 'convert -size 64x64 pattern:vertical -define webp:lossless=true stripes.webp' },
  { file: 'wedge.bmp', type: 'image/bmp',
    make: 'convert -size 64x64 gradient:white-gray40 -rotate 90 -type TrueColor wedge.bmp' },
];

function makeMaskOf(picture) {
  execFileSync('sh', ['-c', picture.make], { cwd: work, stdio: ['ignore', 'ignore', 'inherit'] });
  const output = execFileSync('bash', [join(project, 'tools/make_mask.sh'), picture.file, `${picture.file}.pgm`],
    { cwd: work, encoding: 'utf8' });
  const [, way, why] = output.match(/^make_mask\.sh: (transparency|brightness) \((.*)\)$/m);
  const share = Number(output.match(/^make_mask\.sh: ([\d.]+) % of the mask passes/m)[1]) / 100;
  return { bytes: readFileSync(join(work, `${picture.file}.pgm`)), way, why, share };
}

// The page: picture_mask.js as the page embeds it, the pictures as data, and
// a promise of the results (base64 masks) in window.results.
function harness(entries) {
  const script = readFileSync(join(project, 'web/picture_mask.js'), 'utf8');
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><script>${script}</script></head><body><script>
const entries = ${JSON.stringify(entries)};
window.results = (async () => {
  const results = {};
  for (const entry of entries) {
    const data = Uint8Array.from(atob(entry.data), (c) => c.charCodeAt(0));
    try {
      const mask = await pictureToMask(new Blob([data], { type: entry.type }));
      results[entry.file] = mask === null ? null : {
        way: mask.way, why: mask.why, share: mask.share,
        bytes: btoa(Array.from(mask.bytes, (b) => String.fromCharCode(b)).join('')),
      };
    } catch (error) {
      results[entry.file] = { error: String(error) };
    }
  }
  return results;
})();
</script></body></html>`;
}

// Opens the page from disk in headless Chromium and waits for its results.
async function runInChromium(entries) {
  const harnessPage = join(work, 'harness.html');
  writeFileSync(harnessPage, harness(entries));
  const { page, close } = await launchBrowser('chromium');
  try {
    await page.goto(pathToFileURL(harnessPage).href, { waitUntil: 'load' });
    return await page.evaluate(() => window.results);
  } finally {
    await close();
  }
}

// Mean absolute difference and share of pixels within 16 grey levels.
function compareMasks(a, b) {
  let sum = 0;
  let within = 0;
  for (let i = 0; i < a.length; ++i) {
    const difference = Math.abs(a[i] - b[i]);
    sum += difference;
    within += difference <= 16 ? 1 : 0;
  }
  return { mean: sum / a.length, within: within / a.length };
}

const header = 'P5\n256 256\n255\n';
const fromScript = Object.fromEntries(pictures.map((p) => [p.file, makeMaskOf(p)]));
const entries = pictures.map((p) => ({ file: p.file, type: p.type,
  data: readFileSync(join(work, p.file)).toString('base64') }));
entries.push({ file: 'notes.txt', type: 'text/plain', data: Buffer.from('no picture\n').toString('base64') });
entries.push({ file: 'renamed.png', type: 'image/png', data: Buffer.from('P5\n1 1\n255\n\x80').toString('base64') });
const fromPage = await runInChromium(entries);

for (const picture of pictures) {
  test(`${picture.file}: the page's mask is make_mask.sh's`, () => {
    const script = fromScript[picture.file];
    const page = fromPage[picture.file];
    assert.ok(page && !page.error, `pictureToMask failed: ${JSON.stringify(page)}`);
    const bytes = Buffer.from(page.bytes, 'base64');
    assert.equal(bytes.subarray(0, header.length).toString('latin1'), header);
    assert.equal(bytes.length, header.length + 256 * 256);
    assert.equal(page.way, script.way, `page: ${page.why}; make_mask.sh: ${script.why}`);
    // The same reason for the way, but for a figure or two. (What is done to
    // the levels may differ where the picture's greys reach 0 or 255 in one
    // and stop a level short in the other.)
    const reason = (why) => why.split(';')[0].replace(/[\d.]+/g, '#');
    assert.equal(reason(page.why), reason(script.why));
    const { mean, within } = compareMasks(bytes.subarray(header.length), script.bytes.subarray(header.length));
    assert.ok(mean <= 3, `mean difference ${mean.toFixed(2)} grey levels`);
    assert.ok(within >= 0.99, `${(100 * within).toFixed(2)} % of pixels within 16 levels`);
    assert.ok(Math.abs(page.share - script.share) <= 0.02, `share ${page.share} against ${script.share}`);
  });
}

test('what the browser cannot decode as a picture gives null', () => {
  assert.equal(fromPage['notes.txt'], null);
  assert.equal(fromPage['renamed.png'], null);
});
