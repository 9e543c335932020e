#include "cli/TerminalProgress.h"

#include <cstdio>
#include <string>

#include "shell/model/WindowModel.h"

namespace redere6 {

void TerminalProgress::OnYield(const WindowModel& window) {
    const ProgressState& p = window.Progress;
    if (!p.PassVisible) return;
    if (!live_) {
        if (p.PassCaption != lastPass_) std::fprintf(stderr, "%s\n", p.PassCaption.c_str());
        lastPass_ = p.PassCaption;
        return;
    }
    // Redraw at most every 50 ms: a yield comes after every item.
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(50) && p.PassCaption == lastPass_) return;
    lastDraw_ = now;
    lastPass_ = p.PassCaption;
    drawn_ = true;
    std::fprintf(stderr, "\r\033[K%s %s %s %s", p.PassCaption.c_str(), p.ControlPct.c_str(), p.ProcPct.c_str(),
                 window.ObjectDetailsCaption.c_str());
    std::fflush(stderr);
}

void TerminalProgress::Finish() {
    if (live_ && drawn_) std::fprintf(stderr, "\r\033[K");
}

}  // namespace redere6
