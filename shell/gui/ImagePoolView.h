#pragma once

#include <QPixmap>
#include <functional>
#include <string>

#include "shell/gui/MainWindowControls.h"
#include "shell/model/WindowModel.h"

namespace redere6 {

// The Image Pool and the Graphic View: the pictures of the run, one at a time, and one of them
// at full size in place of the Object Details frame.
class ImagePoolView {
public:
    // pictureFolder gives the folder of the run's pictures.
    ImagePoolView(const MainControls& controls, WindowModel& window, std::function<std::string()> pictureFolder);

    // Shows what the window model holds now.
    void Refresh();
    // The Scale menu puts a full-size picture back at its start.
    void ResetPicturePosition();

private:
    void OnChoose(int value);
    void ShowFullSize();
    void BackToDetails();
    void MoveVertically(int value);
    void MoveHorizontally(int value);
    QPixmap Load(const std::string& entry) const;

    const MainControls& c_;
    WindowModel& window_;
    std::function<std::string()> pictureFolder_;
    std::size_t shownNames_ = 0;
    std::size_t shownGeneration_ = 0;
};

}  // namespace redere6
