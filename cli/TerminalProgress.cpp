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
        // A log gets each wait once, as it begins.
        if (p.Waiting.Shown() && p.Waiting.Number != lastWait_)
            std::fprintf(out_, "%s\n", TerminalSafe(LibraryWaitText(p.Waiting)).c_str());
        if (p.Waiting.Shown()) lastWait_ = p.Waiting.Number;
        return;
    }
    // Redraw at most every 50 ms: a yield comes after every item.
    const auto now = std::chrono::steady_clock::now();
    const std::string waiting = p.Waiting.Shown() ? LibraryWaitText(p.Waiting) : std::string();
    if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(50) && p.PassCaption == lastPass_ &&
        waiting == lastWaiting_)
        return;
    lastDraw_ = now;
    lastPass_ = p.PassCaption;
    lastWaiting_ = waiting;
    drawn_ = true;
    // While a library program is waited for, the line says so in place of the pass.
    const std::string line =
        !waiting.empty() ? waiting
                         : p.PassCaption + " " + p.ControlPct + " " + p.ProcPct + " " + window.ObjectDetailsCaption;
    std::fprintf(out_, "\r\033[K%s", TerminalSafe(line).c_str());
    std::fflush(out_);
}

void TerminalProgress::Finish() {
    if (live_ && drawn_) std::fprintf(out_, "\r\033[K");
}

}  // namespace redere6
