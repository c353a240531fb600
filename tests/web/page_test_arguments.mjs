// The command line every page test takes:
//   node SCRIPT chromium|firefox|webkit WEB_BUILD_DIRECTORY [MORE ...]
// pageTestArguments('kept_work_test.mjs', ['CHECK_MASK']) returns
//   { browserName, webBuild, pageFile, pageUrl, more }
// with pageFile the built page (absolute) and more the arguments after the
// build's folder, or ends the process: with the usage (status 2), or where
// the page is made when it is not built (status 1).
import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { browserNames } from '../../web/automation/browsers.mjs';

export function pageTestArguments(script, moreNames = []) {
  const [browserName, webBuild, ...more] = process.argv.slice(2);
  if (!browserNames.includes(browserName) || webBuild === undefined || more.length < moreNames.length) {
    console.error(`usage: node ${script} ${[browserNames.join('|'), 'WEB_BUILD_DIRECTORY', ...moreNames].join(' ')}`);
    process.exit(2);
  }
  const pageFile = resolve(join(webBuild, 'alpha_test_demo.html'));
  if (!existsSync(pageFile)) {
    console.error(`no browser build in ${webBuild}: bash tools/build_web.sh makes it`);
    process.exit(1);
  }
  return { browserName, webBuild, pageFile, pageUrl: pathToFileURL(pageFile).href, more };
}
