/*
 * Builds small picture files in memory for the GUI tests. Kinds the toolkit can encode are drawn
 * as a one-colour image and saved through a buffer. A cursor is an icon with its type word
 * changed. GIF and metafiles are written byte by byte.
 */
#include "tests/gui/PictureFiles.h"

#include <QBuffer>
#include <QImage>

namespace guitest {

PictureBytes FilledPicture(const char* format, QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    // The encoded bytes are copied out of the QByteArray, so the result does not depend on the
    // buffer or the array.
    return PictureBytes(bytes.begin(), bytes.end());
}

PictureBytes FilledCursor(QSize size, QColor colour) {
    // The ICO header's type word sits at offset 2; setting it to 2 marks the file as a cursor. An
    // output of two bytes or fewer is returned unchanged.
    PictureBytes bytes = FilledPicture("ICO", size, colour);
    if (bytes.size() > 2) bytes[2] = 2;
    return bytes;
}

PictureBytes RedPixelGif() {
    return {'G', 'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,   0,
            0,   0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, 0x3B};
}

PictureBytes PlaceableMetafile() {
    // Only the four leading signature bytes are set; the remaining 60 bytes stay zero, so the file
    // has the kind but draws nothing.
    PictureBytes bytes(64, 0);
    bytes[0] = 0xD7;
    bytes[1] = 0xCD;
    bytes[2] = 0xC6;
    bytes[3] = 0x9A;
    return bytes;
}

PictureBytes EnhancedMetafile() {
    // Of the 108 zeroed bytes only byte 0 and the text " EMF" at offsets 40 to 43 are set.
    PictureBytes bytes(108, 0);
    bytes[0] = 1;
    bytes[40] = ' ';
    bytes[41] = 'E';
    bytes[42] = 'M';
    bytes[43] = 'F';
    return bytes;
}

}  // namespace guitest
