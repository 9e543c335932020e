#include "shell/gui/ScaledDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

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

void ScaledDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QRect frame = window->frameGeometry();
    // Halves with the remainder dropped.
    window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

}  // namespace redere6
