/*
 * Turns an exported picture file into the pixmap the Image Pool shows: a metafile gets a drawn
 * placeholder at once, other files go through Qt's image readers, and a file no reader can decode
 * gets a placeholder saying so.
 */
#include "shell/gui/PoolPicture.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

#include "shell/gui/Fonts.h"

namespace redere6 {

namespace {

constexpr int kMargin = 6;

QPixmap Placeholder(const QString& text) {
    const QFont font = SansSerifFont(8);
    const QSize textSize = QFontMetrics(font).size(Qt::TextSingleLine, text);
    QPixmap pixmap(textSize.width() + 2 * kMargin, textSize.height() + 2 * kMargin);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // Shrunk by one pixel so that the border's right and bottom edges fall inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

}  // namespace

QPixmap LoadPoolPicture(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "wmf" || suffix == "emf") return Placeholder(kMetafileNotShown);
    // The exporter names each file by what its bytes are; a cursor is read by the icon reader.
    QImageReader reader(path, suffix == "cur" ? QByteArray("cur") : QByteArray());
    QImage image = reader.read();
    // A first read that fails is tried again with the format judged from the file's bytes rather
    // than its suffix.
    if (image.isNull()) {
        QImageReader any(path);
        any.setDecideFormatFromContent(true);
        image = any.read();
    }
    if (image.isNull()) return Placeholder(kPictureNotShown);
    return QPixmap::fromImage(image);
}

}  // namespace redere6
