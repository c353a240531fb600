// What the page's pixel probe costs: the program's idle callbacks per second
// with a pixel probed (the frame's matrices and fan handed over, the pixel's
// story made at every frame, the readout following the spin) against none
// probed, while the disc spins, measured alternately in the same headless
// Chromium; prints the medians and the ratio (goal >= 0.95).
// Usage: node pixel_probe_cost.mjs BENCHMARK_PAGE_HTML [ROUNDS], the page of
// alpha_test_demo_benchmark (bench/web/CMakeLists.txt), which counts them.
import { compareIdleRates } from './idle_rate.mjs';

const [pagePath, roundsArgument] = process.argv.slice(2);

let step = 0;
// A pixel of its own each time, so that the page hands it over anew.
async function probePixel(page) {
  const canvas = await page.$eval('#screen canvas', (element) => {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width * 0.6, y: box.top + box.height * 0.5 };
  });
  await page.mouse.move(canvas.x + (step++ % 2), canvas.y);
  await page.waitForFunction((x) => document.getElementById('pixel-probe').dataset.x !== x, {}, '');
}

await compareIdleRates(pagePath, Number(roundsArgument ?? 6), [
  { name: 'a pixel probed', apply: probePixel },
  { name: 'none probed', apply: (page) => page.evaluate(() => window.benchmarkModule._setProbedPixel(-1, -1)) },
]);
