/*
 * Shows the run's extracted pictures one at a time, chosen with a scroll bar, and can show the
 * chosen one at full size in a clip area, panned by two sliders. All the shown state lives in the
 * WindowModel: the handlers write its fields and call Refresh, which pushes them back onto the
 * widgets. This class itself keeps just the count and generation of the list it last showed, so
 * the newest picture is loaded only when that list grows or is replaced. The full view copies the
 * small picture and places it with SliderOffset, in twips turned back into pixels.
 */
#include "shell/gui/ImagePoolView.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollBar>

#include "shell/gui/Controls.h"
#include "shell/gui/ImageNameParts.h"
#include "shell/gui/PoolPicture.h"
#include "shell/gui/TargetText.h"

namespace redere6 {

namespace {

// Skips an unchanged text, so that repeated Refresh calls do not move the cursor of a box the user
// may be reading. A new text is shown from its start.
void SetText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    box->setText(text);
    box->setCursorPosition(0);
}

// The offset, in twips, of a picture moved by a slider: value 0 puts its corner 100 twips inside
// the clip area, the maximum its far edge 150 twips inside the far edge.
double SliderOffset(int value, int maximum, double picture, double clip) {
    // With maximum 100, a 3000-twip picture and a 2000-twip clip: value 0 gives 100. Value 100
    // gives -(3000 - 2000 + 250) + 100 = -1150, which puts the far edge at 1850, 150 inside 2000.
    // Value 50 gives -525.
    return static_cast<double>(value) / maximum * -(picture - clip + 250) + 100;
}

}  // namespace

// A single click on the small picture opens the full view. A click on the full picture or on the
// clip area, or a double-click on the Graphic View frame, returns to the details.
ImagePoolView::ImagePoolView(const MainControls& controls, WindowModel& window,
                             std::function<std::string()> pictureFolder)
    : c_(controls), window_(window), pictureFolder_(std::move(pictureFolder)) {
    QObject::connect(c_.vscImagePool, &QScrollBar::valueChanged, c_.vscImagePool, [this](int v) { OnChoose(v); });
    // A click opens and closes the full-size view, as the Done text tells the user; a double-click
    // does the same, its second press finding the view already in the state it asks for.
    for (auto signal : {&PictureBox::Clicked, &PictureBox::DoubleClicked}) {
        QObject::connect(c_.picGraphicImage, signal, c_.picGraphicImage, [this] { ShowFullSize(); });
        QObject::connect(c_.picGraphicView, signal, c_.picGraphicView, [this] { BackToDetails(); });
    }
    QObject::connect(c_.picPictureClip, &PictureBox::Clicked, c_.picPictureClip, [this] { BackToDetails(); });
    QObject::connect(c_.fmeGraphicView, &Frame::DoubleClicked, c_.fmeGraphicView, [this] { BackToDetails(); });
    QObject::connect(c_.hscUpDown, &QScrollBar::valueChanged, c_.hscUpDown, [this](int v) { MoveVertically(v); });
    QObject::connect(c_.hscLeftRight, &QScrollBar::valueChanged, c_.hscLeftRight,
                     [this](int v) { MoveHorizontally(v); });
}

void ImagePoolView::Refresh() {
    const OutputList& names = window_.ImageNames;
    c_.lstImageName->Show(names, window_.CodePage);
    // An exporter shows each picture it adds; a cleared list shows none.
    if (names.Count() != shownNames_ || names.Generation() != shownGeneration_) {
        shownNames_ = names.Count();
        shownGeneration_ = names.Generation();
        // An emptied list clears the small picture. Otherwise the newest entry, the last one in
        // the list, is loaded.
        if (names.Empty())
            c_.picGraphicImage->clear();
        else
            c_.picGraphicImage->setPixmap(Load(names[names.Count() - 1]));
    }
    // The range and value come from the model. QScrollBar raises valueChanged only when the value
    // differs, so writing back the value that OnChoose stored starts no second choice.
    c_.vscImagePool->setMaximum(window_.ImagePoolMaximum);
    c_.vscImagePool->setValue(window_.ImagePoolValue);
    c_.vscImagePool->setVisible(window_.ImagePoolVisible);
    SetText(c_.txtFormName, FromTargetText(window_.FormNameBox, window_.CodePage));
    SetText(c_.txtOwnerName, FromTargetText(window_.OwnerNameBox, window_.CodePage));
    SetText(c_.txtImageProperty, FromTargetText(window_.ImagePropertyBox, window_.CodePage));
    c_.picGraphicImage->setEnabled(window_.GraphicImageEnabled);

    c_.fmeObjectDetails->setVisible(window_.ObjectDetailsVisible);
    c_.fmeGraphicView->setVisible(window_.GraphicViewVisible);
    // Leaving the full view drops its picture and hides all four slider widgets. ShowFullSize
    // shows again only the sliders that the picture's size needs.
    if (!window_.GraphicViewVisible) {
        c_.picGraphicView->clear();
        for (QWidget* slider : {static_cast<QWidget*>(c_.lblLR), static_cast<QWidget*>(c_.hscLeftRight),
                                static_cast<QWidget*>(c_.lblUD), static_cast<QWidget*>(c_.hscUpDown)})
            slider->hide();
    }
}

