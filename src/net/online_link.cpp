/*
 * Carries one match's table messages between this side and its peers over a shared online service.
 * Outgoing messages are encoded, packed into parts and sent as envelopes; incoming ones are
 * filtered by match and sender, reassembled, decoded and posted to the owner's callbacks. A
 * repeating beat shows the peers this side is present and drops those that have gone silent. A
 * peer once gone stays gone, and after close() nothing more is sent or reported, not even
 * callbacks already posted.
 */
#include "net/online_link.hpp"

#include "core/localizer.hpp"

namespace parlorix {

std::shared_ptr<OnlineLink> OnlineLink::create(OnlineService& service, Scheduler& scheduler, std::string match,
                                               std::map<std::string, std::string> players, Timing timing)
{
    // Built in two steps because start() uses weak_from_this(), which gives an empty pointer until
    // a shared_ptr owns the link.
    auto link = std::shared_ptr<OnlineLink>(new OnlineLink(service, scheduler, std::move(match), timing));
    link->start(std::move(players));
    return link;
}

OnlineLink::OnlineLink(OnlineService& service, Scheduler& scheduler, std::string match, Timing timing)
    : service_(service), scheduler_(scheduler), match_(std::move(match)), timing_(timing)
{
}

OnlineLink::~OnlineLink()
{
    // Undoes allowPeer() from start() for gone peers too, since entries are never removed from
    // peers_. close() alone leaves these permissions standing.
    for (const auto& [id, peer] : peers_) {
        service_.forgetPeer(id);
    }
}

void OnlineLink::start(std::map<std::string, std::string> players)
{
    const TimePoint now = scheduler_.now();
    for (auto& [id, address] : players) {
        Peer peer;
        peer.address = std::move(address);
        // Counts as heard at the start, so a peer that never speaks still gets the full
        // silentAfter before it is dropped.
        peer.lastHeard = now;
        service_.allowPeer(id);
        service_.sendPresence(peer.address);
        peers_.emplace(id, std::move(peer));
    }
    // The handlers hold the link weakly so that the service does not keep it alive, and the locked
    // pointer keeps it alive for the length of each call.
    std::weak_ptr<OnlineLink> weak = weak_from_this();
    envelopeConnection_ = service_.envelopeReceived.connect([weak](const std::string& from, const OnlineEnvelope& e) {
        if (auto self = weak.lock()) {
            self->received(from, e);
        }
    });
    unavailableConnection_ = service_.peerUnavailable.connect([weak](const std::string& from) {
        if (auto self = weak.lock()) {
            self->unavailable(from);
        }
    });
    lostConnection_ = service_.connectionLost.connect([weak] {
        if (auto self = weak.lock()) {
            self->lostConnection();
        }
    });
    beatTask_ = startTask(scheduler_, timing_.beatEvery, [this] { beat(); });
}

// Defers a callback to the scheduler, so the owner can close or release the link in it without
// disturbing a loop over peers_ or a service signal still running. It is skipped if the link is
// gone by then. The functions passed in test closed_ again because close() may come between
// posting and running.
void OnlineLink::later(std::function<void(OnlineLink&)> fn)
{
    scheduler_.post([weak = weak_from_this(), fn = std::move(fn)] {
        if (auto self = weak.lock()) {
            fn(*self);
        }
    });
}

void OnlineLink::send(const NetMessage& message, const std::string& to)
{
    if (closed_) {
        return;
    }
    const auto it = peers_.find(to);
    if (it == peers_.end() || it->second.gone) {
        return;
    }
    sendData(it->second, message);
    if (endsPeerStay(message)) {
        // Removed by the host (or the table closed): the peer hears bye after the goodbye and
        // is gone from this match. A gone peer is never heard again, and a peer is its
        // account, so neither its own program nor another computer of its account gets back
        // to this table.
        sayBye(it->second);
        // The owner hears of this through onPeerDisconnected on a later turn, just as when the
        // peer leaves by itself.
        markGone(it->first);
    }
}

void OnlineLink::sendData(Peer& peer, const NetMessage& message)
{
    const auto bytes = encodeSentMessage(message);
    if (!bytes) {
        return;
    }
    const auto parts = packOnlineMessage(*bytes, peer.nextSeq);
    if (!parts) {
        unsendableMessageCount.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Moves on only once packing has worked, so a message that cannot be packed leaves its number
    // to the next one.
    ++peer.nextSeq;
    OnlineEnvelope envelope;
    envelope.kind = OnlineEnvelope::Kind::data;
    envelope.match = match_;
    for (const auto& part : *parts) {
        envelope.part = part;
        sentChars_ += part.text.size();
        service_.sendEnvelope(peer.address, envelope);
    }
}

void OnlineLink::sayBye(const Peer& peer)
{
    OnlineEnvelope bye;
    bye.kind = OnlineEnvelope::Kind::bye;
    bye.match = match_;
    service_.sendEnvelope(peer.address, bye);
}

void OnlineLink::close()
{
    if (closed_) {
        return;
    }
    // Set before the goodbyes, so whatever the service reports while they are being sent is
    // ignored by received(), markGone() and lostConnection().
    closed_ = true;
    beatTask_.cancel();
    for (auto& [id, peer] : peers_) {
        if (!peer.gone) {
            sayBye(peer);
        }
    }
    envelopeConnection_.disconnect();
    unavailableConnection_.disconnect();
    lostConnection_.disconnect();
}

void OnlineLink::received(const std::string& from, const OnlineEnvelope& envelope)
{
    if (closed_ || envelope.match != match_) {
        return;
    }
    // Peers are keyed by bare address, so another device of the same account finds this entry too;
    // the comparison with the full address then turns it away.
    const auto it = peers_.find(bareAddress(from));
    // Only the address the match found a player at speaks for them.
    if (it == peers_.end() || it->second.address != from || it->second.gone) {
        return;
    }
    Peer& peer = it->second;
    // Refreshed before the kind is looked at, so a part of a long message, or one the reassembler
    // drops, also counts as a sign of life.
    peer.lastHeard = scheduler_.now();
    switch (envelope.kind) {
    case OnlineEnvelope::Kind::data: {
        const auto result = peer.incoming.add(envelope.part);
        if (result == OnlineReassembler::Result::dropped) {
            undecodableMessageCount.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        if (result == OnlineReassembler::Result::pending) {
            return;
        }
        // Reached only when this part completed a message. One that does not decode is dropped,
        // and the peer stays.
        auto message = decodeReceivedMessage(peer.incoming.take());
        if (!message) {
            return;
        }
        later([id = it->first, m = std::move(*message)](OnlineLink& self) {
            if (!self.closed_ && self.onMessage) {
                self.onMessage(id, m);
            }
        });
        return;
    }
    case OnlineEnvelope::Kind::bye:
        markGone(it->first);
        return;
    default:
        return; // beats only refresh lastHeard; matchmaking stanzas are not the link's
    }
}

void OnlineLink::unavailable(const std::string& from)
{
    const auto it = peers_.find(bareAddress(from));
    // The full address must match, so another device of the account going offline does not end
    // this peer's stay.
    if (it != peers_.end() && it->second.address == from) {
        markGone(it->first);
    }
}

// Sets the flag at once but reports later, and only the first time: a bye followed by an
// unavailable notice gives one onPeerDisconnected. The entry stays in peers_, so callers looping
// over the map can call this.
void OnlineLink::markGone(const std::string& id)
{
    auto& peer = peers_.at(id);
    if (peer.gone || closed_) {
        return;
    }
    peer.gone = true;
    later([id](OnlineLink& self) {
        if (!self.closed_ && self.onPeerDisconnected) {
            self.onPeerDisconnected(id);
        }
    });
}

void OnlineLink::lostConnection()
{
    if (closed_) {
        return;
    }
    // The service's own sentence (the connection failed, the account signed in elsewhere), so
    // that the table says what Settings says.
    const std::string why = service_.problem().value_or(tr("The online service connection failed."));
    // Posted ahead of the disconnections below, so the reason comes first in the queue.
    later([why](OnlineLink& self) {
        if (!self.closed_ && self.onProblem) {
            self.onProblem(why);
        }
    });
    for (const auto& [id, peer] : peers_) {
        markGone(id);
    }
}

void OnlineLink::beat()
{
    if (closed_) {
        return;
    }
    const TimePoint now = scheduler_.now();
    OnlineEnvelope alive;
    alive.kind = OnlineEnvelope::Kind::beat;
    alive.match = match_;
    for (auto& [id, peer] : peers_) {
        if (peer.gone) {
            continue;
        }
        // Silence is only noticed on a beat: with beats every 5 s and a limit of 12 s, a peer last
        // heard at 0 s is dropped at 15 s.
        if (now - peer.lastHeard >= timing_.silentAfter) {
            markGone(id);
            continue;
        }
        service_.sendEnvelope(peer.address, alive);
    }
    // Each beat starts the next one, so the early return after close() also ends the chain.
    beatTask_ = startTask(scheduler_, timing_.beatEvery, [this] { beat(); });
}

} // namespace parlorix
