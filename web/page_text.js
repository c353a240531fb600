// The page's words in the reader's language: one table per language
// (page_text_en.js, page_text_de.js), the language chosen from the browser's
// list unless the reader picked one on the page, which is remembered. The
// program's own console lines are its output and are never translated.
//
// In the page's HTML, data-text="key" gives an element its text and
// data-text-<attribute>="key" an attribute's value. In scripts, text(key,
// values) is the text now; showText(element, () => text(...)) shows it and
// shows it again in the new language when the reader switches; what a script
// draws (the plot) it draws again on onLanguageChange.
import english from './page_text_en.js';
import german from './page_text_de.js';

export const tables = { en: english, de: german };
const storageKey = 'alpha-test-demo.language';
const listeners = [];
let language = 'en';

// German when the first German or English entry of the browser's list is
// German; English otherwise.
export function browserLanguage(preferred) {
  for (const tag of preferred ?? []) {
    const primary = String(tag).toLowerCase().split('-')[0];
    if (primary === 'de' || primary === 'en') {
      return primary;
    }
  }
  return 'en';
}

// localStorage may be missing or refuse (private windows, some file: pages).
function storedLanguage() {
  try {
    const stored = window.localStorage.getItem(storageKey);
    return stored in tables ? stored : null;
  } catch {
    return null;
  }
}

function storeLanguage(chosen) {
  try {
    window.localStorage.setItem(storageKey, chosen);
  } catch {
    // Not remembered, still shown.
  }
}

export function currentLanguage() {
  return language;
}

// The text of key in the current language, its {name} places filled from
// values. A key missing from a table falls back to English, then to the key.
export function text(key, values = {}) {
  const template = tables[language][key] ?? english[key] ?? key;
  return template.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

// Elements carry their key in data-text (their text) and in
// data-text-<attribute> (an attribute's value, e.g. data-text-aria-label).
export function applyStaticTexts(root = document) {
  for (const element of root.querySelectorAll('*')) {
    for (const { name, value } of [...element.attributes]) {
      if (name === 'data-text') {
        element.textContent = text(value);
      } else if (name.startsWith('data-text-')) {
        element.setAttribute(name.slice('data-text-'.length), text(value));
      }
    }
  }
}

// Called with the language whenever it changes, so that texts made by the
// page's scripts are made again.
export function onLanguageChange(listener) {
  listeners.push(listener);
}

// Texts a script gave an element (its text, or an attribute's value), made
// again in the new language when it changes: element -> { attribute: render }.
const shownTexts = new Map();

function applyShownTexts() {
  for (const [element, renders] of shownTexts) {
    if (!element.isConnected) {
      shownTexts.delete(element);
      continue;
    }
    for (const [attribute, render] of Object.entries(renders)) {
      showRendered(element, attribute, render);
    }
  }
}

function showRendered(element, attribute, render) {
  const shown = render();
  if (attribute === '') {
    element.textContent = shown;
  } else {
    element.setAttribute(attribute, shown);
  }
}

// Shows render() as element's text (or as the attribute's value), now and
// again whenever the language changes, until the next showText for the same
// element and attribute.
export function showText(element, render, attribute = '') {
  // The script's text from now on, not the one the page's HTML gave it.
  element.removeAttribute(attribute === '' ? 'data-text' : `data-text-${attribute}`);
  const renders = shownTexts.get(element) ?? {};
  renders[attribute] = render;
  shownTexts.set(element, renders);
  showRendered(element, attribute, render);
}

export function setLanguage(chosen, { remember = false } = {}) {
  language = chosen in tables ? chosen : 'en';
  if (remember) {
    storeLanguage(language);
  }
  document.documentElement.lang = language;
  for (const control of document.querySelectorAll('select[name="lang"]')) {
    control.value = language;
  }
  applyStaticTexts();
  applyShownTexts();
  for (const listener of listeners) {
    listener(language);
  }
}

// The language the reader chose on the page before, else the browser's; the
// page's language control (select name="lang") switches and remembers it.
export function startLanguage() {
  for (const control of document.querySelectorAll('select[name="lang"]')) {
    control.addEventListener('change', () => setLanguage(control.value, { remember: true }));
  }
  // Some browsers give an empty list, and navigator.language alone.
  const preferred = navigator.languages?.length ? navigator.languages : [navigator.language];
  setLanguage(storedLanguage() ?? browserLanguage(preferred));
}
