// Scales a decoded picture to size x size as ImageMagick's -resize does in
// tools/make_mask.sh, so that the page's masks do not depend on the browser's
// own drawImage filter (each engine has another: a sharper cubic in WebKit,
// bilinear in Firefox). ImageMagick's default filter: Mitchell-Netravali
// (B = C = 1/3) when the picture grows or has transparency, else Lanczos 3;
// two passes, the one across the longer side first, a shrinking filter
// widened by the shrink; colours weighted by their opacity.
//
// scaledPixels(rgba, width, height, size) takes and returns RGBA bytes, not
// premultiplied (as getImageData gives them), rows top first.

const MITCHELL = { support: 2, weight: cubic(1 / 3, 1 / 3) };
const LANCZOS = { support: 3, weight: (x) => (Math.abs(x) < 3 ? sinc(x) * sinc(x / 3) : 0) };

function cubic(b, c) {
  return (x) => {
    const t = Math.abs(x);
    if (t < 1) {
      return ((12 - 9 * b - 6 * c) * t * t * t + (-18 + 12 * b + 6 * c) * t * t + (6 - 2 * b)) / 6;
    }
    if (t < 2) {
      return ((-b - 6 * c) * t * t * t + (6 * b + 30 * c) * t * t + (-12 * b - 48 * c) * t + (8 * b + 24 * c)) / 6;
    }
    return 0;
  };
}

function clamp(value) {
  return Math.min(Math.max(value, 0), 255);
}

function sinc(x) {
  return x === 0 ? 1 : Math.sin(Math.PI * x) / (Math.PI * x);
}

// For each of the count samples across a line of from samples: the first
// source sample and the weights of it and those after it, summing to 1.
function contributions(from, count, filter) {
  const factor = count / from;
  const widen = Math.max(1 / factor, 1);
  const support = widen * filter.support;
  const result = [];
  for (let i = 0; i < count; ++i) {
    const centre = (i + 0.5) / factor;
    const start = Math.floor(Math.max(centre - support + 0.5, 0));
    const stop = Math.floor(Math.min(centre + support + 0.5, from));
    const weights = new Float64Array(stop - start);
    let sum = 0;
    for (let n = 0; n < weights.length; ++n) {
      weights[n] = filter.weight((start + n - centre + 0.5) / widen);
      sum += weights[n];
    }
    if (sum !== 0) {
      weights.forEach((weight, n) => (weights[n] = weight / sum));
    }
    result.push({ start, weights });
  }
  return result;
}

// One pass along rows (step 4, lines width * 4 apart) or columns: lines
// source lines of from pixels become lines of count pixels.
function pass(source, lines, from, count, filter, acrossRows) {
  const target = new Float64Array(lines * count * 4);
  const taps = contributions(from, count, filter);
  for (let line = 0; line < lines; ++line) {
    for (let i = 0; i < count; ++i) {
      const { start, weights } = taps[i];
      let alpha = 0;
      let red = 0;
      let green = 0;
      let blue = 0;
      for (let n = 0; n < weights.length; ++n) {
        const at = (acrossRows ? line * from + start + n : (start + n) * lines + line) * 4;
        const opacity = weights[n] * source[at + 3];
        alpha += opacity;
        red += opacity * source[at];
        green += opacity * source[at + 1];
        blue += opacity * source[at + 2];
      }
      const to = (acrossRows ? line * count + i : i * lines + line) * 4;
      const spread = Math.abs(alpha) < 1e-12 ? 0 : 1 / alpha;
      target[to] = clamp(red * spread);
      target[to + 1] = clamp(green * spread);
      target[to + 2] = clamp(blue * spread);
      target[to + 3] = clamp(alpha);
    }
  }
  return target;
}

function scaledPixels(rgba, width, height, size) {
  let opaque = true;
  for (let i = 3; i < rgba.length && opaque; i += 4) {
    opaque = rgba[i] === 255;
  }
  const filter = !opaque || size * size > width * height ? MITCHELL : LANCZOS;
  let pixels;
  if (height > width) {
    pixels = pass(pass(rgba, height, width, size, filter, true), size, height, size, filter, false);
  } else {
    pixels = pass(pass(rgba, width, height, size, filter, false), size, width, size, filter, true);
  }
  return Uint8ClampedArray.from(pixels, Math.round);
}

export { scaledPixels };
