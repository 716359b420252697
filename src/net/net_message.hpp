#pragma once

#include "core/json_support.hpp"
#include "core/tr_noop.hpp"
#include "net/card_lobby.hpp"
#include "net/lobby_info.hpp"
#include "poker/poker_action.hpp"
#include "poker/table_state.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace parlorix {

// The table protocol spoken by this build. Guests announce it before every greeting; hosts
// seat only guests that announced the same number.
inline constexpr std::int64_t protocolVersion = 3;

// Hosts refuse a greeting bigger than this or nested deeper: a state message is a few
// kilobytes, a card-game snapshot less.
inline constexpr std::size_t kMaxMessageBytes = 1u << 20;
inline constexpr int kMaxMessageDepth = 32;

// The one message type between the host of a table and its guests, poker and card tables
// alike. On the wire: a JSON object with one member named after the kind, whose value is an
// object of the payload ("_0" for an unlabelled payload, {} for none).
struct NetMessage {
    enum class Kind {
        hello, lobby, rejected, started, state, action, rebuy, leave, timeBank, emote, tip,
        spectate, hostClosed, cardLobby, cardState, cardAction, askSeat, seatAsk, seatReply,
        seatDeclined, version, challenge
    };
    static constexpr std::size_t kindCount = 22;

    // `key`: the secret a host handed this device with its seat, shown as it is by older
    // guests to get a held seat back; this build never shows it. `proof`: present when the
    // guest holds a secret from this table: empty to ask for the host's challenge, else its
    // answer (seat_proof.hpp). Both may be left out; older hosts ignore `proof`.
    struct Hello {
        std::string name;
        std::string key{};
        std::optional<std::string> proof{};
        friend bool operator==(const Hello&, const Hello&) = default;
    };
    struct Lobby { LobbyInfo info; friend bool operator==(const Lobby&, const Lobby&) = default; };
    struct Rejected { std::string reason; friend bool operator==(const Rejected&, const Rejected&) = default; };
    // `key`: the secret that gets this device its seat back should it drop; may be empty.
    struct Started {
        std::string key;
        friend bool operator==(const Started&, const Started&) = default;
    };
    struct State { TableState state; friend bool operator==(const State&, const State&) = default; };
    struct Action { PokerAction action; friend bool operator==(const Action&, const Action&) = default; };
    struct Rebuy { friend bool operator==(const Rebuy&, const Rebuy&) = default; };
    struct Leave { friend bool operator==(const Leave&, const Leave&) = default; };
    struct TimeBank { friend bool operator==(const TimeBank&, const TimeBank&) = default; };
    struct Emote { std::int64_t code = 0; friend bool operator==(const Emote&, const Emote&) = default; };
    struct Tip { friend bool operator==(const Tip&, const Tip&) = default; };
    struct Spectate { std::string name; friend bool operator==(const Spectate&, const Spectate&) = default; };
    struct HostClosed { std::string reason; friend bool operator==(const HostClosed&, const HostClosed&) = default; };
    struct CardLobby { CardLobbyInfo info; friend bool operator==(const CardLobby&, const CardLobby&) = default; };
    // The card game's own JSON document for one seat or watcher.
    struct CardState { Bytes data; friend bool operator==(const CardState&, const CardState&) = default; };
    struct CardAction { Bytes data; friend bool operator==(const CardAction&, const CardAction&) = default; };
    struct AskSeat {
        std::int64_t seat = 0;
        std::string name;
        friend bool operator==(const AskSeat&, const AskSeat&) = default;
    };
    struct SeatAsk { std::string name; friend bool operator==(const SeatAsk&, const SeatAsk&) = default; };
    struct SeatReply { bool accept = false; friend bool operator==(const SeatReply&, const SeatReply&) = default; };
    struct SeatDeclined { std::string reason; friend bool operator==(const SeatDeclined&, const SeatDeclined&) = default; };
    struct Version { std::int64_t version = 0; friend bool operator==(const Version&, const Version&) = default; };
    // The host's fresh challenge on this connection, sent only to a greeting that asked for it.
    struct Challenge { std::string nonce; friend bool operator==(const Challenge&, const Challenge&) = default; };

    // Alternatives in the order of Kind.
    using Payload = std::variant<Hello, Lobby, Rejected, Started, State, Action, Rebuy, Leave,
                                 TimeBank, Emote, Tip, Spectate, HostClosed, CardLobby, CardState,
                                 CardAction, AskSeat, SeatAsk, SeatReply, SeatDeclined, Version, Challenge>;
    static_assert(std::variant_size_v<Payload> == kindCount);

    Payload payload;

    Kind kind() const { return static_cast<Kind>(payload.index()); }
    template <typename T>
    const T* as() const
    {
        return std::get_if<T>(&payload);
    }

    friend bool operator==(const NetMessage&, const NetMessage&) = default;
};

// "hello", "lobby", … as on the wire.
std::string_view keyOf(NetMessage::Kind kind);

Json toJson(const NetMessage& message);
NetMessage netMessageFromJson(const Json& j);

// The bytes a link sends: compact JSON. Nothing when the message holds a number JSON cannot
// express.
std::optional<std::string> encodeMessage(const NetMessage& message);
// Nothing for bytes that are not a message: too large, nested too deep, not JSON, not
// exactly one kind, a missing or mistyped member, a number out of range, bad base64.
std::optional<NetMessage> decodeMessage(std::string_view bytes);

// The protocol version each peer announced in its last version message. In memory only.
struct PeerVersions {
    std::map<std::string, std::int64_t> versions;

    // The refusal a host sends to a peer whose version differs (or that announced none).
    static constexpr const char* mismatchReason =
        trNoop("The versions of Parlorix differ. Update the app on every device to play together.");

    void record(const std::string& peer, std::int64_t version) { versions[peer] = version; }
    // The peer left: its entry goes, so a host met by many short connections keeps no trace.
    void forget(const std::string& peer) { versions.erase(peer); }
    bool runsCurrentVersion(const std::string& peer) const
    {
        const auto it = versions.find(peer);
        return it != versions.end() && it->second == protocolVersion;
    }
};

} // namespace parlorix
