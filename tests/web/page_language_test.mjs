// The page in German and in English, in Chromium, Firefox ESR or WebKitGTK
// (browsers.mjs), opened from disk: the browser's languages choose German, the
// language control switches every text at once without restarting the
// program, and the choice outlives a reload; the German page keeps no English
// outside the program's console and the GL calls, through the run, a faulty
// mask, a lost WebGL context, the clean remake and the end, and axe-core finds
// nothing in German.
//
// Usage: node page_language_test.mjs chromium|firefox|webkit WEB_BUILD_DIRECTORY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { openBrowser } from '../../web/automation/browsers.mjs';
import { tables } from '../../web/page_text.js';
import { accessibilityViolations } from './accessibility.mjs';
import { pageTestArguments } from './page_test_arguments.mjs';
import { otherLanguageTexts, pageTexts, templatePattern } from './page_words.mjs';

const { browserName, pageFile: builtPage } = pageTestArguments('page_language_test.mjs');

const work = mkdtempSync(join(tmpdir(), 'page-language-test-'));
after(() => rmSync(work, { recursive: true, force: true }));
const pagePath = join(work, 'alpha_test_demo.html');
copyFileSync(builtPage, pagePath);
// A binary PGM with a comment line, which the program does not skip: the
// mask maker explains it and offers the clean remake.
const commented = join(work, 'x.pgm');
writeFileSync(commented, Buffer.concat([Buffer.from('P5\n# Gimp\n2 2\n255\n'), Buffer.from([0, 90, 180, 255])]));

// A picture of one black: its mask draws nothing at the start threshold,
// which check_mask's warning says before it runs.
const black = join(work, 'k.png');
execFileSync('convert', ['-size', '16x16', 'xc:black', black]);

// WebKitGTK takes only the first of the browser's languages (browsers.mjs):
// German there is the first one.
const preferringGerman = browserName === 'webkit' ? ['de-AT'] : ['fr', 'de-AT', 'en'];

const said = (language, key) => templatePattern(tables[language][key]);
const textOf = (page, selector) => page.$eval(selector, (element) => element.textContent);

async function waitForText(page, selector, pattern) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const text = await textOf(page, selector);
    if (pattern.test(text)) {
      return text;
    }
    assert.ok(Date.now() < deadline, `${selector} still says "${text}", not ${pattern}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function assertAllIn(page, language, state) {
  const lang = await page.evaluate(() => document.documentElement.lang);
  assert.equal(lang, language, `<html lang> ${state}`);
  assert.deepEqual(otherLanguageTexts(await pageTexts(page), language), [], `other language's words ${state}`);
}

test(`${browserName}: German from the browser's languages, all of the page; switched to English and remembered`, async () => {
  const { page, close } = await openBrowser(browserName, { languages: preferringGerman });
  try {
    await page.goto(pathToFileURL(pagePath).href);
    await waitForText(page, '#status', said('de', 'status.runningSample'));
    await waitForText(page, '#share', said('de', 'share.passes'));
    await waitForText(page, '#gl-calls .gl-calls-summary', said('de', 'glCalls.summary'));
    assert.equal(await page.$eval('select[name="lang"]', (control) => control.value), 'de');
    await assertAllIn(page, 'de', 'running on the sample');
    assert.deepEqual(await accessibilityViolations(page), [], 'axe-core, German');

    await page.click('button[data-key="a"]');
    await waitForText(page, '#share', said('de', 'share.testOff'));
    await assertAllIn(page, 'de', 'with the alpha test off');

    await page.waitForFunction(() => !document.getElementById('mask').disabled);
    await page.setFile('#mask', black);
    await waitForText(page, '#picture', /Warnung: beim Start-Schwellwert wird nichts gezeichnet/);
    await assertAllIn(page, 'de', 'with a picture that draws nothing');

    await page.waitForFunction(() => !document.getElementById('mask').disabled);
    await page.setFile('#mask', commented);
    await waitForText(page, '#status', said('de', 'status.runningMask'));
    const fault = await waitForText(page, '#mask-fault', /Kommentar/);
    assert.match(fault, /dieser Seite/, 'the page names itself in German in the advice');
    await assertAllIn(page, 'de', 'with a faulty mask');
    assert.deepEqual(await accessibilityViolations(page), [], 'axe-core, German, faulty mask');

    await page.$eval('#screen canvas', (canvas) =>
      canvas.getContext('webgl').getExtension('WEBGL_lose_context').loseContext(),
    );
    await waitForText(page, '#status', said('de', 'status.contextLost'));
    await assertAllIn(page, 'de', 'with the WebGL context lost');

    await page.click('#clean-mask');
    await waitForText(page, '#picture', said('de', 'maskMaker.cleanNote'));
    await waitForText(page, '#share', said('de', 'share.passes'));
    await page.click('button[data-key="Escape"]');
    await waitForText(page, '#status', said('de', 'status.endedMask'));
    await assertAllIn(page, 'de', 'ended');

    // Switched: every text in English at once, the program's console as it was.
    const consoleBefore = await textOf(page, '#console');
    await page.select('select[name="lang"]', 'en');
    assert.match(await textOf(page, '#status'), said('en', 'status.endedMask'));
    assert.match(await textOf(page, '#share'), said('en', 'share.ended'));
    assert.match(await textOf(page, '#picture'), said('en', 'maskMaker.cleanNote'));
    assert.equal(await textOf(page, '#console'), consoleBefore, 'the console changed with the language');
    await assertAllIn(page, 'en', 'switched to English');

    // Remembered over a reload from disk, ahead of the browser's German.
    await page.goto(pathToFileURL(pagePath).href);
    await waitForText(page, '#status', said('en', 'status.runningSample'));
    assert.equal(await page.$eval('select[name="lang"]', (control) => control.value), 'en');
    await assertAllIn(page, 'en', 'after the reload');
    assert.deepEqual(await page.uncaughtErrors(), [], 'uncaught errors on the page');
  } finally {
    await close();
  }
});

test(`${browserName}: English where the first German or English language is English`, async () => {
  const { page, close } = await openBrowser(browserName, { languages: ['en-GB', 'de'] });
  try {
    await page.goto(pathToFileURL(pagePath).href);
    await waitForText(page, '#status', said('en', 'status.runningSample'));
    await assertAllIn(page, 'en', 'from the browser');
  } finally {
    await close();
  }
});
