// axe-core's findings on the page as it stands, for the WCAG 2.1 A and AA
// rules and axe's best practices: one line per rule broken, with the elements.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => typeof axe === 'object'))) {
    await page.addScript(axeSource);
  }
  return page.evaluate(async () => {
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
    const { violations } = await axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(', ')}`);
  });
}
