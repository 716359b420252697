#pragma once

#include <gloox/eventhandler.h>

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace gloox {
class ClientBase;
}

namespace parlorix {

// Keeps a signed-in link checked: after pingAfter without a byte from the server, the server
// is pinged (XEP-0199); when nothing at all has come within replyWithin of that, dead runs (from
// the event loop). Any bytes count as a sign of life, the ping's answer as much as a message.
class XmppKeepalive final : public gloox::EventHandler {
public:
    XmppKeepalive(gloox::ClientBase& client, std::string domain, std::chrono::milliseconds pingAfter,
                  std::chrono::milliseconds replyWithin, std::function<void()> dead);

    // Starts checking (signed in).
    void start();
    // Bytes came from the server.
    void heard();
    // The link is over; safe inside dead itself.
    void stop();

    // gloox::EventHandler: the ping's answer (already heard as bytes).
    void handleEvent(const gloox::Event&) override {}

private:
    gloox::ClientBase& client_;
    std::string domain_;
    std::chrono::milliseconds pingAfter_;
    std::chrono::milliseconds replyWithin_;
    QTimer quiet_;
    QTimer unanswered_;
    bool running_ = false;
};

} // namespace parlorix
