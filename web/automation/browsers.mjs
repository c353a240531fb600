// The browsers the page tests run in, started through puppeteer-core from
// Debian's own packages: Chromium headless on SwiftShader's WebGL, Firefox ESR
// on an X server of its own (headless Firefox has no WebGL).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import puppeteer from 'puppeteer-core';

export const browserNames = ['chromium', 'firefox'];

const executables = {
  chromium: process.env.CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.FIREFOX ?? '/usr/lib/firefox-esr/firefox-esr',
};

const chromiumArguments = [
  '--no-sandbox',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  '--force-device-scale-factor=1',
];

// Firefox left to itself reaches for the network at start-up; none is there.
const firefoxPreferences = {
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'toolkit.telemetry.enabled': false,
  'webgl.force-enabled': true,
};

// Starts Xvfb on a free display; resolves to { display, stop }.
export async function startVirtualDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise((resolve, reject) => {
    let said = '';
    server.stdio[3].on('data', (chunk) => {
      said += chunk;
      if (said.includes('\n')) {
        resolve(said.trim());
      }
    });
    server.on('error', () => reject(new Error('Xvfb did not start (is the xvfb package installed?)')));
    server.on('exit', () => reject(new Error('Xvfb ended before it took clients')));
  });
  return { display: `:${number}`, stop: () => server.kill() };
}

// The environment with the display set; MOZ_HEADLESS, set to anything, even
// empty, would make Firefox headless.
function onDisplay(display) {
  const environment = { ...process.env, DISPLAY: display };
  delete environment.MOZ_HEADLESS;
  return environment;
}

// Launches the named browser with one page of width × height CSS pixels.
// Resolves to { browser, page, close }. extraArguments go on Chromium's
// command line; Firefox takes preferences instead.
export async function launchBrowser(name, { width = 800, height = 1000, extraArguments = [], preferences = {} } = {}) {
  if (name === 'chromium') {
    const browser = await puppeteer.launch({
      executablePath: executables.chromium,
      headless: true,
      pipe: true,
      args: [...chromiumArguments, `--window-size=${width},${height}`, ...extraArguments],
      defaultViewport: { width, height },
    });
    const [page] = await browser.pages();
    return { browser, page, close: () => browser.close() };
  }
  if (name !== 'firefox') {
    throw new Error(`no browser called ${name}`);
  }
  const display = await startVirtualDisplay();
  const profile = mkdtempSync(join(tmpdir(), 'firefox-profile-'));
  let browser = null;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: executables.firefox,
      headless: false,
      userDataDir: profile,
      env: onDisplay(display.display),
      extraPrefsFirefox: { ...firefoxPreferences, ...preferences },
      defaultViewport: { width, height },
    });
    const [page] = await browser.pages();
    // The first page keeps the window's size otherwise.
    await page.setViewport({ width, height });
    const close = async () => {
      await browser.close().catch(() => {});
      display.stop();
      rmSync(profile, { recursive: true, force: true });
    };
    return { browser, page, close };
  } catch (error) {
    await browser?.close().catch(() => {});
    display.stop();
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}
