#include "net/peer_link.hpp"

namespace parlorix {

std::atomic<std::int64_t> undecodableMessageCount{0};

std::optional<NetMessage> decodeReceivedMessage(std::string_view bytes)
{
    auto message = decodeMessage(bytes);
    if (!message) {
        undecodableMessageCount.fetch_add(1, std::memory_order_relaxed);
    }
    return message;
}

void sendGreeting(PeerLink& link, const std::string& host, const std::string& name, bool spectate,
                  const std::string& key)
{
    link.send(NetMessage{NetMessage::Version{protocolVersion}}, host);
    if (spectate) {
        link.send(NetMessage{NetMessage::Spectate{name}}, host);
    } else {
        link.send(NetMessage{NetMessage::Hello{name, key}}, host);
    }
}

} // namespace parlorix
