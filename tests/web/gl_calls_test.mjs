// The page's panel of the last frame's GL calls, in Chromium, Firefox or
// WebKitGTK: the frame at start-up and after x, a, space and + + + x, each the
// frame the trace tests expect, call for call and number for number
// (frame_text_check), the alpha test's calls marked, the
// fan's vertices folded into a group that opens from the keyboard.
//
// Usage: node gl_calls_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY FRAME_TEXT_CHECK_EXECUTABLE
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { describe, it, before, after } from 'node:test';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';

const {
  browserName: name,
  pageUrl,
  more: [frameTextCheck],
} = pageTestArguments('gl_calls_test.mjs', ['FRAME_TEXT_CHECK']);

// Empty when the lines agree with the frame of that state.
function frameDifference(lines, options) {
  const result = spawnSync(frameTextCheck, options, {
    input: lines.map((line) => `${line}\n`).join(''),
    encoding: 'utf8',
  });
  if (result.status !== 0 && result.status !== 1) {
    throw new Error(`frame_text_check failed: ${result.stderr}`);
  }
  return result.stdout.trim();
}

const shownCalls = (page) =>
  page.evaluate(() => [...document.querySelectorAll('#gl-calls code')].map((code) => code.textContent));
// Each GLUT call: its text, whether it ends the list and the mark it has.
const glutCalls = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#gl-calls .glut')].map((item) => [
      item.querySelector('code').textContent,
      item === item.parentElement.lastElementChild,
      item.querySelector('.glut-mark')?.textContent,
    ]),
  );
const markedCalls = (page) =>
  page.evaluate(() => [...document.querySelectorAll('#gl-calls .alpha-test code')].map((code) => code.textContent));

describe(`the GL calls panel in ${name}`, () => {
  let browser;
  let page;

  before(async () => {
    browser = await openBrowser(name);
    page = browser.page;
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
  });

  after(async () => {
    const errors = await page?.uncaughtErrors();
    await browser?.close();
    assert.deepEqual(errors ?? [], [], 'uncaught errors on the page');
  });

  it("shows the frame at start-up, the alpha test marked, GLUT's swap last and marked as GLUT's", async () => {
    assert.equal(frameDifference(await shownCalls(page), []), '');
    assert.deepEqual(await markedCalls(page), ['glAlphaFunc(GL_GEQUAL, 0.5)', 'glEnable(GL_ALPHA_TEST)']);
    assert.deepEqual(await glutCalls(page), [['glutSwapBuffers()', true, 'GLUT, not GL']]);
  });

  it('follows x and a at once', async () => {
    await page.pressKey('x');
    assert.equal(frameDifference(await shownCalls(page), ['--threshold', String(0.5 + 0.025)]), '');
    assert.deepEqual(await markedCalls(page), ['glAlphaFunc(GL_GEQUAL, 0.525)', 'glEnable(GL_ALPHA_TEST)']);
    await page.pressKey('a');
    assert.equal(frameDifference(await shownCalls(page), ['--alpha-off', '--threshold', '0.525']), '');
    assert.deepEqual(await markedCalls(page), ['glDisable(GL_ALPHA_TEST)']);
  });

  it("follows the spin: the idle callback's rotation comes first", async () => {
    await page.pressKey(' ');
    await page.waitForFunction(
      () => document.querySelector('#gl-calls code')?.textContent.startsWith('glRotatef(0.5,'),
      { timeout: 10000 },
    );
    assert.equal(frameDifference(await shownCalls(page), ['--spinning', '--alpha-off', '--threshold', '0.525']), '');
    await page.pressKey(' ');
    await page.waitForFunction(() => document.querySelector('#gl-calls code')?.textContent.startsWith('glClear('), {
      timeout: 10000,
    });
  });

  it('folds the vertices into a group that opens from the keyboard', async () => {
    const group = await page.evaluate(() => {
      const details = document.querySelector('#gl-calls details');
      return {
        open: details.open,
        summary: details.querySelector('summary').textContent,
        calls: details.querySelectorAll('code').length,
        heading: document.getElementById(document.getElementById('gl-calls').getAttribute('aria-labelledby'))
          ?.textContent,
      };
    });
    assert.deepEqual(group, {
      open: false,
      summary: '122 vertices (366 calls)',
      calls: 366,
      heading: 'GL calls of the last frame',
    });
    // Focused again until it holds: under load, WebKit once left the focus on
    // the canvas after the first try.
    await page.waitForFunction(
      () => {
        const summary = document.querySelector('#gl-calls summary');
        summary.focus();
        return document.activeElement === summary;
      },
      { timeout: 5000 },
    );
    await page.pressKey('Enter');
    await page.waitForFunction(() => document.querySelector('#gl-calls details').open, { timeout: 5000 });
    // Open it stays, frame after frame.
    await page.pressKey('x');
    assert.equal(await page.evaluate(() => document.querySelector('#gl-calls details').open), true);
  });

  // The frame tools/show_frame_calls.sh --keys +++x prints, from a fresh
  // start (tests/frame_calls_script_test.cpp): zoom and threshold in the
  // program's own steps.
  it('shows after + + + x what show_frame_calls.sh shows', async () => {
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.querySelectorAll('#gl-calls code').length > 0, { timeout: 60000 });
    for (const key of ['+', '+', '+', 'x']) {
      await page.pressKey(key);
    }
    const zoom = 1.5 * 1.1 * 1.1 * 1.1;
    assert.equal(
      frameDifference(await shownCalls(page), ['--zoom', String(zoom), '--threshold', String(0.5 + 0.025)]),
      '',
    );
  });
});
