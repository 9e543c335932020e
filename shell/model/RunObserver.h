#pragma once

namespace redere6 {

struct WindowModel;

// What a front end does while a run goes on: it is told at every yield, and it shows the
// modal Done and Error dialogs (the run waits until the call returns).
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void OnYield(const WindowModel&) {}
    virtual void ShowDone(const WindowModel&) {}
    virtual void ShowError(const WindowModel&) {}
};

}  // namespace redere6
