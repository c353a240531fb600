// Saves a picture of the browser build's page as a phone lays it out: 390
// CSS pixels wide, touch, twice the pixel density, after the x button was
// pressed twice; from the top down to the key buttons.
// Usage: node phone_screenshot.mjs PAGE_HTML OUTPUT_PNG
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pageFile, output] = process.argv.slice(2);
const { page, close } = await launchBrowser('chromium');
try {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(pathToFileURL(resolve(pageFile)).href, { waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Running on the sample mask.');
  await page.click('button[data-key="x"]');
  await page.click('button[data-key="x"]');
  await new Promise((done) => setTimeout(done, 500));
  const bottom = await page.evaluate(
    () => Math.ceil(document.getElementById('ending').getBoundingClientRect().bottom + scrollY) + 8,
  );
  writeFileSync(
    output,
    await page.screenshot({
      type: 'png',
      captureBeyondViewport: true,
      clip: { x: 0, y: 0, width: 390, height: bottom },
    }),
  );
} finally {
  await close();
}
