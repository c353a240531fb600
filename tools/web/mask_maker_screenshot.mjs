// Saves a picture of the browser build's page as the mask maker: the picture
// given picked, the brightness way at 256 x 256 chosen, the program running
// on the mask, with Save alpha.ppm below; the page from the top down to the
// Save control, in Chromium at 1100 x 900 CSS pixels.
// Usage: node mask_maker_screenshot.mjs PAGE_HTML PICTURE OUTPUT_PNG
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pageFile, picture, output] = process.argv.slice(2);
const { page, close } = await launchBrowser('chromium', { width: 1100, height: 900 });
try {
  await page.goto(pathToFileURL(resolve(pageFile)).href);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running on the sample mask.', {
    timeout: 30000,
  });
  const input = await page.$('#mask');
  await input.uploadFile(resolve(picture));
  await page.waitForFunction(() => !document.getElementById('mask-maker').disabled, { timeout: 30000 });
  await page.select('select[name="way"]', 'brightness');
  await page.waitForFunction(
    () =>
      document.getElementById('picture').textContent.includes('by its brightness') &&
      document.getElementById('share').textContent !== '',
    { timeout: 30000 },
  );
  // The spin stays off; a frame or two for the canvas to settle.
  await new Promise((done) => setTimeout(done, 500));
  const bottom = await page.$eval(
    '#save-mask',
    (link) => Math.ceil(link.getBoundingClientRect().bottom + scrollY) + 12,
  );
  await page.screenshot({
    path: output,
    clip: { x: 0, y: 0, width: 1100, height: bottom },
    captureBeyondViewport: true,
  });
} finally {
  await close();
}
