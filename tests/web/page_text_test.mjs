// The page's language tables (web/page_text_en.js, web/page_text_de.js) and
// its choice of language, in node: every key of one table is in the other
// with the same {values} and a text, every key the page's HTML and scripts use
// is in the tables and every key in the tables is used, and the browser's
// list of languages chooses as the page promises.
//
// Usage: node page_text_test.mjs
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';

import { browserLanguage, tables } from '../../web/page_text.js';

const web = new URL('../../web/', import.meta.url);
const values = (template) => [...template.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();

test('each table has every key of the others, with the same values to fill in, and a text for each', () => {
  const names = Object.keys(tables);
  assert.deepEqual(names.sort(), ['de', 'en']);
  for (const [language, table] of Object.entries(tables)) {
    for (const [otherLanguage, other] of Object.entries(tables)) {
      const missing = Object.keys(other).filter((key) => !(key in table));
      assert.deepEqual(missing, [], `keys of ${otherLanguage} missing in ${language}`);
    }
    for (const [key, template] of Object.entries(table)) {
      assert.ok(template.trim() !== '', `${language} ${key} is empty`);
      assert.deepEqual(values(template), values(tables.en[key]), `${language} ${key}: its {values}`);
    }
  }
});

test("the keys the page's HTML and scripts use are the tables' keys, all of them", () => {
  const groups = new Set(Object.keys(tables.en).map((key) => key.split('.')[0]));
  const used = new Set();
  for (const file of readdirSync(web).filter((name) => /\.(js|html)$/.test(name) && !name.startsWith('page_text'))) {
    const source = readFileSync(new URL(file, web), 'utf8');
    for (const [, key] of source.matchAll(/['"`]([a-zA-Z]+\.[a-zA-Z]+)['"`]/g)) {
      if (groups.has(key.split('.')[0])) {
        used.add(key);
      }
    }
  }
  assert.deepEqual(
    [...used].filter((key) => !(key in tables.en)),
    [],
    'keys used but in no table',
  );
  assert.deepEqual(
    Object.keys(tables.en).filter((key) => !used.has(key)),
    [],
    'keys in the tables that nothing uses',
  );
});

test("the browser's languages choose German when the first German or English one is German", () => {
  const cases = [
    [['fr', 'de-AT', 'en'], 'de'],
    [['en-GB', 'de'], 'en'],
    [['de-DE'], 'de'],
    [['DE-ch', 'en-US'], 'de'],
    [['fr', 'it'], 'en'],
    [['dea', 'de'], 'de'], // another language's tag that begins with "de"
    [[], 'en'],
    [undefined, 'en'],
  ];
  for (const [languages, expected] of cases) {
    assert.equal(browserLanguage(languages), expected, JSON.stringify(languages));
  }
});
