// The page's panel of GL calls after one press of x, as headless Chromium
// shows it, for the README. Usage: node panel_screenshot.mjs PAGE_HTML PNG
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pagePath, picturePath] = process.argv.slice(2);
const { page, close } = await launchBrowser('chromium', { width: 1100, height: 1400 });
try {
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
  await page.keyboard.press('x');
  const panel = await page.$('#gl-calls');
  await panel.screenshot({ path: picturePath });
} finally {
  await close();
}
