/*
 * Wraps the message codec for the links, adding the size limit on sending and counters for what
 * fails either way, and puts together a guest's greeting. The counters are atomics, so links may
 * encode and decode on their own threads.
 */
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

std::atomic<std::int64_t> unsendableMessageCount{0};

std::optional<std::string> encodeSentMessage(const NetMessage& message)
{
    auto bytes = encodeMessage(message);
    if (bytes && bytes->size() > kMaxMessageBytes) {
        bytes.reset();
        if (const auto* picture = message.as<NetMessage::State>()) {
            TableState state = picture->state;
            while (!bytes && !state.log.empty()) {
                // Drops the older half, rounded up: 5 lines become 2, then 1, then none. Rounding
                // up lets the last line go too, without which the loop would not end. The caller's
                // message is untouched, as `state` is a copy.
                state.log.erase(state.log.begin(), state.log.begin() + static_cast<std::ptrdiff_t>((state.log.size() + 1) / 2));
                bytes = encodeMessage(NetMessage{NetMessage::State{state}});
                if (bytes && bytes->size() > kMaxMessageBytes) {
                    bytes.reset();
                }
            }
        }
    }
    if (!bytes) {
        unsendableMessageCount.fetch_add(1, std::memory_order_relaxed);
    }
    return bytes;
}

bool endsPeerStay(const NetMessage& message)
{
    return message.kind() == NetMessage::Kind::hostClosed;
}

void sendGreeting(PeerLink& link, const std::string& host, const std::string& name, bool spectate,
                  const std::optional<std::string>& proof)
{
    // The version goes first, and the link keeps that order. A spectator's greeting carries no
    // proof.
    link.send(NetMessage{NetMessage::Version{protocolVersion}}, host);
    if (spectate) {
        link.send(NetMessage{NetMessage::Spectate{name}}, host);
    } else {
        link.send(NetMessage{NetMessage::Hello{name, {}, proof}}, host);
    }
}

} // namespace parlorix
