// Turns a picture the browser can decode into a mask for the program, by the
// rule tools/make_mask.sh follows (see its opening comment): EXIF orientation
// applied, SVG drawn at the mask's size, scaled to size x size by
// ImageMagick's filter (picture_scaling.js); the transparency way when at
// least 1 % of the inner square is more than half transparent, else the
// brightness way (flattened over white, Rec. 601 luma,
// levels stretched to 0-255); bottom row first.
//
// pictureToMask(blob, { size, way, keepLevels, percentText }) resolves to
//   { bytes, way, why, pictureWidth, pictureHeight }
//     bytes: Uint8Array, the whole binary PGM ("P5\nN N\n255\n", then
//            N * N greys, the picture's bottom row first)
//     way:   'transparency' or 'brightness'
//     why:   the few words make_mask.sh prints in brackets after the way, as
//            parts for whyText, which puts them in the reader's language
//     pictureWidth, pictureHeight: the picture's own size, before it is
//            scaled to the square
// or to null when the browser cannot decode the blob as a picture. The
// options are make_mask.sh's: size (-s, 256 by default), way ('auto' by
// default, 'transparency' as --alpha, 'brightness' as --brightness) and
// keepLevels (--keep-levels); percentText(count, total) writes the shares in
// why (the mask library's, in mask_library.js).
// An ES module, bundled into the page (web/CMakeLists.txt); it exports
// pictureToMask and whyText, its helpers live inside it but for the scaling
// (picture_scaling.js).

import { scaledPixels } from './picture_scaling.js';

// A part of why: make_mask.sh's words, with $name for each value. Marked for
// xgettext: they are texts of the tools' catalogues (po/), where make_mask.sh
// has the same ones.
const _ = (words, values = {}) => ({ words, values });

// The words of why, each put through translate (the catalogues' text in the
// reader's language; as written by default) and its values filled in.
function whyText(why, translate = (words) => words) {
  return why
    .map(({ words, values }) =>
      translate(words).replace(/\$(\w+)/g, (whole, name) => (name in values ? String(values[name]) : whole)),
    )
    .join('; ');
}

