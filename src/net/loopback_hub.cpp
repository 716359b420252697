/*
 * Carries messages and connection events between a host and its guests in one process. Links do
 * not call each other: send() and close() post a task, and the hub looks up the receiver when that
 * task runs. The hub owns its open links through links_, while links and queued tasks hold the hub
 * weakly, so neither keeps it alive. Owners set their callbacks right after getting a link, before
 * the posted announcement reaches them.
 */
#include "net/loopback_hub.hpp"

namespace parlorix {

LoopbackHub::Link::Link(std::string id, std::weak_ptr<LoopbackHub> hub, Scheduler& scheduler)
    : id_(std::move(id)), hub_(std::move(hub)), scheduler_(scheduler)
{
}

void LoopbackHub::Link::send(const NetMessage& message, const std::string& to)
{
    if (!alive_) {
        return;
    }
    // The receiver gets what came through the wire format, never the sender's own value.
    const auto bytes = encodeSentMessage(message);
    if (!bytes) {
        return;
    }
    auto decoded = decodeReceivedMessage(*bytes);
    if (!decoded) {
        return;
    }
    // Only the receiver is looked up on delivery, so a message still arrives when its sender has
    // closed in the meantime, and is dropped when the receiver has.
    scheduler_.post([hub = hub_, to, from = id_, m = std::move(*decoded)] {
        if (auto h = hub.lock()) {
            h->deliver(to, from, m);
        }
    });
}

void LoopbackHub::Link::close()
{
    if (!alive_) {
        return;
    }
    // Cleared before anything else, so a second close() returns early and the peers are told once.
    alive_ = false;
    auto hub = hub_.lock();
    if (!hub) {
        return;
    }
    scheduler_.post([weak = hub_, id = id_] {
        if (auto h = weak.lock()) {
            h->closed(id);
        }
    });
    // The hub's entry may be the last reference to this link: keep the link alive until this
    // call has returned, so erasing it does not free the object still running close().
    std::shared_ptr<Link> self;
    if (const auto it = hub->links_.find(id_); it != hub->links_.end() && it->second.get() == this) {
        self = std::move(it->second);
        hub->links_.erase(it);
    }
}

std::shared_ptr<LoopbackHub> LoopbackHub::create(Scheduler& scheduler)
{
    // The constructor is private, which rules out make_shared. The hub must be owned by a
    // shared_ptr, or weak_from_this() would give its links and tasks an empty pointer.
    return std::shared_ptr<LoopbackHub>(new LoopbackHub(scheduler));
}

std::shared_ptr<LoopbackHub::Link> LoopbackHub::add(const std::string& id)
{
    // Without this check emplace would keep the old entry, and the caller would get a link the hub
    // cannot reach.
    if (links_.count(id) != 0) {
        return nullptr;
    }
    auto link = std::make_shared<Link>(id, weak_from_this(), scheduler_);
    links_.emplace(id, link);
    return link;
}

std::shared_ptr<LoopbackHub::Link> LoopbackHub::makeHostLink(const std::string& id)
{
    // hostLink_ stays set after the host closes, so a hub has one host for its whole life and
    // closed() can still recognise the host's id.
    if (hostLink_) {
        return nullptr;
    }
    auto link = add(id);
    if (!link) {
        return nullptr;
    }
    hostLink_ = link;
    // Guests may be added before the host; they are announced here, and later ones in makeLink().
    for (const auto& [guestId, guest] : links_) {
        if (guest != link) {
            announce(id, guestId);
        }
    }
    return link;
}

std::shared_ptr<LoopbackHub::Link> LoopbackHub::makeLink(const std::string& id)
{
    auto link = add(id);
    if (link && hostLink_ && hostLink_->alive()) {
        announce(hostLink_->id(), id);
    }
    return link;
}

void LoopbackHub::announce(const std::string& hostId, const std::string& guestId)
{
    scheduler_.post([weak = weak_from_this(), hostId, guestId] {
        auto hub = weak.lock();
        if (!hub) {
            return;
        }
        // Either link may have closed since the task was posted. close() takes it out of links_,
        // and then neither side hears of the other.
        const auto host = hub->links_.find(hostId);
        const auto guest = hub->links_.find(guestId);
        if (host == hub->links_.end() || guest == hub->links_.end()) {
            return;
        }
        // Hold both: a callback may close either link.
        auto h = host->second;
        auto g = guest->second;
        if (h->onPeerConnected) {
            h->onPeerConnected(guestId);
        }
        // The host's callback has just run and may have closed this guest, so its state is checked
        // again.
        if (g->alive() && g->onPeerConnected) {
            g->onPeerConnected(hostId);
        }
    });
}

void LoopbackHub::deliver(const std::string& to, const std::string& from, const NetMessage& message)
{
    const auto it = links_.find(to);
    if (it == links_.end() || !it->second->alive()) {
        return;
    }
    auto target = it->second; // the callback may close it
    if (target->onMessage) {
        target->onMessage(from, message);
    }
}

void LoopbackHub::closed(const std::string& id)
{
    if (!hostLink_) {
        return;
    }
    if (id == hostLink_->id()) {
        // Copy first: a callback may close further links.
        std::vector<std::shared_ptr<Link>> remaining;
        // close() has already erased the host's own entry, so this gathers the links left behind.
        // When a guest closes instead, only the host is told.
        for (const auto& [_, link] : links_) {
            remaining.push_back(link);
        }
        for (const auto& link : remaining) {
            if (link->onPeerDisconnected) {
                link->onPeerDisconnected(id);
            }
        }
    } else if (hostLink_->onPeerDisconnected) {
        auto host = hostLink_;
        host->onPeerDisconnected(id);
    }
}

} // namespace parlorix
