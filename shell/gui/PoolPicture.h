#pragma once

#include <QPixmap>
#include <QString>

namespace redere6 {

// The text a metafile's placeholder shows: the toolkit draws no Windows metafiles.
inline constexpr const char* kMetafileNotShown = "metafile: not shown";
// The text shown for a picture file the toolkit cannot read (gone or damaged since its export).
inline constexpr const char* kPictureNotShown = "picture: cannot be shown";

// The picture of an exported file as the Image Pool shows it: bitmaps, icons, cursors, GIF and
// JPEG through the toolkit's readers; a metafile (.wmf, .emf) or an unreadable file as a
// placeholder that says so.
QPixmap LoadPoolPicture(const QString& path);

}  // namespace redere6
