#pragma once

#include "poker/bot_profile.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace parlorix {

// Who plays a seat: a person on another device (known by the link's peer id), a computer
// player with its profile, or the person at this device. The local person is a case of its
// own, so no peer id, whatever its text, can ever stand for it.
struct TableSeatKind {
    enum class Case : std::uint8_t { remote, bot, local };

    Case kind = Case::bot;
    std::string peer;   // remote only
    BotProfile profile; // bot only

    static TableSeatKind remote(std::string peerId) { return {Case::remote, std::move(peerId), {}}; }
    static TableSeatKind bot(BotProfile p) { return {Case::bot, {}, std::move(p)}; }
    static TableSeatKind local() { return {Case::local, {}, {}}; }

    bool isRemote() const { return kind == Case::remote; }
    bool isBot() const { return kind == Case::bot; }
    bool isLocal() const { return kind == Case::local; }
    bool isPeer(const std::string& peerId) const { return kind == Case::remote && peer == peerId; }

    friend bool operator==(const TableSeatKind& a, const TableSeatKind& b)
    {
        return a.kind == b.kind && (a.kind != Case::remote || a.peer == b.peer) &&
               (a.kind != Case::bot || a.profile == b.profile);
    }
};

// One seat of a table between hands.
struct TablePlayer {
    std::string name;
    TableSeatKind kind;
    std::int64_t stack = 0;
    std::optional<std::int64_t> place; // the finishing place once out of a sit-and-go

    friend bool operator==(const TablePlayer&, const TablePlayer&) = default;
};

// Someone a seat operation is about: this device's person or a person on another device.
struct Person {
    std::optional<std::string> peer; // none for this device's person

    static Person local() { return {}; }
    static Person remote(std::string peerId) { return {std::move(peerId)}; }
    bool isLocal() const { return !peer.has_value(); }

    friend bool operator==(const Person&, const Person&) = default;
};

} // namespace parlorix
