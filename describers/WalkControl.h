#pragma once

namespace redere6 {

// What a walk tells the run that drives it, and asks of it.
class WalkControl {
public:
    virtual ~WalkControl() = default;
    // The share of the procedure walked so far, 0 to below 1; 0 again when the walk is done.
    virtual void Progress(double fraction) = 0;
    // Lets the run catch up after each instruction; false stops the walk (an Abort, a failed write).
    virtual bool Yield() = 0;
};

}  // namespace redere6
