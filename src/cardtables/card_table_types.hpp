#pragma once

#include "core/defaults.hpp"
#include "core/json_support.hpp"
#include "net/net_message.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlorix {

// The banner line one seat of a friends' card table sees, as the host sends it.
struct BannerInfo {
    enum class Tint { gold, bad, neon, white };

    std::string text;
    std::string icon; // symbol name
    Tint tint = Tint::gold;

    friend bool operator==(const BannerInfo&, const BannerInfo&) = default;
};

std::string_view rawValue(BannerInfo::Tint tint);
std::optional<BannerInfo::Tint> bannerTintFromRaw(std::string_view raw);
Json toJson(const BannerInfo& banner);
// All three members are required; a tint outside the four fails.
BannerInfo bannerInfoFromJson(const Json& j);

// Who plays one seat of a running card table, as the host sees it.
struct CardSeatKind {
    enum class Case : std::uint8_t { remote, local, bot };
    Case kind = Case::bot;
    std::string peer; // remote only

    static CardSeatKind remote(std::string peerId) { return {Case::remote, std::move(peerId)}; }
    static CardSeatKind local() { return {Case::local, {}}; }
    static CardSeatKind bot() { return {Case::bot, {}}; }

    bool isRemote() const { return kind == Case::remote; }
    bool isLocal() const { return kind == Case::local; }
    bool isBot() const { return kind == Case::bot; }
    bool isPeer(const std::string& peerId) const { return kind == Case::remote && peer == peerId; }

    friend bool operator==(const CardSeatKind& a, const CardSeatKind& b)
    {
        return a.kind == b.kind && (a.kind != Case::remote || a.peer == b.peer);
    }
};

// One seat of a card-table host's lobby. Slot 0 is always the host.
struct CardSlot {
    enum class Case : std::uint8_t { guest, host, bot, open };
    Case kind = Case::open;
    std::string peer; // guest only
    std::string name; // guest only: the seat name it was given

    static CardSlot guest(std::string peerId, std::string seatName)
    {
        return {Case::guest, std::move(peerId), std::move(seatName)};
    }
    static CardSlot host() { return {Case::host, {}, {}}; }
    static CardSlot bot() { return {Case::bot, {}, {}}; }
    static CardSlot open() { return {Case::open, {}, {}}; }

    bool isGuest() const { return kind == Case::guest; }

    friend bool operator==(const CardSlot& a, const CardSlot& b)
    {
        return a.kind == b.kind && (a.kind != Case::guest || (a.peer == b.peer && a.name == b.name));
    }
};

// What a host hands the session it starts: the seats, and two outlets to the guests. The
// outlets hold the link weakly, so they do nothing once it is gone; a failed send is the
// link's affair.
struct CardTableSetup {
    std::vector<std::string> names;
    std::vector<CardSeatKind> kinds;
    // One game snapshot (JSON bytes) to a peer, sent as a card-state message.
    std::function<void(const std::string& peer, const Bytes& data)> send;
    // Any table message to a peer.
    std::function<void(const std::string& peer, const NetMessage& message)> message;
};

// How a guest's session reaches its host.
struct CardGuestPort {
    // One JSON-encoded game action, sent as a card-action message.
    std::function<void(const Bytes& data)> sendAction;
    // Tells the host the guest leaves, then closes the link.
    std::function<void()> leave;
};

// People's seat names are cut to this many characters.
inline constexpr std::size_t kSeatNameLimit = 20;

// A seat name for a person: cleaned of what shows nothing and cut to 20 characters
// (cleanName), "Player" when empty, then made unique against `taken` by appending " 2", " 3", …
// Names are compared in their look-alike form (nameForm): one that differs from a seat's only
// in letter case, width or look-alike letters would pass for that seat's person.
std::string uniqueSeatName(std::string_view name, const std::vector<std::string>& taken);

// Seat `seat` as seen from seat `viewer` at a table of `count` seats (count > 0).
std::optional<std::int64_t> rotatedSeat(std::optional<std::int64_t> seat, std::int64_t viewer,
                                        std::int64_t count);

// A per-seat list re-indexed so that entry `offset` comes first.
template <typename T>
std::vector<T> rotatedValues(const std::vector<T>& values, std::int64_t offset)
{
    const auto c = static_cast<std::int64_t>(values.size());
    std::vector<T> out;
    if (c == 0) {
        return out;
    }
    out.reserve(values.size());
    const std::int64_t start = ((offset % c) + c) % c;
    for (std::int64_t i = 0; i < c; ++i) {
        out.push_back(values[static_cast<std::size_t>((start + i) % c)]);
    }
    return out;
}



} // namespace parlorix
