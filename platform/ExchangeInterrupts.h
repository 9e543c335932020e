#pragma once

namespace redere6 {

// SIGINT, SIGTERM and SIGHUP while a library exchange lasts: the exchange ends at once (its process
// group killed, its folder removed), then the signal takes its usual course. Outside an exchange
// they take it at once. Nothing changes until a front end catches them.
void CatchExchangeInterrupts();

// True when a caught signal waits for the exchange to end.
bool ExchangeInterrupted();

// Marks the time one exchange lasts, from before its folder is made until after it is removed.
// When it goes away, a signal caught meanwhile is raised again, with its usual action.
class LiveExchange {
public:
    LiveExchange();
    ~LiveExchange();
    LiveExchange(const LiveExchange&) = delete;
    LiveExchange& operator=(const LiveExchange&) = delete;
};

}  // namespace redere6
