#pragma once

#include <QObject>
#include <QTimer>

class QLabel;
class QWidget;

namespace redere6 {

// A beep that is seen: the area is shown inverted for a moment, as a terminal's visual bell, for a
// machine whose tones cannot be heard.
class VisualBell final : public QObject {
public:
    explicit VisualBell(QWidget* area);

    // Flashes `times` times, each flash and each pause between two as long as `milliseconds`.
    void Ring(int times, int milliseconds);
    bool Lit() const;

private:
    void Step();
    void Light(bool lit);

    QWidget* area_;
    QLabel* flash_;
    QTimer timer_;
    int stepsLeft_ = 0;
};

}  // namespace redere6
