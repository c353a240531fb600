// What the page's panel of GL calls costs: the program's idle callbacks per
// second with the panel on show (recording every call, the panel reading the
// frame a few times a second) against the panel hidden (nothing recorded),
// while the disc spins, measured alternately in the same headless Chromium;
// prints the medians and the ratio (goal >= 0.95).
// Usage: node gl_calls_cost.mjs BENCHMARK_PAGE_HTML [ROUNDS], the page of
// alpha_test_demo_benchmark (bench/web/CMakeLists.txt), which counts them.
import { compareIdleRates } from './idle_rate.mjs';

const [pagePath, roundsArgument] = process.argv.slice(2);

const panelShown = (hidden) => (page) =>
  page.evaluate((hide) => {
    document.getElementById('gl-calls').hidden = hide;
  }, hidden);

await compareIdleRates(pagePath, Number(roundsArgument ?? 6), [
  { name: 'panel shown', apply: panelShown(false) },
  { name: 'panel hidden', apply: panelShown(true) },
]);
