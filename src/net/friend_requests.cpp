/*
 * Keeps unanswered friend requests in one queue per server, so that limits and display apply to
 * each server separately. add() opens a queue at a server's first request and stamps it from a
 * shared counter; the stamp decides which server is dropped when there are too many, and in which
 * order groups() lists them. A server stays listed only while it has requests.
 */
#include "net/friend_requests.hpp"

#include "net/online_wire.hpp"

#include <algorithm>

namespace parlorix {

// The result is a view into the argument and must not outlive it; without an @ it is empty.
std::string_view FriendRequests::serverOf(std::string_view bare)
{
    const auto at = bare.find('@');
    return at == std::string_view::npos ? std::string_view() : bare.substr(at + 1);
}

FriendRequests::Server* FriendRequests::find(std::string_view server)
{
    const auto it = std::find_if(servers_.begin(), servers_.end(), [&](const Server& s) { return s.name == server; });
    return it == servers_.end() ? nullptr : &*it;
}

const FriendRequests::Server* FriendRequests::find(std::string_view server) const
{
    // The cast only reuses the search above, which changes nothing.
    return const_cast<FriendRequests*>(this)->find(server);
}

bool FriendRequests::holds(std::string_view bare) const
{
    const Server* s = find(serverOf(bare));
    return s && std::find(s->addresses.begin(), s->addresses.end(), bare) != s->addresses.end();
}

bool FriendRequests::add(const std::string& bare)
{
    // Duplicates are turned away before the stamp is touched, so repeating a held request does not
    // make its server look recent.
    if (!isAccountAddress(bare) || holds(bare)) {
        return false;
    }
    const std::string_view server = serverOf(bare);
    Server* s = find(server);
    if (!s) {
        // Reached only for a server not yet listed, so a known server's new request pushes out no
        // other server.
        if (servers_.size() >= kMaxServers) {
            // The server heard from least recently goes, never the player's own.
            auto oldest = servers_.end();
            for (auto it = servers_.begin(); it != servers_.end(); ++it) {
                if (it->name != own_ && (oldest == servers_.end() || it->last < oldest->last)) {
                    oldest = it;
                }
            }
            if (oldest != servers_.end()) {
                servers_.erase(oldest);
            }
        }
        servers_.push_back(Server{std::string(server), {}, 0});
        // Taken after the erase and the push_back, since either may move the entries.
        s = &servers_.back();
    }
    s->addresses.push_back(bare);
    // The counter grows with each accepted request, so no two servers share a stamp and their
    // order is never a tie.
    s->last = ++clock_;
    if (s->addresses.size() > kMaxPerServer) {
        s->addresses.pop_front(); // the newest stay
    }
    return true;
}

bool FriendRequests::remove(const std::string& bare)
{
    Server* s = find(serverOf(bare));
    if (!s || std::erase(s->addresses, bare) == 0) {
        return false;
    }
    // An emptied server would still take up one of the sixteen places and show as a group with
    // nothing in it. The erase leaves s invalid, so it is not used again.
    if (s->addresses.empty()) {
        std::erase_if(servers_, [](const Server& one) { return one.addresses.empty(); });
    }
    return true;
}

std::vector<std::string> FriendRequests::takeServer(std::string_view server)
{
    std::vector<std::string> out;
    if (Server* s = find(server)) {
        // Copied out first, since the erase below destroys the queue.
        out.assign(s->addresses.begin(), s->addresses.end());
        std::erase_if(servers_, [&](const Server& one) { return one.name == server; });
    }
    return out;
}

std::vector<FriendRequests::Group> FriendRequests::groups() const
{
    std::vector<const Server*> order;
    for (const auto& s : servers_) {
        order.push_back(&s);
    }
    std::sort(order.begin(), order.end(), [&](const Server* a, const Server* b) {
        const bool aOwn = a->name == own_;
        const bool bOwn = b->name == own_;
        return aOwn != bOwn ? aOwn : a->last > b->last;
    });
    std::vector<Group> out;
    for (const Server* s : order) {
        Group g{s->name, s->name == own_, {}, s->addresses.size()};
        const std::size_t shown = std::min(s->addresses.size(), g.own ? kShownOwn : kShownOther);
        // The queue runs from oldest to newest, so reading it from the back puts the newest first:
        // another server with five requests shows the fifth and the fourth, with a count of 5.
        g.shown.assign(s->addresses.rbegin(), s->addresses.rbegin() + static_cast<std::ptrdiff_t>(shown));
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<std::string> FriendRequests::shown() const
{
    std::vector<std::string> out;
    for (auto& g : groups()) {
        out.insert(out.end(), g.shown.begin(), g.shown.end());
    }
    return out;
}

} // namespace parlorix
