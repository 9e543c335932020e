/*
 * Flashes a widget by laying an inverted snapshot over it and toggling that overlay on a timer,
 * counting down the lit and dark steps.
 */
#include "shell/gui/VisualBell.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace redere6 {

VisualBell::VisualBell(QWidget* area) : QObject(area), area_(area), flash_(new QLabel(area)) {
    flash_->setObjectName("VisualBell");
    flash_->hide();
    connect(&timer_, &QTimer::timeout, this, &VisualBell::Step);
}

void VisualBell::Ring(int times, int milliseconds) {
    if (times <= 0) return;
    // For example, three flashes give five steps, lit, dark, lit, dark, lit, the first lit now and
    // the last ended by the timer's sixth tick.
    stepsLeft_ = 2 * times - 1;
    Light(true);
    timer_.start(milliseconds);
}

bool VisualBell::Lit() const { return flash_->isVisible(); }

void VisualBell::Step() {
    if (--stepsLeft_ <= 0) {
        timer_.stop();
        Light(false);
        return;
    }
    Light(stepsLeft_ % 2 == 1);
}

void VisualBell::Light(bool lit) {
    if (!lit) {
        flash_->hide();
        return;
    }
    // What the area shows now, inverted, laid over it.
    flash_->hide();
    QImage image = area_->grab().toImage();
    image.invertPixels();
    flash_->setPixmap(QPixmap::fromImage(image));
    flash_->setGeometry(area_->rect());
    flash_->raise();
    flash_->show();
}

}  // namespace redere6