async function pictureToMask(blob, { size = 256, way: forcedWay = 'auto', keepLevels = false, percentText } = {}) {
  // The picture's RGBA values (not premultiplied) at size x size, with its
  // own size: { data, width, height }, or null.
  async function decodedPixels(blob, size) {
    const canvas = document.createElement('canvas');
    canvas.width = size;
    canvas.height = size;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';

    const svg = await svgDocument(blob);
    if (svg !== null) {
      const image = await svgImage(svg);
      if (image === null) {
        return null;
      }
      context.drawImage(image, 0, 0, size, size);
      return {
        data: context.getImageData(0, 0, size, size).data,
        width: image.naturalWidth,
        height: image.naturalHeight,
      };
    }
    let bitmap;
    try {
      // Colours as stored, as ImageMagick reads them: no gamma chunk or
      // colour profile applied.
      bitmap = await createImageBitmap(blob, { imageOrientation: 'from-image', colorSpaceConversion: 'none' });
    } catch (error) {
      return null;
    }
    const { width, height } = bitmap;
    canvas.width = width;
    canvas.height = height;
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const rgba = context.getImageData(0, 0, width, height).data;
    const data = width === size && height === size ? rgba : scaledPixels(rgba, width, height, size);
    return { data, width, height };
  }

  // The SVG document in the blob (gzip-compressed too), or null for any other
  // picture.
  async function svgDocument(blob) {
    const head = new Uint8Array(await blob.slice(0, 2).arrayBuffer());
    let data = blob;
    if (head[0] === 0x1f && head[1] === 0x8b && typeof DecompressionStream === 'function') {
      try {
        data = await new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).blob();
      } catch (error) {
        return null;
      }
    }
    const start = await data.slice(0, 4096).text();
    if (!/<svg[\s>]/.test(start) && blob.type !== 'image/svg+xml') {
      return null;
    }
    return new Blob([await data.arrayBuffer()], { type: 'image/svg+xml' });
  }

  // An <img> of the SVG, decoded, or null.
  function svgImage(svg) {
    return new Promise((resolve) => {
      const url = URL.createObjectURL(svg);
      const image = new Image();
      image.onload = () => {
        URL.revokeObjectURL(url);
        resolve(image);
      };
      image.onerror = () => {
        URL.revokeObjectURL(url);
        resolve(null);
      };
      image.src = url;
    });
  }

  // The brightness way: greys from the picture flattened over white, their
  // levels stretched to 0-255 unless flat or kept; returns what was done to
  // the levels.
  function brightnessGreys(rgba, greys) {
    let darkest = 255;
    let brightest = 0;
    for (let i = 0; i < greys.length; ++i) {
      const alpha = rgba[i * 4 + 3] / 255;
      const over = (value) => value * alpha + 255 * (1 - alpha);
      // ImageMagick's Rec601Luma weights, to the grey make_mask.sh gets.
      const luma = 0.298839 * over(rgba[i * 4]) + 0.586811 * over(rgba[i * 4 + 1]) + 0.11435 * over(rgba[i * 4 + 2]);
      const grey = Math.round(luma);
      greys[i] = grey;
      darkest = Math.min(darkest, grey);
      brightest = Math.max(brightest, grey);
    }
    const levels = darkest + '\u2013' + brightest;
    const fullLevels = '0\u2013255';
    if (darkest === brightest) {
      return _('one grey throughout ($darkest), left as it is', { darkest });
    }
    if (keepLevels) {
      return _('levels kept at $levels', { levels });
    }
    if (darkest === 0 && brightest === 255) {
      return _('levels $full_levels already', { full_levels: fullLevels });
    }
    for (let i = 0; i < greys.length; ++i) {
      greys[i] = Math.round(((greys[i] - darkest) * 255) / (brightest - darkest));
    }
    return _('levels stretched from $levels to $full_levels', { levels, full_levels: fullLevels });
  }

  const decoded = await decodedPixels(blob, size);
  if (decoded === null) {
    return null;
  }
  const rgba = decoded.data;
  const pixelCount = size * size;
  const border = Math.floor((size + 8) / 16);
  const inner = size - 2 * border;

  let lowestAlpha = 255;
  let transparentInside = 0;
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) {
      const alpha = rgba[(row * size + column) * 4 + 3];
      lowestAlpha = Math.min(lowestAlpha, alpha);
      const inside = row >= border && row < border + inner && column >= border && column < border + inner;
      if (inside && alpha < 128) {
        ++transparentInside;
      }
    }
  }

  const greys = new Uint8Array(pixelCount);
  let way;
  const why = [];
  const share = () => percentText(transparentInside, inner * inner);
  if (forcedWay !== 'auto') {
    way = forcedWay;
    why.push(_('chosen by hand'));
  } else if (transparentInside * 100 >= inner * inner) {
    way = 'transparency';
    why.push(_('the transparent part is a shape: $share % of the inner picture', { share: share() }));
  } else {
    way = 'brightness';
    why.push(
      lowestAlpha === 255
        ? _('no transparency')
        : _('transparent only at the edges or in a few pixels: $share %', { share: share() }),
    );
  }
  if (way === 'transparency') {
    for (let i = 0; i < pixelCount; ++i) {
      greys[i] = rgba[i * 4 + 3];
    }
  } else {
    why.push(brightnessGreys(rgba, greys));
  }

  const header = 'P5\n' + size + ' ' + size + '\n255\n';
  const bytes = new Uint8Array(header.length + pixelCount);
  for (let i = 0; i < header.length; ++i) {
    bytes[i] = header.charCodeAt(i);
  }
  for (let row = 0; row < size; ++row) {
    const from = (size - 1 - row) * size;
    bytes.set(greys.subarray(from, from + size), header.length + row * size);
  }
  return { bytes, way, why, pictureWidth: decoded.width, pictureHeight: decoded.height };
}

export { pictureToMask, whyText };
