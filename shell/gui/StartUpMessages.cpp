/*
 * Routes Qt's messages into one process-wide hold from the constructor until PassOn. Ordinary
 * messages are copied and queued under a mutex, while a fatal one prints the caller's failure text
 * built from the queued texts and ends the process. PassOn restores the earlier handler and
 * replays the queue to it with rebuilt contexts; the destructor calls PassOn, and any later call
 * finds Holding false and returns.
 */
#include "shell/gui/StartUpMessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace redere6 {

namespace {

// A message with its context's texts copied: those of a plugin that failed go with its library.
struct HeldMessage {
    QtMsgType Type;
    std::string File, Function, Category;
    int Line;
    QString Text;
};

struct Hold {
    std::mutex Lock;
    bool Holding = false;
    StartUpMessages::FailureLines Failure;
    QtMessageHandler Previous = nullptr;
    std::vector<HeldMessage> Held;
};

Hold& TheHold() {
    static Hold hold;
    return hold;
}

// The copy's text, or none as the message had none.
const char* Given(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Hold& hold = TheHold();
    if (type == QtFatalMsg) {
        std::vector<std::string> held;
        {
            const std::lock_guard lock(hold.Lock);
            for (const HeldMessage& each : hold.Held) held.push_back(each.Text.toStdString());
        }
        std::fputs(hold.Failure(held, message.toStdString()).c_str(), stderr);
        // _Exit ends the process at once, running no destructors or atexit handlers.
        std::_Exit(1);
    }
    const std::lock_guard lock(hold.Lock);
    // Null context fields are kept as empty strings; Given turns them back into null on replay.
    hold.Held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                         context.category ? context.category : "", context.line, message});
}

}  // namespace

StartUpMessages::StartUpMessages(FailureLines failureLines) {
    Hold& hold = TheHold();
    {
        const std::lock_guard lock(hold.Lock);
        hold.Failure = std::move(failureLines);
        hold.Holding = true;
        hold.Held.clear();
    }
    // The handler this replaces is kept for PassOn to put back.
    hold.Previous = qInstallMessageHandler(HoldMessage);
}

StartUpMessages::~StartUpMessages() { PassOn(); }

void StartUpMessages::PassOn() {
    Hold& hold = TheHold();
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(hold.Lock);
        if (!hold.Holding) return;
        hold.Holding = false;
        held.swap(hold.Held);
    }
    qInstallMessageHandler(hold.Previous);
    // With no earlier handler the held messages are dropped; Qt's default handler is back in place
    // for any later ones.
    if (!hold.Previous) return;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(Given(message.File), message.Line, Given(message.Function),
                                         Given(message.Category));
        hold.Previous(message.Type, context, message.Text);
    }
}

}  // namespace redere6
