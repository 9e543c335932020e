#pragma once

// Small picture files of each kind the exporter writes, made by the toolkit where it can write the
// kind and by hand where it cannot (GIF, metafiles).

#include <QColor>
#include <QSize>
#include <cstdint>
#include <vector>

namespace guitest {

using PictureBytes = std::vector<std::uint8_t>;

// A picture of that size filled with one colour, in the toolkit's format ("BMP", "ICO", "JPG").
PictureBytes FilledPicture(const char* format, QSize size, QColor colour);
// A cursor: an icon file whose type word says cursor.
PictureBytes FilledCursor(QSize size, QColor colour);
// A 1 x 1 GIF of one red pixel.
PictureBytes RedPixelGif();
// The start of a placeable metafile and of an enhanced metafile: their kinds, not real drawings.
PictureBytes PlaceableMetafile();
PictureBytes EnhancedMetafile();

}  // namespace guitest
