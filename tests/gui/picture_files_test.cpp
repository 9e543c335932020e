// The target builder's picture files of the kinds Qt reads load as pictures of their own size,
// as the window's Image Pool loads exported pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "tests/support/PictureFiles.h"

namespace {

using testsupport::PictureFileKind;

QImage Load(const std::vector<std::uint8_t>& file, const char* format) {
    // The bytes go into an in-memory buffer and are read with the named format forced, so no file
    // is written and no format is guessed.
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    return reader.read();
}

TEST(PictureFiles, KindsQtReadsLoadAtTheirSize) {
    struct LoadCase {
        PictureFileKind kind;
        const char* format;
        // The expected width and height; every picture here is square.
        int side;
    };
    const LoadCase cases[] = {{PictureFileKind::Bitmap, "bmp", 2},
                              {PictureFileKind::Icon, "ico", 16},
                              {PictureFileKind::Cursor, "cur", 16},
                              {PictureFileKind::Gif, "gif", 1},
                              {PictureFileKind::Jpeg, "jpeg", 8}};
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.format);
        // A format that this Qt build lacks counts as a failure, not a skip, and the loop goes on
        // to the other kinds.
        if (!QImageReader::supportedImageFormats().contains(c.format)) {
            ADD_FAILURE() << "Qt cannot read " << c.format << " here";
            continue;
        }
        const QImage image = Load(testsupport::PictureFile(c.kind), c.format);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.side);
        EXPECT_EQ(image.height(), c.side);
    }
}

}  // namespace
