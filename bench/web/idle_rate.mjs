// The measurement both idle-rate benchmarks make: the benchmark page
// (alpha_test_demo_benchmark, bench/web/CMakeLists.txt), which counts the
// program's idle callbacks, opened in headless Chromium with the disc
// spinning; then the callbacks per second in each of two settings, measured
// alternately, and the medians and their ratio printed (goal >= 0.95).
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';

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

// settings: two { name, apply(page) }, the first the one that costs; each
// apply puts the page into its setting before the count starts.
export async function compareIdleRates(pagePath, rounds, [costly, plain]) {
  const { page, close } = await launchBrowser('chromium');
  try {
    await page.evaluateOnNewDocument(moduleProbe);
    await page.goto(pathToFileURL(resolve(pagePath)).href);
    await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
    await page.keyboard.press(' ');
    const callbacksPerSecond = async (setting) => {
      await setting.apply(page);
      // The page notices within a refresh.
      await new Promise((done) => setTimeout(done, 500));
      return page.evaluate(async (duration) => {
        const module = window.benchmarkModule;
        const first = module._glCallbackCount();
        const start = performance.now();
        await new Promise((done) => setTimeout(done, duration * 1000));
        return ((module._glCallbackCount() - first) * 1000) / (performance.now() - start);
      }, seconds);
    };
    const costlyRates = [];
    const plainRates = [];
    for (let round = 0; round < rounds; ++round) {
      costlyRates.push(await callbacksPerSecond(costly));
      plainRates.push(await callbacksPerSecond(plain));
    }
    const costlyRate = median(costlyRates);
    const plainRate = median(plainRates);
    const width = Math.max(costly.name.length, plain.name.length) + 1;
    console.log(
      `idle callbacks per second, ${`${costly.name}:`.padEnd(width)} ${costlyRate.toFixed(1)} (median of ${rounds} runs of ${seconds} s)`,
    );
    console.log(`idle callbacks per second, ${`${plain.name}:`.padEnd(width)} ${plainRate.toFixed(1)}`);
    console.log(`ratio ${costly.name} / ${plain.name}: ${(costlyRate / plainRate).toFixed(3)} (goal >= 0.95)`);
  } finally {
    await close();
  }
}
