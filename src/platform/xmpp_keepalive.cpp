/*
 * Two single-shot timers take turns: quiet_ counts from the last bytes heard and sends the ping,
 * then unanswered_ counts until heard() stops it or the link is given up.
 */
#include "platform/xmpp_keepalive.hpp"

#include <gloox/clientbase.h>
#include <gloox/jid.h>

namespace parlorix {

XmppKeepalive::XmppKeepalive(gloox::ClientBase& client, std::string domain, std::chrono::milliseconds pingAfter,
                             std::chrono::milliseconds replyWithin, std::function<void()> dead)
    : client_(client), domain_(std::move(domain)), pingAfter_(pingAfter), replyWithin_(replyWithin)
{
    quiet_.setSingleShot(true);
    quiet_.callOnTimeout([this] {
        client_.xmppPing(gloox::JID(domain_), this);
        unanswered_.start(replyWithin_);
    });
    unanswered_.setSingleShot(true);
    unanswered_.callOnTimeout([this, dead = std::move(dead)] {
        // Before dead, so that bytes heard afterwards start no timer.
        stop();
        dead();
    });
}

void XmppKeepalive::start()
{
    running_ = true;
    unanswered_.stop();
    quiet_.start(pingAfter_);
}

void XmppKeepalive::heard()
{
    // Bytes before start() or after stop() start nothing.
    if (running_) {
        unanswered_.stop();
        quiet_.start(pingAfter_);
    }
}

void XmppKeepalive::stop()
{
    running_ = false;
    quiet_.stop();
    unanswered_.stop();
}

} // namespace parlorix
