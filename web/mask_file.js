// Says why the program reads a greyscale PGM with "ppm format error" lines,
// in the words tools/check_mask uses, and makes the clean mask of it: binary
// P5, maxval 255, no comment, the same pixels in the same order (greys of
// another maxval, 16-bit ones too, scaled to 0-255).
//
// maskFileFaults(bytes) returns null when bytes are no PGM (P2 or P5) that
// can be parsed, or one the program reads without an error line; otherwise
//   { causes, clean }
//     causes: the faults in words, each a phrase without a full stop
//     clean:  Uint8Array, the clean mask, or null when the file cannot give
//             one (its pixel section cut short)
// An ES module, bundled into the page (web/CMakeLists.txt).
function maskFileFaults(bytes) {
  const isSpace = (byte) => byte === 0x20 || (byte >= 0x09 && byte <= 0x0d);
  const isDigit = (byte) => byte >= 0x30 && byte <= 0x39;
  let at = 0;
  let comment = null;

  // Skips white space and comments (a # to the end of its line); notes the
  // first comment that begins after the magic line, which the program
  // does not skip.
  function skipSpace() {
    for (;;) {
      while (at < bytes.length && isSpace(bytes[at])) {
        ++at;
      }
      if (bytes[at] !== 0x23) {
        return;
      }
      const start = at;
      while (at < bytes.length && bytes[at] !== 0x0a) {
        ++at;
      }
      const firstNewline = bytes.indexOf(0x0a);
      if (comment === null && firstNewline >= 0 && start > firstNewline) {
        let line = 1;
        for (let i = 0; i < start; ++i) {
          line += bytes[i] === 0x0a ? 1 : 0;
        }
        let text = String.fromCharCode(...bytes.subarray(start, Math.min(at, start + 50))).replace(/\r$/, '');
        if (at - start > 50) {
          text = text.slice(0, 47) + '...';
        }
        comment = { text, line };
      }
    }
  }

  // The decimal number at the current position, or null.
  function number() {
    skipSpace();
    if (!isDigit(bytes[at])) {
      return null;
    }
    let value = 0;
    while (isDigit(bytes[at])) {
      value = value * 10 + (bytes[at++] - 0x30);
    }
    return value;
  }

  skipSpace();
  if (bytes[at] !== 0x50 || (bytes[at + 1] !== 0x32 && bytes[at + 1] !== 0x35)) {
    return null;
  }
  const plain = bytes[at + 1] === 0x32;
  at += 2;
  const width = number();
  const height = number();
  const maxval = number();
  if (width === null || height === null || maxval === null || maxval < 1 || maxval > 65535) {
    return null;
  }
  const count = width * height;

  const causes = [];
  if (plain) {
    causes.push(
      'the plain-text P2 form, whose grey values are written in digits: ' +
        'the program takes only the binary P5 form and reads the digits as pixels',
    );
  }
  if (comment !== null) {
    causes.push(
      `a comment line after the magic number ("${comment.text}", line ${comment.line}), ` +
        'which the program does not skip, so it finds no width',
    );
  }
  if (maxval > 255) {
    causes.push(
      `maxval ${maxval}, two bytes per grey value (16 bits), while the program takes one ` +
        'byte per pixel, so the picture comes out striped',
    );
  } else if (maxval !== 255) {
    causes.push(
      `maxval ${maxval}: the program needs 255 and would take the grey values as if they ` + 'went up to 255',
    );
  }

  const greys = new Uint8Array(count);
  const scaled = (value) => Math.round((Math.min(value, maxval) * 255) / maxval);
  let complete = true;
  if (plain) {
    for (let i = 0; i < count; ++i) {
      const value = number();
      if (value === null) {
        complete = false;
        break;
      }
      greys[i] = scaled(value);
    }
  } else {
    // One white-space byte ends the header.
    ++at;
    const wide = maxval > 255;
    const needed = count * (wide ? 2 : 1);
    const present = Math.max(bytes.length - at, 0);
    if (present < needed) {
      complete = false;
      if (causes.length === 0) {
        causes.push(
          `a pixel section of ${present} bytes where the header asks for ${needed}: ` +
            'the file was cut off, or the sizes are wrong',
        );
      }
    } else {
      for (let i = 0; i < count; ++i) {
        greys[i] = wide ? scaled(bytes[at + 2 * i] * 256 + bytes[at + 2 * i + 1]) : scaled(bytes[at + i]);
      }
    }
  }
  if (causes.length === 0) {
    return null;
  }
  if (!complete) {
    return { causes, clean: null };
  }
  const header = `P5\n${width} ${height}\n255\n`;
  const clean = new Uint8Array(header.length + count);
  for (let i = 0; i < header.length; ++i) {
    clean[i] = header.charCodeAt(i);
  }
  clean.set(greys, header.length);
  return { causes, clean };
}

export { maskFileFaults };
