// Saves a picture of the browser build's page as a phone lays it out: 390
// CSS pixels wide, touch, twice the pixel density, after the x button was
// pressed twice; from the top down to the plot's share line.
// Usage: node phone_screenshot.mjs PAGE_HTML OUTPUT_PNG
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchChromium } from '../../tests/web/devtools.mjs';

const [pageFile, output] = process.argv.slice(2);
const browser = await launchChromium();
try {
  const page = browser.session;
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const loaded = page.nextEvent('Page.loadEventFired');
  await page.send('Page.navigate', { url: pathToFileURL(resolve(pageFile)).href });
  await loaded;
  for (let tries = 0; await page.evaluate("document.getElementById('status').textContent") !== 'Running on the sample mask.'; ++tries) {
    if (tries > 300) {
      throw new Error('the program did not start');
    }
    await new Promise((done) => setTimeout(done, 50));
  }
  await page.evaluate("document.querySelector('#keys button[data-key=\"x\"]').click(); document.querySelector('#keys button[data-key=\"x\"]').click()");
  await new Promise((done) => setTimeout(done, 500));
  const bottom = await page.evaluate("Math.ceil(document.getElementById('share').getBoundingClientRect().bottom + scrollY) + 8");
  const { data } = await page.send('Page.captureScreenshot', {
    format: 'png', captureBeyondViewport: true, clip: { x: 0, y: 0, width: 390, height: bottom, scale: 1 },
  });
  writeFileSync(output, Buffer.from(data, 'base64'));
} finally {
  await browser.close();
}
