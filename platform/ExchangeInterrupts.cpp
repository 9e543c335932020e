#include "platform/ExchangeInterrupts.h"

#include <signal.h>

#include <atomic>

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

void OnInterrupt(int signal) {
    if (liveExchanges.load() > 0) {
        pendingSignal.store(signal);
        return;
    }
    // Blocked while this handler runs: it takes its usual action when the handler returns.
    RaiseWithUsualAction(signal);
}

}  // namespace

void CatchExchangeInterrupts() {
    for (const int signal : kCaught) {
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        ::sigemptyset(&action.sa_mask);
        for (const int other : kCaught) ::sigaddset(&action.sa_mask, other);
        struct sigaction before {};
        // A signal the caller's parent set to be ignored stays ignored (nohup).
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

bool ExchangeInterrupted() { return pendingSignal.load() != 0; }

LiveExchange::LiveExchange() { liveExchanges.fetch_add(1); }

LiveExchange::~LiveExchange() {
    if (liveExchanges.fetch_sub(1) != 1) return;
    const int signal = pendingSignal.exchange(0);
    if (signal != 0) RaiseWithUsualAction(signal);
}

}  // namespace redere6
