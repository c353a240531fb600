'use strict';
// Turns a picture the browser can decode into a mask. Stand-in until the
// converter is in: it reads no picture, so every file runs as it is.
async function pictureToMask(blob, size = 256) {
  return null;
}
