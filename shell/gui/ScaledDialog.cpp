#include "shell/gui/ScaledDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "shell/gui/BrokenLines.h"
#include "shell/gui/Colours.h"
#include "shell/gui/Fonts.h"

namespace redere6 {

ScaledDialog::ScaledDialog(QWidget* parent, const char* name, const QString& caption, double clientWidth,
                           double clientHeight, ScaleFactors factors)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      builder_(layout_),
      factors_(factors),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
    setFont(SansSerifFont(kScaledFontPoints));
    setFixedSize(DesignLayout::ToPixels(clientWidth, 1), DesignLayout::ToPixels(clientHeight, 1));
}

void ScaledDialog::ScaleAndCentre() {
    setFixedSize(DesignLayout::ToPixels(clientWidth_, factors_.X), DesignLayout::ToPixels(clientHeight_, factors_.Y));
    ScaleFontAndCentre();
    layout_.Apply(factors_);
}

void ScaledDialog::ScaleFontAndCentre() {
    QFont font = this->font();
    font.setPointSizeF(static_cast<float>(kScaledFontPoints * factors_.X));
    setFont(font);
    CentreOnScreen(this);
}

void ScaledDialog::SetClientHeight(double twips) {
    clientHeight_ = twips;
    setFixedHeight(DesignLayout::ToPixels(twips, factors_.Y));
}

void ScaledDialog::GrowToShowText(QTextEdit* box, QWidget* frame, std::vector<QWidget*> below) {
    growingBox_ = box;
    growingFrame_ = frame;
    below_ = std::move(below);
}

void ScaledDialog::GrowNow() {
    QTextEdit* box = growingBox_;
    if (!box) return;
    // The text laid out as the box lays it out once it needs no scroll bar.
    const std::unique_ptr<QTextDocument> laidOut(box->document()->clone());
    laidOut->setTextWidth(box->contentsRect().width());
    // Two pixels more for the borders that snapping to device pixels may move.
    const int wanted = static_cast<int>(std::ceil(laidOut->size().height())) + 2 - box->contentsRect().height();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int decorations = frameGeometry().height() - height();
    const int room = screen ? screen->availableGeometry().height() - decorations - height() : 0;
    const int grow = std::min(wanted, room);
    if (grow <= 2) return;
    box->resize(box->width(), box->height() + grow);
    // Laid out again at its full width: a scroll bar the small box showed would narrow it for good.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    growingFrame_->resize(growingFrame_->width(), growingFrame_->height() + grow);
    for (QWidget* control : below_) control->move(control->x(), control->y() + grow);
    setFixedHeight(height() + grow);
}

void ScaledDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The caption and border the window manager adds are known only now: they take room too.
    GrowNow();
    layout_.SnapToDevicePixels();
    // The window manager knows the frame only now.
    CentreOnScreen(this);
}

QTextEdit* CentredTextBox(FormBuilder& builder, const char* name, QWidget* parent, TwipRect design,
                          Placement placement) {
    auto* box = builder.Place(new QTextEdit(parent), name, design, placement);
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setPlainText("(Set at runtime)");
    return box;
}

void SetCentredText(QTextEdit* box, const QString& text) {
    QString lines = text;
    lines.replace("\r\n", "\n");
    box->setPlainText(lines);
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
}

QString TextBrokenToFit(const QTextEdit* box, const QString& text) {
    // The room a line has in the box beside the scroll bar a long text brings, less a pixel each
    // side for rounding.
    const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    const double width = box->contentsRect().width() - scrollBar - 2 * box->document()->documentMargin() - 2;
    return BrokenToWidth(text, box->font(), width);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The screen less its panels; halves with the remainder dropped. A window larger than that
    // keeps its caption and menus on the screen.
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    window->move(std::max(area.x(), area.x() + (area.width() - frame.width()) / 2),
                 std::max(area.y(), area.y() + (area.height() - frame.height()) / 2));
}

}  // namespace redere6
