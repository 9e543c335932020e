#pragma once

namespace redere6 {

// SIGINT, SIGTERM and SIGHUP as a front end's stop: once caught, a signal is kept, a live library
// exchange ends at once (its process group killed, its folder removed), the front end stops the
// run at its next check as the window's Abort does, and then raises the signal again with its
// usual action (RaiseCaughtStopSignal). A second signal while the first waits, outside an exchange,
// takes its usual action at once. Nothing changes until a front end catches them; a signal the
// caller's parent set to be ignored stays ignored (nohup).
void CatchStopSignals();

// The stop signal caught and not yet raised again, or 0.
int CaughtStopSignal();

// True when a caught signal waits: an exchange under way ends, and no other begins.
bool ExchangeInterrupted();

// Gives the caught signal its usual action and raises it; the process usually ends here (standard
// output and error flushed first). Nothing when no signal was caught.
void RaiseCaughtStopSignal();

// Marks the time one exchange lasts, from before its folder is made until after it is removed: a
// signal meanwhile waits for the exchange to end, however often it comes.
class LiveExchange {
public:
    LiveExchange();
    ~LiveExchange();
    LiveExchange(const LiveExchange&) = delete;
    LiveExchange& operator=(const LiveExchange&) = delete;
};

}  // namespace redere6
