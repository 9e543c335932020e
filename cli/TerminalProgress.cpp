#include "cli/TerminalProgress.h"

#include <cstdio>
#include <string>

#include "cli/TerminalText.h"
#include "shell/model/WindowModel.h"

namespace redere6 {

void TerminalProgress::OnYield(const WindowModel& window) {
    const ProgressState& p = window.Progress;
    if (!p.PassVisible) return;
    if (!live_) {
        if (p.PassCaption != lastPass_) std::fprintf(out_, "%s\n", TerminalSafe(p.PassCaption).c_str());
        lastPass_ = p.PassCaption;
        return;
    }
    // Redraw at most every 50 ms: a yield comes after every item.
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(50) && p.PassCaption == lastPass_) return;
    lastDraw_ = now;
    lastPass_ = p.PassCaption;
    drawn_ = true;
    const std::string line = p.PassCaption + " " + p.ControlPct + " " + p.ProcPct + " " + window.ObjectDetailsCaption;
    std::fprintf(out_, "\r\033[K%s", TerminalSafe(line).c_str());
    std::fflush(out_);
}

void TerminalProgress::Finish() {
    if (live_ && drawn_) std::fprintf(out_, "\r\033[K");
}

}  // namespace redere6
