#pragma once

#include <QDialog>
#include <vector>

#include "shell/gui/DesignLayout.h"
#include "shell/gui/FormBuilder.h"

class QTextEdit;

namespace redere6 {

// A modal dialog laid out in twips that scales itself by the Scale item checked when it loads:
// its client area (the base size less the caption and border, which the window manager draws)
// and every control's base rectangle times the factors, every font 7.8 points times x, centred.
class ScaledDialog : public QDialog {
public:
    ScaledDialog(QWidget* parent, const char* name, const QString& caption, double clientWidth, double clientHeight,
                 ScaleFactors factors);

    ScaleFactors Factors() const { return factors_; }

protected:
    FormBuilder& Builder() { return builder_; }
    // Lays the dialog out for its factors and centres it on the screen.
    void ScaleAndCentre();
    // The password dialog keeps its size: only its font and its place change.
    void ScaleFontAndCentre();
    void SetClientHeight(double twips);
    // When shown, makes the box, the frame that holds it and the dialog taller by what the box's
    // text needs to show whole, as far as the screen has room, and moves the controls below the
    // frame down as far.
    void GrowToShowText(QTextEdit* box, QWidget* frame, std::vector<QWidget*> below);
    void showEvent(QShowEvent* event) override;

private:
    void GrowNow();

    DesignLayout layout_;
    FormBuilder builder_;
    ScaleFactors factors_;
    double clientWidth_, clientHeight_;
    QTextEdit* growingBox_ = nullptr;
    QWidget* growingFrame_ = nullptr;
    std::vector<QWidget*> below_;
};

// A locked, multi-line, centred text box.
QTextEdit* CentredTextBox(FormBuilder& builder, const char* name, QWidget* parent, TwipRect design,
                          Placement placement = {});
// Shows the text (lines ended by CR LF) centred, as plain text.
void SetCentredText(QTextEdit* box, const QString& text);
// The text (lines ended by CR LF) with each line broken to fit the box as it is laid out now
// (BreakIntoLines): at spaces, a path or a command whole when a line holds it, a long name at its
// separators before ever inside a word.
QString TextBrokenToFit(const QTextEdit* box, const QString& text);

// Puts a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace redere6
