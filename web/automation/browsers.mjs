// The browsers the page tests run in, from Debian's own packages: Chromium
// headless on SwiftShader's WebGL and Firefox ESR on an X server of its own
// (headless Firefox has no WebGL), both through puppeteer-core, and WebKitGTK,
// Safari's engine, whose MiniBrowser WebKitWebDriver drives on an X server of
// its own. openBrowser gives all three one page interface (BrowserPage), so
// that one test body runs in each.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';

import { decodePng } from './png.mjs';

// The engines openBrowser starts; launchBrowser, which hands out puppeteer's
// own page, knows the first two.
export const browserNames = ['chromium', 'firefox', 'webkit'];

const executables = {
  chromium: process.env.CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.FIREFOX ?? '/usr/lib/firefox-esr/firefox-esr',
  webKitWebDriver: process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver',
  miniBrowser: process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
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

// What the tests do with a page, in any of the engines. Scripts run in the
// page as functions (their source sent, their arguments and result as JSON)
// or as expressions; promises are awaited.
class BrowserPage {
  evaluate(script, ...args) {
    return this.evaluateExpression(typeof script === 'function' ? `(${script})(...${JSON.stringify(args)})` : script);
  }

  $eval(selector, script, ...args) {
    return this.evaluate(
      `(${script})(document.querySelector(${JSON.stringify(selector)}), ...${JSON.stringify(args)})`,
    );
  }

  $$eval(selector, script, ...args) {
    return this.evaluate(
      `(${script})([...document.querySelectorAll(${JSON.stringify(selector)})], ...${JSON.stringify(args)})`,
    );
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // As a user picks the option: the value, then input and change.
  select(selector, value) {
    return this.$eval(
      selector,
      (element, chosen) => {
        element.value = chosen;
        element.dispatchEvent(new Event('input', { bubbles: true }));
        element.dispatchEvent(new Event('change', { bubbles: true }));
      },
      value,
    );
  }

  addScript(source) {
    return this.evaluate((text) => {
      const script = document.createElement('script');
      script.textContent = text;
      document.head.append(script);
    }, source);
  }

  async waitForFunction(script, { timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    while (!(await this.evaluate(script))) {
      if (Date.now() > deadline) {
        throw new Error(`timed out after ${timeout} ms waiting for ${script}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// Key names as puppeteer has them.
const webDriverKeys = {
  Tab: Key.TAB,
  Enter: Key.ENTER,
  Shift: Key.SHIFT,
  Escape: Key.ESCAPE,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  ArrowUp: Key.ARROW_UP,
  ArrowDown: Key.ARROW_DOWN,
};

class PuppeteerPage extends BrowserPage {
  constructor(page) {
    super();
    this.puppeteer = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error?.message ?? String(error)));
  }

  goto(url) {
    return this.puppeteer.goto(url, { waitUntil: 'load', timeout: 90000 });
  }

  // The messages of the errors the page's scripts left uncaught so far.
  async uncaughtErrors() {
    return this.errors;
  }

  evaluateExpression(expression) {
    return this.puppeteer.evaluate(expression);
  }

  async pressKey(key) {
    await this.puppeteer.keyboard.press(key);
  }

  keyDown(key) {
    return this.puppeteer.keyboard.down(key);
  }

  keyUp(key) {
    return this.puppeteer.keyboard.up(key);
  }

  click(selector) {
    return this.puppeteer.click(selector);
  }

  // The mouse pointer to (x, y) of the viewport, in CSS pixels.
  movePointer(x, y) {
    return this.puppeteer.mouse.move(x, y);
  }

  async setFile(selector, path) {
    const input = await this.puppeteer.$(selector);
    await input.uploadFile(path);
    await input.dispose();
  }

  // The page's box at (x, y) of width × height CSS pixels, in page
  // coordinates, as { width, height, at(column, row) -> [r, g, b] }.
  async screenshot(clip) {
    return decodePng(Buffer.from(await this.puppeteer.screenshot({ type: 'png', clip })));
  }

  setViewport(size) {
    return this.puppeteer.setViewport(size);
  }

  // The addresses the page requests from now on; stop() ends the watch.
  watchRequests() {
    const requested = [];
    const listener = (request) => requested.push(request.url());
    this.puppeteer.on('request', listener);
    return {
      stop: () => {
        this.puppeteer.off('request', listener);
        return requested;
      },
    };
  }
}

// The page in WebKitGTK's MiniBrowser. WebDriver has no event for an uncaught
// error, and the driver throws the browser's console output away: each page
// opened gets a listener that keeps its errors, read before the next page and
// when asked. (An error before the load ends goes unseen.)
class WebDriverPage extends BrowserPage {
  constructor(driver) {
    super();
    this.driver = driver;
    this.errors = [];
  }

  async keepErrors() {
    this.errors.push(...(await this.evaluate(() => window.uncaughtErrors?.splice(0) ?? []).catch(() => [])));
  }

  async uncaughtErrors() {
    await this.keepErrors();
    return this.errors;
  }

  async goto(url) {
    await this.keepErrors();
    await this.driver.get(url);
    await this.evaluate(() => {
      window.uncaughtErrors = [];
      addEventListener('error', (event) => uncaughtErrors.push(String(event.error ?? event.message)));
      addEventListener('unhandledrejection', (event) => uncaughtErrors.push(String(event.reason)));
    });
  }

  evaluateExpression(expression) {
    return this.driver.executeScript(`return (${expression});`);
  }

  pressKey(key) {
    const value = webDriverKeys[key] ?? key;
    return this.driver.actions().keyDown(value).keyUp(value).perform();
  }

  keyDown(key) {
    return this.driver
      .actions()
      .keyDown(webDriverKeys[key] ?? key)
      .perform();
  }

  keyUp(key) {
    return this.driver
      .actions()
      .keyUp(webDriverKeys[key] ?? key)
      .perform();
  }

  async click(selector) {
    await (await this.driver.findElement(By.css(selector))).click();
  }

  // WebDriver's pointer goes to whole CSS pixels.
  movePointer(x, y) {
    return this.driver
      .actions()
      .move({ x: Math.floor(x), y: Math.floor(y), duration: 0 })
      .perform();
  }

  async setFile(selector, path) {
    await (await this.driver.findElement(By.css(selector))).sendKeys(path);
  }

  // WebDriver shoots the viewport: the box scrolled into it first.
  async screenshot({ x, y, width, height }) {
    const [left, top] = await this.evaluate(
      (pageX, pageY) => {
        scrollTo(pageX, pageY);
        return [pageX - scrollX, pageY - scrollY];
      },
      x,
      y,
    );
    const whole = decodePng(Buffer.from(await this.driver.takeScreenshot(), 'base64'));
    return { width, height, at: (column, row) => whole.at(left + column, top + row) };
  }

  // The window made so large that its page is width × height.
  // GTK sizes the window a moment after it is asked to.
  async setViewport({ width, height }) {
    const window = this.driver.manage().window();
    let seen;
    for (let tries = 0; tries < 20; ++tries) {
      seen = await this.evaluate(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
      if (seen[0] === width && seen[1] === height) {
        return;
      }
      if (tries % 5 === 0) {
        await window.setRect({ width: seen[2] + width - seen[0], height: seen[3] + height - seen[1] });
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`MiniBrowser's page is ${seen[0]} × ${seen[1]}, not ${width} × ${height}`);
  }

  // Resource timing: what the page itself loaded, its own address first.
  watchRequests() {
    return {
      stop: () =>
        this.evaluate(() =>
          performance
            .getEntries()
            .filter((entry) => ['navigation', 'resource'].includes(entry.entryType))
            .map((entry) => entry.name),
        ),
    };
  }
}

const freePort = () =>
  new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

// MiniBrowser's bar made narrow, so that its window can be as narrow as a
// phone (GTK's default theme keeps it 447 px wide at least).
const narrowBar =
  'headerbar, toolbar, headerbar *, toolbar *, entry, button ' +
  '{ min-width: 0; min-height: 0; padding: 0; margin: 0; font-size: 1px; }\n';

// The browser's languages for pages (navigator.languages), as a user sets
// them: Chromium's and Firefox's accept-languages. WebKitGTK takes one, the
// first, from the locale: a locale of that name made by localedef (package
// locales) into a folder of the tests' own, once per process.
const chromiumLanguageArguments = (languages) => [`--lang=${languages[0]}`, `--accept-lang=${languages.join(',')}`];
const firefoxLanguagePreferences = (languages) => ({ 'intl.accept_languages': languages.join(',') });
let webKitLocales = null;
function webKitLanguageEnvironment(languages) {
  const [primary, region = primary.toUpperCase()] = languages[0].split('-');
  const name = `${primary}_${region}`;
  webKitLocales ??= mkdtempSync(join(tmpdir(), 'webkit-locales-'));
  if (!existsSync(join(webKitLocales, `${name}.UTF-8`))) {
    const sources = [name, `${primary}_${primary.toUpperCase()}`, 'en_US'];
    const source = sources.find((candidate) => existsSync(`/usr/share/i18n/locales/${candidate}`));
    // -c: made despite the source's warnings, as the locales package does.
    spawnSync('localedef', ['-c', '-i', source, '-f', 'UTF-8', join(webKitLocales, `${name}.UTF-8`)]);
  }
  return { LOCPATH: webKitLocales, LC_ALL: `${name}.UTF-8`, LANGUAGE: '' };
}
process.on('exit', () => webKitLocales && rmSync(webKitLocales, { recursive: true, force: true }));

async function openWebKit({ width, height, webgl, languages }) {
  const display = await startVirtualDisplay();
  const home = mkdtempSync(join(tmpdir(), 'webkit-home-'));
  mkdirSync(join(home, 'gtk-3.0'));
  writeFileSync(join(home, 'gtk-3.0', 'gtk.css'), narrowBar);
  const port = await freePort();
  const server = spawn(executables.webKitWebDriver, [`--port=${port}`, '--host=127.0.0.1'], {
    env: {
      ...process.env,
      DISPLAY: display.display,
      XDG_CONFIG_HOME: home,
      ...webKitLanguageEnvironment(languages),
    },
    stdio: 'ignore',
  });
  // No driver installed: said when the session cannot start, not thrown
  // unhandled.
  let serverError = null;
  server.on('error', (error) => {
    serverError = new Error(
      `${executables.webKitWebDriver} did not start (package webkit2gtk-driver): ${error.message}`,
    );
  });
  let driver = null;
  const close = async () => {
    await driver?.quit().catch(() => {});
    server.kill();
    display.stop();
    rmSync(home, { recursive: true, force: true });
  };
  try {
    const options = ['--automation', `--enable-webgl=${webgl}`];
    for (let tries = 0; ; ++tries) {
      try {
        driver = await new Builder()
          .usingServer(`http://127.0.0.1:${port}`)
          .withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: executables.miniBrowser, args: options },
          })
          .build();
        break;
      } catch (error) {
        if (tries === 50 || server.exitCode !== null || serverError) {
          throw serverError ?? error;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    const page = new WebDriverPage(driver);
    await page.setViewport({ width, height });
    return { page, driver, close };
  } catch (error) {
    await close();
    throw error;
  }
}

// Opens the named engine (one of browserNames) with a page of width × height
// CSS pixels; resolves to { page, close } and, for puppeteer's engines, its
// browser. webgl: false starts it without WebGL; downloads, a folder, is where
// puppeteer's engines save what the page hands out (WebKit's saves nothing:
// savesDownloads tells); languages, tags such as ['de-DE', 'en'], are the
// browser's languages in the user's order: American English unless given,
// whatever the languages of the one who runs the tests.
export async function openBrowser(
  name,
  { width = 800, height = 1000, webgl = true, downloads = null, languages = ['en-US'] } = {},
) {
  if (name === 'webkit') {
    const opened = await openWebKit({ width, height, webgl, languages });
    return { ...opened, savesDownloads: false };
  }
  const preferences = {
    ...(webgl ? {} : { 'webgl.disabled': true, 'webgl.force-enabled': false }),
    ...(downloads
      ? {
          'browser.download.folderList': 2,
          'browser.download.dir': downloads,
          'browser.download.useDownloadDir': true,
          'browser.download.always_ask_before_handling_new_types': false,
          'browser.download.alwaysOpenPanel': false,
          'browser.download.start_downloads_in_tmp_dir': false,
        }
      : {}),
    ...firefoxLanguagePreferences(languages),
  };
  const extraArguments = [
    ...(webgl ? [] : ['--disable-webgl', '--disable-3d-apis']),
    ...chromiumLanguageArguments(languages),
  ];
  const launched = await launchBrowser(name, { width, height, extraArguments, preferences });
  if (name === 'chromium' && downloads) {
    const session = await launched.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  return {
    page: new PuppeteerPage(launched.page),
    browser: launched.browser,
    close: launched.close,
    savesDownloads: Boolean(downloads),
  };
}
