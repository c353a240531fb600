// Where a page's time to its first frame goes, from DevTools traces in
// headless Chromium, opened from disk: when each step is reached (the
// program's factory called, its runtime ready, its main returned, the first
// WebGL clear, the first frame on screen) and what the renderer's main thread
// spends its time on before each, as medians of several loads. Usage:
// node first_frame_breakdown.mjs [RUNS] HTML...
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launchBrowser } from '../../web/automation/browsers.mjs';
import { firstFrameProbe } from './first_frame_probe.mjs';

const [runsArgument, ...pages] = process.argv.slice(2);
const runs = Number(runsArgument);
if (!(runs > 0) || !pages.length) {
  console.error('usage: node first_frame_breakdown.mjs RUNS HTML...');
  process.exit(2);
}

// Marks the program's factory (createAlphaTestDemo, createMinimalGlut) when
// called, its runtime when ready (preRun) and its main when returned (postRun).
const stepProbe = `(() => {
  for (const name of ['createAlphaTestDemo', 'createMinimalGlut']) {
    let factory;
    Object.defineProperty(window, name, {
      configurable: true,
      get: () => factory && ((module) => {
        performance.mark('factory called');
        module.preRun = [...[module.preRun ?? []].flat(), () => performance.mark('runtime ready')];
        module.postRun = [...[module.postRun ?? []].flat(), () => performance.mark('main returned')];
        return factory(module);
      }),
      set: (value) => { factory = value; },
    });
  }
})();`;
const steps = ['factory called', 'runtime ready', 'main returned', 'first clear', 'first frame'];

// Trace events by what they are; one not named here counts as what it runs
// in, so that the work inside a script's run counts as the script's.
const kinds = [
  ['HTML parsing', /^ParseHTML$/],
  ['waiting for the GPU process', /WaitForCmd|CommandBufferProxyImpl::Initialize|CreateViewCommandBuffer/],
  ['WebAssembly compiling', /^wasm\.|WasmCompile/],
  ['garbage collection', /GC|Scavenge/],
  ['style and layout', /UpdateLayoutTree|Layout|Style|recalcStyle|rebuildLayoutTree/],
  ['paint and commit', /Paint|^Commit$|UpdateLifecycle/],
  ['script', /^v8\.|EvaluateScript|FunctionCall|FireAnimationFrame|TimerFire|V8\.|RunMicrotasks|MicrotaskCheckpoint/],
];
const kindOf = (name) => kinds.find(([, pattern]) => pattern.test(name))?.[0];

// { step: time since navigation }, { kind: main-thread ms before the first frame }.
function analyse(events) {
  const threadNames = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      threadNames.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  const marks = events.filter((event) => steps.includes(event.name) && event.ph !== 'M');
  const frame = marks.find((event) => event.name === 'first frame');
  const navigation = events
    .filter((event) => event.name === 'navigationStart' && event.pid === frame.pid)
    .reduce((last, event) => (event.ts <= frame.ts && (!last || event.ts > last.ts) ? event : last), null);
  const reached = {};
  for (const mark of marks) {
    reached[mark.name] ??= (mark.ts - navigation.ts) / 1000;
  }
  const mainThread = [...threadNames].find(
    ([key, name]) => key.startsWith(`${frame.pid}:`) && name === 'CrRendererMain',
  )[0];
  const slices = events
    .filter(
      (event) =>
        event.ph === 'X' &&
        `${event.pid}:${event.tid}` === mainThread &&
        event.ts >= navigation.ts &&
        event.ts < frame.ts,
    )
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const spent = {};
  const stack = [];
  for (const slice of slices) {
    while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= slice.ts) {
      stack.pop();
    }
    const parent = stack.at(-1);
    const kind = kindOf(slice.name) ?? parent?.kind ?? 'other';
    const own = Math.min(slice.dur, frame.ts - slice.ts);
    spent[kind] = (spent[kind] ?? 0) + own / 1000;
    if (parent) {
      spent[parent.kind] -= own / 1000;
    }
    stack.push({ ts: slice.ts, dur: slice.dur, kind });
  }
  return { reached, spent };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const { page, close } = await launchBrowser('chromium');
const results = new Map(pages.map((path) => [path, []]));
try {
  await page.evaluateOnNewDocument(firstFrameProbe);
  await page.evaluateOnNewDocument(stepProbe);
  // Unmeasured first loads, then the pages in turn.
  for (const path of pages) {
    await page.goto(pathToFileURL(resolve(path)).href);
    await page.waitForFunction(() => window.firstFrame !== undefined);
  }
  for (let run = 0; run < runs; ++run) {
    for (const path of pages) {
      await page.goto('about:blank');
      await sleep(300);
      await page.tracing.start({
        categories: [
          'devtools.timeline',
          'disabled-by-default-devtools.timeline',
          'blink.user_timing',
          'v8',
          'v8.wasm',
          'gpu',
          'blink',
          'toplevel',
          'loading',
        ],
      });
      await page.goto(pathToFileURL(resolve(path)).href);
      await page.waitForFunction(() => window.firstFrame !== undefined);
      const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
      results.get(path).push(analyse(trace.traceEvents));
    }
  }
} finally {
  await close();
}

const cell = (values) => (values.some((value) => value === undefined) ? '-' : median(values).toFixed(1));
const header = `| median of ${runs}, ms | ${pages.join(' | ')} |`;
console.log(`${header}\n|---|${pages.map(() => '---:').join('|')}|`);
for (const step of steps) {
  console.log(
    `| ${step}, since navigation | ${pages.map((path) => cell(results.get(path).map((r) => r.reached[step]))).join(' | ')} |`,
  );
}
const kindNames = [...kinds.map(([name]) => name), 'other'];
for (const kind of kindNames) {
  console.log(
    `| main thread before the first frame: ${kind} | ${pages.map((path) => cell(results.get(path).map((r) => r.spent[kind] ?? 0))).join(' | ')} |`,
  );
}
