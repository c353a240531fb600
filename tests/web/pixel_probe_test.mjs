// The page's pixel probe in Chromium, Firefox ESR or WebKitGTK: the pointer
// moved over a grid of the canvas's pixels, each verdict against the canvas
// itself (background-coloured with the alpha test off: background;
// disc-coloured with it off but not on: cut; disc-coloured with it on:
// drawn), away from edges and from alphas close to the threshold; the greys
// against the mask file's at the texels named; the arrow keys; the spin
// under a resting pointer.
//
// Usage: node pixel_probe_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { describe, it, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';
import { waitFor } from './waiting.mjs';

const { browserName: name, pageUrl } = pageTestArguments('pixel_probe_test.mjs');

// The sample mask the page runs on: its grey values, row 0 the file's first.
const sample = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../sample/alpha.ppm'));
const [header, maskWidth, maskHeight] = sample.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
const maskGrey = (column, row) => sample[header.length + row * Number(maskWidth) + column];
assert.equal(sample.length, header.length + maskWidth * maskHeight);

const readout = (page) => page.$eval('#pixel-probe', (element) => ({ ...element.dataset, text: element.textContent }));

describe(`the pixel probe in ${name}`, () => {
  let browser;
  let page;

  // The pixel (x, y) of the canvas under the pointer, and the probe's
  // readout once it tells of that pixel. At whole CSS pixels, as Firefox and
  // WebKit put the pointer.
  async function probe(x, y) {
    // WebKit's screenshots scroll the canvas to the viewport's corner.
    const at = await canvasOrigin();
    await page.movePointer(Math.floor(at.x + x + 0.5), Math.floor(at.y + y + 0.5));
    return waitFor(`the readout of (${x}, ${y})`, async () => {
      const seen = await readout(page);
      return seen.x === String(x) && seen.y === String(y) ? seen : null;
    });
  }

  // The canvas's top left corner in the viewport, and its shown width.
  const canvasOrigin = () =>
    page.$eval('#screen canvas', (canvas) => {
      const box = canvas.getBoundingClientRect();
      return { x: box.left + canvas.clientLeft, y: box.top + canvas.clientTop, shown: canvas.clientWidth };
    });

  // The canvas as shown, once two shots in a row agree.
  async function stillShot() {
    let last = null;
    const deadline = Date.now() + 60000;
    for (;;) {
      assert.ok(Date.now() < deadline, 'the picture held still');
      const { x, y } = await page.evaluate(() => {
        const canvas = document.querySelector('#screen canvas');
        const box = canvas.getBoundingClientRect();
        return { x: box.left + canvas.clientLeft + scrollX, y: box.top + canvas.clientTop + scrollY };
      });
      const shot = await page.screenshot({ x, y, width: 512, height: 512 });
      const same =
        last !== null &&
        [...Array(64)].every((_, i) => `${shot.at(i * 8, i * 8)}` === `${last.at(i * 8, i * 8)}`) &&
        [...Array(64)].every((_, i) => `${shot.at(511 - i * 8, i * 8)}` === `${last.at(511 - i * 8, i * 8)}`);
      if (same) {
        return shot;
      }
      last = shot;
    }
  }

  before(async () => {
    browser = await openBrowser(name, { width: 800, height: 1000 });
    page = browser.page;
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'), {
      timeout: 60000,
    });
    // Shown at its own size, a CSS pixel a canvas pixel.
    assert.equal((await canvasOrigin()).shown, 512);
  });

  after(async () => {
    const errors = await page?.uncaughtErrors();
    await browser?.close();
    assert.deepEqual(errors ?? [], [], 'uncaught errors on the page');
  });

  it('tells each pixel of a grid as the canvas shows it, the greys as the mask file has them', async () => {
    const before = await probe(256, 256);
    assert.equal(before.threshold, '0.5');
    await page.pressKey('a');
    const off = await stillShot();
    await page.pressKey('a');
    const on = await stillShot();
    const isBackground = (shot, x, y) => shot.at(x, y).every((value) => Math.abs(value - 230) <= 3);
    const kind = (x, y) => (isBackground(off, x, y) ? 'background' : isBackground(on, x, y) ? 'cut' : 'drawn');
    // Away from edges: the pixels around it of the same kind.
    const awayFromEdges = (x, y) => {
      for (let dy = -3; dy <= 3; ++dy) {
        for (let dx = -3; dx <= 3; ++dx) {
          if (kind(x + dx, y + dy) !== kind(x, y)) {
            return false;
          }
        }
      }
      return true;
    };
    // Up to a dozen pixels of each kind, spread over the canvas: of a fine
    // grid, those away from edges, every so many of each kind.
    const grid = { background: [], drawn: [], cut: [] };
    for (let y = 8; y < 504; y += 8) {
      for (let x = 8; x < 504; x += 8) {
        if (awayFromEdges(x, y)) {
          grid[kind(x, y)].push([x, y]);
        }
      }
    }
    const chosen = Object.values(grid).flatMap((pixels) =>
      pixels.filter((_, i) => i % Math.ceil(pixels.length / 12) === 0),
    );
    const told = { background: 0, drawn: 0, cut: 0 };
    const wrong = [];
    for (const [x, y] of chosen) {
      const seen = await probe(x, y);
      if (seen.verdict !== 'background' && Math.abs(seen.alpha - seen.threshold) < 0.02) {
        continue;
      }
      const expected = kind(x, y);
      ++told[expected];
      if (seen.verdict !== expected) {
        wrong.push(`(${x}, ${y}): ${seen.verdict} where the canvas shows ${expected}: ${seen.text}`);
      }
      if (seen.verdict === 'background') {
        continue;
      }
      const texels = seen.texels.split(' ').map((texel) => texel.split(',').map(Number));
      const greys = seen.greys.split(' ').map(Number);
      assert.deepEqual(
        greys,
        texels.map(([column, row]) => maskGrey(column, row)),
        `(${x}, ${y}): the greys of the texels ${seen.texels}`,
      );
      const alpha = Number(seen.alpha) * 255;
      assert.ok(
        alpha >= Math.min(...greys) - 1e-3 && alpha <= Math.max(...greys) + 1e-3,
        `(${x}, ${y}): alpha ${seen.alpha} among the greys ${seen.greys}`,
      );
    }
    assert.deepEqual(wrong, []);
    for (const [verdict, count] of Object.entries(told)) {
      assert.ok(count >= 8, `only ${count} pixels told ${verdict}: ${JSON.stringify(told)}`);
    }
  });

  it('says drawn with the alpha test off, whatever the alpha', async () => {
    const cut = await probe(256, 256);
    await page.pressKey('a');
    const off = await waitFor('the readout with the test off', async () => {
      const seen = await readout(page);
      return seen.verdict === 'drawn' ? seen : null;
    });
    assert.equal(off.alpha, cut.alpha);
    await page.pressKey('a');
  });

  it('moves the pixel with the arrow keys on the canvas, reached by Tab, ten with Shift', async () => {
    await probe(200, 300);
    // Reached from the keyboard: Shift+Tab from the first key button.
    await page.focus('button[data-key="x"]');
    await page.keyDown('Shift');
    await page.pressKey('Tab');
    await page.keyUp('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'CANVAS');
    await page.pressKey('ArrowRight');
    await waitFor('one pixel to the right', async () => (await readout(page)).x === '201');
    await page.pressKey('ArrowUp');
    await waitFor('one pixel up', async () => (await readout(page)).y === '299');
    await page.keyDown('Shift');
    await page.pressKey('ArrowLeft');
    await page.keyUp('Shift');
    await waitFor('ten pixels to the left', async () => (await readout(page)).x === '191');
    // The keys stayed with the probe: the program saw none.
    assert.equal((await readout(page)).threshold, '0.5');
  });

  // At threshold 0 a grey of 0 passes only just: the probe reads the pixel,
  // which must be the one on the canvas.
  it('reads a close call from the canvas, the pixel under the pointer', async () => {
    for (let i = 0; i < 20; ++i) {
      await page.pressKey('y');
    }
    await waitFor('threshold 0', async () => (await readout(page)).threshold === '0');
    const shot = await stillShot();
    let seen = null;
    for (const [x, y] of [
      [150, 300],
      [330, 330],
      [200, 230],
      [300, 200],
      [256, 330],
    ]) {
      seen = await probe(x, y);
      if (seen.greys === '0 0 0 0') {
        break;
      }
    }
    assert.equal(seen.greys, '0 0 0 0', 'a pixel on the disc where the mask is 0');
    assert.equal(seen.verdict, 'drawn');
    const read = seen.canvasPixel.split(',').map(Number);
    const shown = shot.at(Number(seen.x), Number(seen.y));
    assert.ok(
      read.every((value, i) => Math.abs(value - shown[i]) <= 2),
      `the pixel read ${read} where the canvas shows ${shown}`,
    );
  });

  it('follows the spin under a resting pointer', async () => {
    const resting = await probe(300, 260);
    await page.pressKey(' ');
    const spun = await waitFor('the disc to turn under the pointer', async () => {
      const seen = await readout(page);
      return seen.s !== resting.s && seen.t !== resting.t ? seen : null;
    });
    await page.pressKey(' ');
    assert.equal(spun.x, '300');
    assert.equal(spun.y, '260');
  });

  // The page's WebGL clamps a mask whose sides are not powers of two at its
  // edges, where desktop GL repeats it; the readout says so, and its texels
  // lie in the mask.
  it('follows the clamp of a mask of 100 × 60', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'pixel-probe-'));
    try {
      const greys = Buffer.alloc(100 * 60);
      greys.forEach((_, i) => {
        greys[i] = (i % 100) + (Math.floor(i / 100) % 7);
      });
      const mask = join(folder, 'odd_sizes.pgm');
      writeFileSync(mask, Buffer.concat([Buffer.from('P5\n100 60\n255\n'), greys]));
      await page.setFile('#mask', mask);
      await page.waitForFunction(() => document.getElementById('status').textContent.includes('odd_sizes.pgm'), {
        timeout: 60000,
      });
      const seen = await probe(255, 256);
      assert.match(seen.text, /GL_CLAMP_TO_EDGE/);
      for (const [k, texel] of seen.texels.split(' ').entries()) {
        const [column, row] = texel.split(',').map(Number);
        assert.ok(column >= 0 && column < 100 && row >= 0 && row < 60, `texel ${texel} in the mask`);
        assert.equal(Number(seen.greys.split(' ')[k]), greys[row * 100 + column], `the grey of ${texel}`);
      }
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
