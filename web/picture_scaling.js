// Scales a decoded picture to size x size as ImageMagick's -resize does in
// tools/make_mask.sh, so that the page's masks do not depend on the browser's
// own drawImage filter (each engine has another: a sharper cubic in WebKit,
// bilinear in Firefox). ImageMagick's default filter: Mitchell-Netravali
// (B = C = 1/3) when the picture grows or has transparency, else Lanczos 3;
// two passes, the one along the shorter side first, a shrinking filter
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

// Opacity-weighted sums of source pixels into one target pixel: four
// accumulators, then the colour divided by the opacity.
function store(target, to, alpha, red, green, blue) {
  const spread = Math.abs(alpha) < 1e-12 ? 0 : 1 / alpha;
  target[to] = clamp(red * spread);
  target[to + 1] = clamp(green * spread);
  target[to + 2] = clamp(blue * spread);
  target[to + 3] = clamp(alpha);
}

// Each of the rows of width pixels becomes count pixels wide.
function acrossRows(source, width, rows, count, filter) {
  const target = new Float64Array(rows * count * 4);
  const taps = contributions(width, count, filter);
  for (let row = 0; row < rows; ++row) {
    for (let i = 0; i < count; ++i) {
      const { start, weights } = taps[i];
      let alpha = 0;
      let red = 0;
      let green = 0;
      let blue = 0;
      for (let n = 0, at = (row * width + start) * 4; n < weights.length; ++n, at += 4) {
        const opacity = weights[n] * source[at + 3];
        alpha += opacity;
        red += opacity * source[at];
        green += opacity * source[at + 1];
        blue += opacity * source[at + 2];
      }
      store(target, (row * count + i) * 4, alpha, red, green, blue);
    }
  }
  return target;
}

// Each of the columns of height pixels becomes count pixels high; row by row,
// as the pixels lie in memory.
function downColumns(source, columns, height, count, filter) {
  const target = new Float64Array(count * columns * 4);
  const line = columns * 4;
  const sums = new Float64Array(line);
  contributions(height, count, filter).forEach(({ start, weights }, i) => {
    sums.fill(0);
    for (let n = 0; n < weights.length; ++n) {
      const weight = weights[n];
      const from = (start + n) * line;
      for (let at = 0; at < line; at += 4) {
        const opacity = weight * source[from + at + 3];
        sums[at] += opacity * source[from + at];
        sums[at + 1] += opacity * source[from + at + 1];
        sums[at + 2] += opacity * source[from + at + 2];
        sums[at + 3] += opacity;
      }
    }
    for (let at = 0; at < line; at += 4) {
      store(target, i * line + at, sums[at + 3], sums[at], sums[at + 1], sums[at + 2]);
    }
  });
  return target;
}

// A picture more than twice the mask's size on its shorter side first
// averaged over blocks of k x k pixels (the last ones cut short), k as large as
// leaves it so: a filter widened by the whole shrink would take seconds on a
// phone's photo. ImageMagick itself decodes a large JPEG smaller first.
function blockAveraged(rgba, width, height, k) {
  const columns = Math.ceil(width / k);
  const rows = Math.ceil(height / k);
  const target = new Float64Array(columns * rows * 4);
  for (let y = 0, from = 0; y < height; ++y) {
    const row = Math.floor(y / k) * columns;
    for (let column = 0, x = 0; column < columns; ++column) {
      let alpha = 0;
      let red = 0;
      let green = 0;
      let blue = 0;
      for (const stop = Math.min(x + k, width); x < stop; ++x, from += 4) {
        const opacity = rgba[from + 3];
        alpha += opacity;
        red += opacity * rgba[from];
        green += opacity * rgba[from + 1];
        blue += opacity * rgba[from + 2];
      }
      const to = (row + column) * 4;
      target[to] += red;
      target[to + 1] += green;
      target[to + 2] += blue;
      target[to + 3] += alpha;
    }
  }
  for (let row = 0; row < rows; ++row) {
    const high = Math.min(k, height - row * k);
    for (let column = 0; column < columns; ++column) {
      const count = high * Math.min(k, width - column * k);
      const at = (row * columns + column) * 4;
      store(target, at, target[at + 3] / count, target[at] / count, target[at + 1] / count, target[at + 2] / count);
    }
  }
  return { pixels: target, width: columns, height: rows };
}

function scaledPixels(rgba, width, height, size) {
  let opaque = true;
  for (let i = 3; i < rgba.length && opaque; i += 4) {
    opaque = rgba[i] === 255;
  }
  const filter = !opaque || size * size > width * height ? MITCHELL : LANCZOS;
  const k = Math.floor(Math.min(width, height) / (2 * size));
  const source = k >= 2 ? blockAveraged(rgba, width, height, k) : { pixels: rgba, width, height };
  const pixels =
    source.height > source.width
      ? downColumns(
          acrossRows(source.pixels, source.width, source.height, size, filter),
          size,
          source.height,
          size,
          filter,
        )
      : acrossRows(
          downColumns(source.pixels, source.width, source.height, size, filter),
          source.width,
          size,
          size,
          filter,
        );
  return Uint8ClampedArray.from(pixels, Math.round);
}

export { scaledPixels };
