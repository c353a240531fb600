// The page's words as the page tests read them: what the page shows and
// gives screen readers, and what of it is in the other language. The words
// of the other language are those of its page table and, for the texts of
// the mask library, of the tools' catalogue (po/de.po), that the reader's
// language has in none of its own.
import { readFileSync } from 'node:fs';

import { tables } from '../../web/page_text.js';

// A pattern that matches the table's template with any values filled in,
// each value a group of its own.
export function templatePattern(template) {
  const parts = template.split(/\{\w+\}/).map((part) => part.replace(/[.*+?^$()|[\]\\]/g, '\\$&'));
  return new RegExp(`^${parts.join('(.+?)')}$`, 's');
}

// Every text the page shows or names a part of itself by, in the page: text
// nodes, also of hidden parts, and the names and descriptions attributes
// give. The program's console is its output, the GL calls keep their names,
// and a part marked in a language of its own (the language control's
// options) speaks that language.
export function pageTexts(page) {
  return page.evaluate(() => {
    const own = document.documentElement.lang;
    const skipped = (element) =>
      element.closest('#console, .gl-call-list code, script, style') !== null ||
      (element.closest('[lang]') ?? document.documentElement).lang !== own;
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const node = walker.currentNode;
      if (node.textContent.trim() !== '' && !skipped(node.parentElement)) {
        texts.push(node.textContent.trim());
      }
    }
    for (const element of document.body.querySelectorAll('[aria-label], [title], [alt], [placeholder]')) {
      if (!skipped(element)) {
        for (const name of ['aria-label', 'title', 'alt', 'placeholder']) {
          if (element.hasAttribute(name)) {
            texts.push(element.getAttribute(name));
          }
        }
      }
    }
    return texts;
  });
}

// The catalogue's English texts and German translations (msgid, msgstr).
function catalogueTexts() {
  const po = readFileSync(new URL('../../po/de.po', import.meta.url), 'utf8');
  const texts = { en: [], de: [] };
  let field = null;
  for (const line of po.split('\n')) {
    const start = line.match(/^(msgid|msgid_plural|msgstr(?:\[\d\])?) "(.*)"$/);
    const more = line.match(/^"(.*)"$/);
    if (start) {
      field = start[1].startsWith('msgid') ? 'en' : 'de';
      texts[field].push(start[2]);
    } else if (more && field) {
      texts[field][texts[field].length - 1] += more[1];
    } else {
      field = null;
    }
  }
  // Not the header's entry (its msgid is empty, its msgstr the catalogue's
  // own details).
  return { en: texts.en.slice(1), de: texts.de.slice(1) };
}

const wordsOf = (text) => text.toLowerCase().match(/\p{L}{4,}/gu) ?? [];
const catalogue = catalogueTexts();
const allTexts = (language) => [...Object.values(tables[language]), ...catalogue[language]];

// The texts of texts that are in the other language than language: a whole
// template of its table, or a word (four letters or more) that only the other
// language uses.
export function otherLanguageTexts(texts, language) {
  const other = language === 'de' ? 'en' : 'de';
  const ownWords = new Set(allTexts(language).flatMap(wordsOf));
  const otherWords = new Set(
    allTexts(other)
      .flatMap(wordsOf)
      .filter((word) => !ownWords.has(word)),
  );
  const otherTemplates = Object.values(tables[other])
    .filter((template) => !Object.values(tables[language]).includes(template))
    .map(templatePattern);
  return texts.filter(
    (text) =>
      otherTemplates.some((pattern) => pattern.test(text)) || wordsOf(text).some((word) => otherWords.has(word)),
  );
}
