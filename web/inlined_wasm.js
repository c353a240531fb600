// The program's WebAssembly, inlined as base64 in the page's head and
// compiled at once, while the browser goes on reading and laying out the rest
// of the page; the program's factory takes the compiled module through its
// instantiateWasm hook (instantiateInlinedWasm) instead of decoding and
// compiling the module itself once it is called. A classic script, so that
// the page works opened from disk.
const inlinedWasm = (() => {
  const base64 = '@WASM_BASE64@';
  let bytes;
  if (typeof Uint8Array.fromBase64 === 'function') {
    bytes = Uint8Array.fromBase64(base64);
  } else {
    const text = atob(base64);
    bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      bytes[i] = text.charCodeAt(i);
    }
  }
  // Without WebAssembly the runtime says so itself when the factory starts.
  if (typeof WebAssembly !== 'object') {
    return null;
  }
  const compiled = WebAssembly.compile(bytes);
  // Reported to whoever instantiates it.
  compiled.catch(() => {});
  return compiled;
})();

// For the factory's instantiateWasm(imports, receiveInstance): instantiates
// the compiled module with the runtime's imports and hands it over, which
// starts the program; failed(reason) when there is no module to start. What
// the program's start throws past the runtime's own handlers (an abort, which
// the runtime has reported) ends here, as it does in the runtime's own
// instantiation.
function instantiateInlinedWasm(imports, receiveInstance, failed) {
  inlinedWasm
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })))
    .then(({ instance, module }) => receiveInstance(instance, module), failed)
    .catch(() => {});
  return {};
}
