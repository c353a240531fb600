// What the page's pixel probe costs: the program's idle callbacks per second
// with a pixel probed (the frame's matrices and fan handed over, the pixel's
// story made at every frame, the readout following the spin) against none
// probed, while the disc spins, measured alternately in the same headless
// Chromium; prints the medians and the ratio (goal >= 0.95).
// Usage: node pixel_probe_cost.mjs BENCHMARK_PAGE_HTML [ROUNDS], the page of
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
  const canvas = await page.$eval('#screen canvas', (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width * 0.6, y: box.top + box.height * 0.5 };
  });
  let step = 0;
  const callbacksPerSecond = async (probing) => {
    if (probing) {
      // A pixel of its own each time, so that the page hands it over anew.
      await page.mouse.move(canvas.x + (step++ % 2), canvas.y);
      await page.waitForFunction((x) => document.getElementById('pixel-probe').dataset.x !== x, {}, '');
    } else {
      await page.evaluate(() => window.benchmarkModule._setProbedPixel(-1, -1));
    }
    await new Promise((done) => setTimeout(done, 500));
    return page.evaluate(async (duration) => {
      const module = window.benchmarkModule;
      const first = module._glCallbackCount();
      const start = performance.now();
      await new Promise((done) => setTimeout(done, duration * 1000));
      return ((module._glCallbackCount() - first) * 1000) / (performance.now() - start);
    }, seconds);
  };
  const probed = [];
  const unprobed = [];
  for (let round = 0; round < rounds; ++round) {
    probed.push(await callbacksPerSecond(true));
    unprobed.push(await callbacksPerSecond(false));
  }
  const probedRate = median(probed);
  const unprobedRate = median(unprobed);
  console.log(
    `idle callbacks per second, a pixel probed: ${probedRate.toFixed(1)} (median of ${rounds} runs of ${seconds} s)`,
  );
  console.log(`idle callbacks per second, none probed:  ${unprobedRate.toFixed(1)}`);
  console.log(`ratio probed / none: ${(probedRate / unprobedRate).toFixed(3)} (goal >= 0.95)`);
} finally {
  await close();
}