// Setting each bar to its minimum pans the picture through the valueChanged connections. A bar
// that is already there raises nothing.
void ImagePoolView::ResetPicturePosition() {
    c_.hscLeftRight->setValue(c_.hscLeftRight->minimum());
    c_.hscUpDown->setValue(c_.hscUpDown->minimum());
}

void ImagePoolView::OnChoose(int value) {
    // This is stored before the range check, so even an index past the list is remembered, and
    // Refresh puts the bar back there.
    window_.ImagePoolValue = value;
    const OutputList& names = window_.ImageNames;
    // An empty list, a negative value or a value past the last entry stops here, before any
    // indexing.
    if (names.Empty() || value < 0 || static_cast<std::size_t>(value) >= names.Count()) return;
    const std::string& entry = names[static_cast<std::size_t>(value)];
    const ImageNameParts parts = SplitImageName(entry);
    window_.FormNameBox = parts.Form;
    window_.OwnerNameBox = parts.Owner;
    window_.ImagePropertyBox = parts.Property;
    // Loaded here because Refresh reloads only when the list's count or generation changes, and a
    // choice changes neither.
    c_.picGraphicImage->setPixmap(Load(entry));
    Refresh();
}

void ImagePoolView::ShowFullSize() {
    // Copies whatever the small picture holds, so an empty small picture gives an empty full view.
    const QPixmap picture = c_.picGraphicImage->pixmap();
    c_.picGraphicView->setPixmap(picture);
    c_.picGraphicView->resize(picture.size());
    c_.hscLeftRight->setValue(0);
    c_.hscUpDown->setValue(0);
    window_.ObjectDetailsVisible = false;
    window_.GraphicViewVisible = true;
    c_.picProcedureProg->hide();
    // Refresh runs before the size tests: it makes the Graphic View frame visible, and with
    // GraphicViewVisible true it leaves the sliders alone.
    Refresh();
    const bool wider = c_.picGraphicView->width() > c_.picPictureClip->width();
    const bool higher = c_.picGraphicView->height() > c_.picPictureClip->height();
    c_.lblLR->setVisible(wider);
    c_.hscLeftRight->setVisible(wider);
    c_.lblUD->setVisible(higher);
    c_.hscUpDown->setVisible(higher);
    // Called directly because the setValue(0) calls above emit nothing when a bar already stood at
    // 0.
    MoveHorizontally(0);
    MoveVertically(0);
}

void ImagePoolView::BackToDetails() {
    window_.GraphicViewVisible = false;
    window_.ObjectDetailsVisible = true;
    Refresh();
}

void ImagePoolView::MoveVertically(int value) {
    const double top = SliderOffset(value, c_.hscUpDown->maximum(), c_.picGraphicView->height() * kTwipsPerPixel,
                                    c_.picPictureClip->height() * kTwipsPerPixel);
    // The twips came from pixel sizes times kTwipsPerPixel, so they go back with a factor of 1.
    // Only the top changes; x stays as it is.
    c_.picGraphicView->move(c_.picGraphicView->x(), DesignLayout::ToPixels(top, 1));
}

void ImagePoolView::MoveHorizontally(int value) {
    const double left = SliderOffset(value, c_.hscLeftRight->maximum(), c_.picGraphicView->width() * kTwipsPerPixel,
                                     c_.picPictureClip->width() * kTwipsPerPixel);
    c_.picGraphicView->move(DesignLayout::ToPixels(left, 1), c_.picGraphicView->y());
}

// The folder is asked for at each load and joined to the entry with no separator added, so it has
// to end with one. decodeName turns the local 8-bit path into a QString.
QPixmap ImagePoolView::Load(const std::string& entry) const {
    return LoadPoolPicture(QFile::decodeName(QByteArray::fromStdString(pictureFolder_() + entry)));
}

}  // namespace redere6
