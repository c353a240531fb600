// What the page's panel of GL calls costs: the program's idle callbacks per
// second with the panel on show (recording every call, the panel reading the
// frame a few times a second) against the panel hidden (nothing recorded),
// while the disc spins, measured alternately in the same headless Chromium;
// prints the medians and the ratio (goal >= 0.95).
// Usage: node gl_calls_cost.mjs BENCHMARK_PAGE_HTML [ROUNDS], the page of
// alpha_test_demo_benchmark (bench/web/CMakeLists.txt), which counts them.
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

const [pagePath, roundsArgument] = process.argv.slice(2);
const rounds = Number(roundsArgument ?? 6);
const seconds = 2;

// Before the page's scripts: keeps the module the page hands the program's
// factory, so that its callback count can be read.
const moduleProbe = `(() => {
  let factory;
  Object.defineProperty(window, 'createAlphaTestDemo', {
    configurable: true,
    get: () => factory && ((module) => { window.benchmarkModule = module; return factory(module); }),
    set: (value) => { factory = value; },
  });
})();`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { page, close } = await launchBrowser('chromium');
try {
  await page.evaluateOnNewDocument(moduleProbe);
  await page.goto(pathToFileURL(resolve(pagePath)).href);
  await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
  await page.keyboard.press(' ');
  const callbacksPerSecond = async (shown) => {
    await page.evaluate((hidden) => {
      document.getElementById('gl-calls').hidden = hidden;
    }, !shown);
    // The panel notices within a refresh.
    await new Promise((done) => setTimeout(done, 500));
    return page.evaluate(async (duration) => {
      const module = window.benchmarkModule;
      const first = module._glCallbackCount();
      const start = performance.now();
      await new Promise((done) => setTimeout(done, duration * 1000));
      return ((module._glCallbackCount() - first) * 1000) / (performance.now() - start);
    }, seconds);
  };
  const shown = [];
  const hidden = [];
  for (let round = 0; round < rounds; ++round) {
    shown.push(await callbacksPerSecond(true));
    hidden.push(await callbacksPerSecond(false));
  }
  const shownRate = median(shown);
  const hiddenRate = median(hidden);
  console.log(
    `idle callbacks per second, panel shown:  ${shownRate.toFixed(1)} (median of ${rounds} runs of ${seconds} s)`,
  );
  console.log(`idle callbacks per second, panel hidden: ${hiddenRate.toFixed(1)}`);
  console.log(`ratio shown / hidden: ${(shownRate / hiddenRate).toFixed(3)} (goal >= 0.95)`);
} finally {
  await close();
}
