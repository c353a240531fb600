// The browser page's size and its time from navigation to the first frame in
// headless Chromium, opened from disk, against the minimal GLUT program built
// the same way, measured alternately in the same run; prints the medians and
// the ratio. Usage: node first_frame.mjs PAGE_HTML MINIMAL_HTML [RUNS]
import { statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pagePath, minimalPath, runsArgument] = process.argv.slice(2);
const runs = Number(runsArgument ?? 15);

// Before any of the page's scripts: the time of the first WebGL clear, and of
// the next animation frame after it, when that frame has been handed over for
// display.
const firstFrameProbe = `(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && typeof context.clear === 'function' && !context.timedClear) {
      const clear = context.clear;
      context.timedClear = true;
      context.clear = function (...clearArgs) {
        if (window.firstClear === undefined) {
          window.firstClear = performance.now();
          requestAnimationFrame(() => { window.firstFrame = performance.now(); });
        }
        return clear.apply(this, clearArgs);
      };
    }
    return context;
  };
})();`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const { page: browserPage, close } = await launchBrowser('chromium');
try {
  const page = await browserPage.createCDPSession();
  await page.send('Page.enable');
  // The page's main-thread time as CPU time, which other work on the machine
  // does not stretch as it stretches the time on the clock.
  await page.send('Performance.enable', { timeDomain: 'threadTicks' });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: firstFrameProbe });
  // Resolves with the next load event.
  const loaded = () => new Promise((resolve) => page.once('Page.loadEventFired', resolve));
  const evaluate = async (expression) =>
    (await page.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const timeToFirstFrame = async (path) => {
    // From a blank page whose predecessor has had time to go, so that no
    // run pays for tearing down the one before.
    const blank = loaded();
    await page.send('Page.navigate', { url: 'about:blank' });
    await blank;
    await new Promise((done) => setTimeout(done, 300));
    await page.send('Page.navigate', { url: pathToFileURL(resolve(path)).href });
    for (let tries = 0; tries < 600; ++tries) {
      const value = await evaluate('window.firstFrame');
      if (value !== undefined) {
        const { metrics } = await page.send('Performance.getMetrics');
        return { clock: value, busy: 1000 * metrics.find((metric) => metric.name === 'TaskDuration').value };
      }
      await new Promise((done) => setTimeout(done, 10));
    }
    throw new Error(`${path}: no frame within 6 s`);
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
  const kilobytes = (path) => (statSync(path).size / 1024).toFixed(0);
  const pageTime = median(times.page.map((time) => time.clock));
  const minimalTime = median(times.minimal.map((time) => time.clock));
  const pageBusy = median(times.page.map((time) => time.busy));
  const minimalBusy = median(times.minimal.map((time) => time.busy));
  console.log(
    `size: page ${kilobytes(pagePath)} KB, minimal GLUT program ${kilobytes(minimalPath)} KB (goal: page < 600 KB)`,
  );
  console.log(
    `navigation to first frame, median of ${runs}: page ${pageTime.toFixed(1)} ms, minimal GLUT program ${minimalTime.toFixed(1)} ms`,
  );
  console.log(`ratio: ${(pageTime / minimalTime).toFixed(2)} (goal: <= 1.3)`);
  console.log(
    `main-thread time by then, median: page ${pageBusy.toFixed(1)} ms, minimal GLUT program ${minimalBusy.toFixed(1)} ms, ratio ${(pageBusy / minimalBusy).toFixed(2)}`,
  );
} finally {
  await close();
}
