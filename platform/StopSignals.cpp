#include "platform/StopSignals.h"

#include <signal.h>

#include <atomic>
#include <cstdio>

namespace redere6 {

namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> liveExchanges{0};
std::atomic<int> pendingSignal{0};

static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

// Gives `signal` its usual action and raises it.
void RaiseWithUsualAction(int signal) {
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    ::raise(signal);
}

void OnStopSignal(int signal) {
    int none = 0;
    if (pendingSignal.compare_exchange_strong(none, signal) || liveExchanges.load() > 0) return;
    // Asked again before the run reached its check: blocked while this handler runs, the signal
    // takes its usual action when the handler returns.
    RaiseWithUsualAction(signal);
}

}  // namespace

void CatchStopSignals() {
    for (const int signal : kCaught) {
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        ::sigemptyset(&action.sa_mask);
        for (const int other : kCaught) ::sigaddset(&action.sa_mask, other);
        // A read or wait it interrupts goes on: the run looks at the signal at its next check.
        action.sa_flags = SA_RESTART;
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

int CaughtStopSignal() { return pendingSignal.load(); }

bool ExchangeInterrupted() { return pendingSignal.load() != 0; }

void RaiseCaughtStopSignal() {
    const int signal = pendingSignal.load();
    if (signal == 0) return;
    std::fflush(nullptr);
    RaiseWithUsualAction(signal);
}

LiveExchange::LiveExchange() { liveExchanges.fetch_add(1); }

LiveExchange::~LiveExchange() { liveExchanges.fetch_sub(1); }

}  // namespace redere6
