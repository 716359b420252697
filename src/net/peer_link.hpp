#pragma once

#include "net/net_message.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// Every received message that failed to decode, process-wide, never reset. Guest lobbies
// note it when they greet a host and read a later rise as a host speaking another protocol.
// Network links count from their callback threads, hence atomic.
extern std::atomic<std::int64_t> undecodableMessageCount;

// What every link does with received bytes: the message, or nothing after counting it as
// undecodable. Safe on any thread.
std::optional<NetMessage> decodeReceivedMessage(std::string_view bytes);

// Every message a link had to leave unsent because it could not be encoded within
// kMaxMessageBytes, process-wide, never reset: a guest whose pictures stop is then no mystery.
extern std::atomic<std::int64_t> unsendableMessageCount;

// What every link sends for a message: its bytes, at most kMaxMessageBytes. A table picture
// that would be larger goes with its oldest log lines left out until it fits, so the guest's
// screen stays current; a message that still cannot be encoded is counted as unsendable and
// nothing is returned.
std::optional<std::string> encodeSentMessage(const NetMessage& message);

// A connection to the peers of one table, whatever the transport. Peers are named by the
// transport's peer name, the same in callbacks and in send. Callbacks run on the main thread;
// messages from one sender arrive in the order sent.
class PeerLink {
public:
    using MessageHandler = std::function<void(const std::string& from, const NetMessage&)>;
    using PeerHandler = std::function<void(const std::string& peer)>;

    virtual ~PeerLink() = default;

    MessageHandler onMessage;
    PeerHandler onPeerConnected;
    PeerHandler onPeerDisconnected;

    // Encodes and delivers reliably and in order. A message that cannot be encoded, an
    // unknown peer or a transport error drops it silently.
    virtual void send(const NetMessage& message, const std::string& to) = 0;
    // Disconnects; the other side hears of it through onPeerDisconnected.
    virtual void close() = 0;
    // The host's end of the connection with `peer` (the host's own on a host's link), as an
    // address and port both ends see alike; empty where the transport names none. A returning
    // guest binds its proof of a seat secret to it, so that a peer posing as the host cannot
    // pass the guest's answer on to the real host over a connection of its own.
    virtual std::string hostEndOf(const std::string& peer) const
    {
        (void)peer;
        return {};
    }
};

// A guest's greeting: the protocol version it speaks, then the wish to play (hello, with the
// `proof` of a seat secret the host handed it, if any: seat_proof.hpp) or to watch (spectate)
// under `name`.
void sendGreeting(PeerLink& link, const std::string& host, const std::string& name, bool spectate,
                  const std::optional<std::string>& proof = std::nullopt);

// The host's goodbye to one peer ("The host removed you from the table.", or the table closed):
// that peer's stay at the table is over. The host links between computers (nearby and online)
// end the peer's connection once the goodbye has gone out and refuse that peer, however it
// comes back, for the rest of the table.
bool endsPeerStay(const NetMessage& message);

// A link that can also open its table to newcomers.
class HostLink : public PeerLink {
public:
    using DiscoveryInfo = std::map<std::string, std::string>;

    // Makes the table findable and joinable with this information, or neither (callers then
    // pass an empty map).
    virtual void setOpen(bool open, const DiscoveryInfo& info) = 0;
    // Publishes the last information again while the table is open.
    virtual void refresh() = 0;
    // The device a peer's connection comes from, as far as the transport can tell; empty when
    // it cannot. The peer declares it: it tells a device apart, it proves nobody.
    virtual std::string deviceOf(const std::string& peer) const
    {
        (void)peer;
        return {};
    }
    // Where the peer's connection comes from as the transport itself sees it (a network
    // address, an account the server checked): what a peer cannot choose by saying so. Empty
    // when the transport cannot tell.
    virtual std::string addressOf(const std::string& peer) const
    {
        (void)peer;
        return {};
    }

    // Set by the host: this greeting comes back to a seat the table holds for the one who sends
    // it. A link that caps its guests always has a place for such a greeting, so a friend who
    // dropped is never kept from his own seat by the people who came meanwhile. A greeting that
    // only says it holds a seat secret (an empty proof) is answered yes while a seat is held
    // with one: the host is about to challenge it, and the link passes it on without a place;
    // only the answer that proves the secret takes one.
    std::function<bool(const std::string& peer, const NetMessage& greeting)> returnsToHeldSeat;
};

// Hands a link's messages and departures to an owner's members while the owner lives; a link
// that outlives its owner calls nothing.
template <class Owner>
void routeLinkTo(PeerLink& link, std::weak_ptr<Owner> owner,
                 void (Owner::*onMessage)(const std::string&, const NetMessage&),
                 void (Owner::*onGone)(const std::string&))
{
    link.onMessage = [owner, onMessage](const std::string& peer, const NetMessage& message) {
        if (auto self = owner.lock()) ((*self).*onMessage)(peer, message);
    };
    link.onPeerDisconnected = [owner, onGone](const std::string& peer) {
        if (auto self = owner.lock()) ((*self).*onGone)(peer);
    };
}

} // namespace parlorix
