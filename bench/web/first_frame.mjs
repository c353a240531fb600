// The browser page's size and its time from navigation to the first frame,
// opened from disk, against the minimal GLUT program built the same way,
// measured alternately in the same browser: headless Chromium, Firefox ESR and
// WebKitGTK (web/automation/browsers.mjs starts all three). Prints the medians
// and the ratio for each, and Chromium's main-thread time. Usage:
// node first_frame.mjs PAGE_HTML MINIMAL_HTML [RUNS] [BROWSER...]
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { browserNames, launchBrowser, openBrowser } from '../../web/automation/browsers.mjs';
import { firstFrameProbe } from './first_frame_probe.mjs';

const [pagePath, minimalPath, runsArgument, ...chosenBrowsers] = process.argv.slice(2);
const runs = Number(runsArgument ?? 15);
const browsers = chosenBrowsers.length ? chosenBrowsers : browserNames;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Chromium through the DevTools protocol: navigations that wait for nothing,
// and the page's main-thread time as CPU time, which other work on the
// machine does not stretch as it stretches the time on the clock.
async function chromiumNavigator(page) {
  const devTools = await page.createCDPSession();
  await devTools.send('Page.enable');
  await devTools.send('Performance.enable', { timeDomain: 'threadTicks' });
  await devTools.send('Page.addScriptToEvaluateOnNewDocument', { source: firstFrameProbe });
  const loaded = () => new Promise((done) => devTools.once('Page.loadEventFired', done));
  return {
    async blank() {
      const blank = loaded();
      await devTools.send('Page.navigate', { url: 'about:blank' });
      await blank;
    },
    open: (path) => devTools.send('Page.navigate', { url: pathToFileURL(path).href }),
    firstFrame: async () =>
      (await devTools.send('Runtime.evaluate', { expression: 'window.firstFrame', returnByValue: true })).result.value,
    async busy() {
      const { metrics } = await devTools.send('Performance.getMetrics');
      return 1000 * metrics.find((metric) => metric.name === 'TaskDuration').value;
    },
  };
}

// Firefox through WebDriver BiDi, which has no main-thread time to give.
async function firefoxNavigator(page) {
  await page.evaluateOnNewDocument(firstFrameProbe);
  return {
    blank: () => page.goto('about:blank'),
    open: (path) => page.goto(pathToFileURL(path).href, { waitUntil: 'load' }),
    firstFrame: () => page.evaluate(() => window.firstFrame),
    busy: async () => null,
  };
}

// WebKit through WebDriver, which cannot run a script before the page's own:
// copies of the pages with the probe as their first script, in a folder of
// their own, and no main-thread time to give.
async function webKitNavigator(page) {
  const folder = mkdtempSync(join(tmpdir(), 'first-frame-'));
  const copies = new Map();
  const copyOf = (path) => {
    if (!copies.has(path)) {
      const copy = join(folder, `${copies.size}-${basename(path)}`);
      const html = readFileSync(path, 'utf8');
      const head = html.match(/<head[^>]*>/i);
      const at = head ? head.index + head[0].length : 0;
      writeFileSync(copy, `${html.slice(0, at)}<script>${firstFrameProbe}</script>${html.slice(at)}`);
      copies.set(path, copy);
    }
    return copies.get(path);
  };
  return {
    blank: () => page.goto('about:blank'),
    open: (path) => page.goto(pathToFileURL(copyOf(path)).href),
    firstFrame: () => page.evaluate(() => window.firstFrame),
    busy: async () => null,
    clear: () => rmSync(folder, { recursive: true, force: true }),
  };
}

async function measure(browserName) {
  const { page, close } = browserName === 'webkit' ? await openBrowser('webkit') : await launchBrowser(browserName);
  const navigators = { chromium: chromiumNavigator, firefox: firefoxNavigator, webkit: webKitNavigator };
  let navigator = null;
  try {
    navigator = await navigators[browserName](page);
    const timeToFirstFrame = async (path) => {
      // From a blank page whose predecessor has had time to go, so that no
      // run pays for tearing down the one before.
      await navigator.blank();
      await sleep(300);
      await navigator.open(resolve(path));
      for (let tries = 0; tries < 600; ++tries) {
        const value = await navigator.firstFrame();
        if (typeof value === 'number') {
          return { clock: value, busy: await navigator.busy() };
        }
        await sleep(10);
      }
      throw new Error(`${path}: no frame within 6 s in ${browserName}`);
    };
    const pages = { page: pagePath, minimal: minimalPath };
    const times = { page: [], minimal: [] };
    // One of each first, unmeasured, so that neither pays for the browser's start.
    await timeToFirstFrame(pagePath);
    await timeToFirstFrame(minimalPath);
    for (let run = 0; run < runs; ++run) {
      for (const name of run % 2 ? ['minimal', 'page'] : ['page', 'minimal']) {
        times[name].push(await timeToFirstFrame(pages[name]));
      }
    }
    return times;
  } finally {
    navigator?.clear?.();
    await close();
  }
}

const kilobytes = (path) => (statSync(path).size / 1024).toFixed(0);
console.log(
  `size: page ${kilobytes(pagePath)} KB, minimal GLUT program ${kilobytes(minimalPath)} KB (goal: page < 600 KB)`,
);
for (const browserName of browsers) {
  let times;
  try {
    times = await measure(browserName);
  } catch (error) {
    // WebKitGTK's driver is the one engine a machine may lack
    // (webkit2gtk-driver); the others are the tests' own.
    if (browserName !== 'webkit') {
      throw error;
    }
    console.log(`webkit: not measured: ${error.message}`);
    continue;
  }
  const pageTime = median(times.page.map((time) => time.clock));
  const minimalTime = median(times.minimal.map((time) => time.clock));
  const goal = browserName === 'chromium' ? 'goal: <= 1.3' : 'reported';
  console.log(
    `${browserName}: navigation to first frame, median of ${runs}: page ${pageTime.toFixed(1)} ms, ` +
      `minimal GLUT program ${minimalTime.toFixed(1)} ms, ratio ${(pageTime / minimalTime).toFixed(2)} (${goal})`,
  );
  if (times.page[0].busy !== null) {
    const pageBusy = median(times.page.map((time) => time.busy));
    const minimalBusy = median(times.minimal.map((time) => time.busy));
    console.log(
      `${browserName}: main-thread time by then, median: page ${pageBusy.toFixed(1)} ms, ` +
        `minimal GLUT program ${minimalBusy.toFixed(1)} ms, ratio ${(pageBusy / minimalBusy).toFixed(2)}`,
    );
  }
}
