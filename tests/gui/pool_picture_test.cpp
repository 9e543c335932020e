// The pictures the Image Pool loads: every kind the exporter writes, metafiles as a placeholder
// that says so, and a file the toolkit cannot read.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "formdata/PictureKinds.h"
#include "shell/gui/PoolPicture.h"
#include "tests/gui/PictureFiles.h"

namespace guitest {
namespace {

QString Write(const QTemporaryDir& folder, const QString& name, const PictureBytes& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// Any metafile shows the same placeholder: its bytes are not drawn.
QImage MetafilePlaceholder() {
    QTemporaryDir folder;
    return redere6::LoadPoolPicture(Write(folder, "x.wmf", {1, 2, 3})).toImage();
}

TEST(PoolPicture, EachKindTheExporterWritesIsLoadedOrSaysWhyNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* Name;  // the extension the exporter gives its kind
        PictureBytes Bytes;
        QSize Size;  // empty: a placeholder
        QColor Colour;
        bool Metafile = false;
    };
    const Case cases[] = {
        {"bmp", FilledPicture("BMP", {12, 7}, Qt::red), {12, 7}, Qt::red},
        {"ico", FilledPicture("ICO", {16, 16}, Qt::blue), {16, 16}, Qt::blue},
        {"cur", FilledCursor({32, 32}, Qt::green), {32, 32}, Qt::green},
        {"gif", RedPixelGif(), {1, 1}, Qt::red},
        {"jpg", FilledPicture("JPG", {9, 9}, Qt::white), {9, 9}, Qt::white},
        {"wmf", PlaceableMetafile(), {}, {}, true},
        {"emf", EnhancedMetafile(), {}, {}, true},
    };
    for (const Case& c : cases) {
        // The test's own files are what the exporter would name them.
        EXPECT_EQ(redere6::PictureExtension(redere6::SniffPictureType(c.Bytes)), c.Name);
        const QImage image = redere6::LoadPoolPicture(Write(folder, QString("p.") + c.Name, c.Bytes)).toImage();
        ASSERT_FALSE(image.isNull()) << c.Name;
        if (c.Metafile) {
            EXPECT_EQ(image, MetafilePlaceholder()) << c.Name;
            continue;
        }
        EXPECT_EQ(image.size(), c.Size) << c.Name;
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), c.Colour.rgb()) << c.Name;
    }
}

TEST(PoolPicture, AFileThatCannotBeReadShowsAPlaceholderNotAnEmptyThumbnail) {
    QTemporaryDir folder;
    const QImage damaged = redere6::LoadPoolPicture(Write(folder, "d.bmp", {'B', 'M', 0, 0})).toImage();
    const QImage gone = redere6::LoadPoolPicture(folder.filePath("gone.ico")).toImage();
    ASSERT_FALSE(damaged.isNull());
    EXPECT_EQ(damaged, gone);
    EXPECT_NE(damaged, MetafilePlaceholder()) << "the two placeholders say different things";
    // The placeholder holds its text: dark pixels on white.
    bool dark = false;
    for (int y = 2; y < damaged.height() - 2 && !dark; ++y)
        for (int x = 2; x < damaged.width() - 2 && !dark; ++x) dark = qGray(damaged.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
}

}  // namespace
}  // namespace guitest
