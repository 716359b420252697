#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// Friend requests waiting for the player's answer, grouped by the server they come from. Anyone
// may ask, and a stranger's server may ask from as many addresses as it likes, again at every
// sign-in (the player's server keeps unanswered requests and sends them again): so each server
// keeps only its own newest requests, no server's flood pushes out another's, the player's own
// server is never pushed out by others, and the player can decline all of one server at once.
class FriendRequests {
public:
    // The newest this many requests of one server are kept.
    static constexpr std::size_t kMaxPerServer = 1000;
    // Requests of at most this many servers are kept; a new one pushes out the one heard from
    // least recently (never the player's own).
    static constexpr std::size_t kMaxServers = 16;
    // Shown one by one, newest first: this many of the player's own server, this many of any
    // other; the rest are counted.
    static constexpr std::size_t kShownOwn = 10;
    static constexpr std::size_t kShownOther = 2;

    struct Group {
        std::string server;
        bool own = false;
        std::vector<std::string> shown; // newest first
        std::size_t count = 0;          // shown and not
        friend bool operator==(const Group&, const Group&) = default;
    };

    // The server of the player's own account: its requests come first and stay.
    void setOwnServer(std::string server) { own_ = std::move(server); }
    // False when it is held already or not an account's address.
    bool add(const std::string& bareAddress);
    bool remove(const std::string& bareAddress);
    bool holds(std::string_view bareAddress) const;
    // Every request of one server, oldest first, no longer held.
    std::vector<std::string> takeServer(std::string_view server);
    void clear() { servers_.clear(); }

    // The player's own server first, then the others, the one heard from last first.
    std::vector<Group> groups() const;
    // The requests shown one by one, in the order of groups().
    std::vector<std::string> shown() const;

    static std::string_view serverOf(std::string_view bareAddress);

private:
    struct Server {
        std::string name;
        std::deque<std::string> addresses; // oldest first
        std::uint64_t last = 0;
    };
    Server* find(std::string_view server);
    const Server* find(std::string_view server) const;

    std::string own_;
    std::vector<Server> servers_;
    std::uint64_t clock_ = 0;
};

} // namespace parlorix
