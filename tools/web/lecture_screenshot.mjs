// The page as a projector of 1280 x 720 shows it, the panel of GL calls
// beside the picture, the pixel probe's pointer resting on a pixel the alpha
// test cuts, as headless Chromium shows it, for the README and
// docs/browser.md. Usage: node lecture_screenshot.mjs PAGE_HTML PNG
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pagePath, picturePath] = process.argv.slice(2);
const { page, close } = await launchBrowser('chromium', { width: 1280, height: 720 });
try {
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
  const canvas = await page.$eval('#screen canvas', (element) => {
    const box = element.getBoundingClientRect();
    return { left: box.left + element.clientLeft, top: box.top + element.clientTop, scale: element.clientWidth / 512 };
  });
  // A cut pixel on the disc, with texels of different greys: a star's edge.
  const candidates = [];
  for (let y = 200; y < 330; y += 6) {
    for (let x = 150; x < 360; x += 6) {
      candidates.push([x, y]);
    }
  }
  let told = '';
  for (const [x, y] of candidates) {
    await page.mouse.move(canvas.left + (x + 0.5) * canvas.scale, canvas.top + (y + 0.5) * canvas.scale);
    // The readout of the pixel under the pointer, the canvas shown scaled.
    told = await page.waitForFunction(
      (before) => {
        const { x, y } = document.getElementById('pixel-probe').dataset;
        return x !== undefined && `${x},${y}` !== before && `${x},${y}`;
      },
      { timeout: 30000 },
      told,
    );
    told = await told.jsonValue();
    const { verdict, greys } = await page.$eval('#pixel-probe', (element) => ({ ...element.dataset }));
    if (verdict === 'cut' && new Set(greys.split(' ')).size > 2) {
      break;
    }
  }
  await page.screenshot({ path: picturePath });
} finally {
  await close();
}
