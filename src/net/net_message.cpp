/*
 * Turns a NetMessage into JSON text and back. Going out, the variant's active alternative decides
 * both the member name and the shape of its value; coming in, the position of the member name
 * found decides which parser reads the value. Plain index casts join the name table, the enum and
 * the variant, so all three must keep the same order.
 */
#include "net/net_message.hpp"

#include <array>
#include <type_traits>

namespace parlorix {

namespace {

// Indexed by the numeric value of Kind: Kind::state is 4 and kKeys[4] is "state". Two swapped
// entries would still compile and send each kind under the other's name, and an entry left out
// would leave an empty name at the end.
constexpr std::array<std::string_view, NetMessage::kindCount> kKeys = {
    "hello",    "lobby",      "rejected",  "started",   "state",     "action",
    "rebuy",    "leave",      "timeBank",  "emote",     "tip",       "spectate",
    "hostClosed", "cardLobby", "cardState", "cardAction", "askSeat", "seatAsk",
    "seatReply", "seatDeclined", "version", "challenge"};

std::string textMember(const Json& obj, std::string_view key)
{
    return json::text(json::member(obj, key));
}

// A member newer peers add and older ones leave out: empty when absent or not text.
std::string optionalText(const Json& obj, std::string_view key)
{
    const auto it = obj.find(std::string(key));
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Bytes bytesMember(const Json& obj, std::string_view key)
{
    auto bytes = json::base64Decode(textMember(obj, key));
    // Bad base64 fails the whole message by exception, so no card payload is delivered partly
    // decoded.
    if (!bytes) {
        throw DecodeError("invalid base64");
    }
    return std::move(*bytes);
}

Json payloadJson(const NetMessage::Payload& payload)
{
    using M = NetMessage;
    // The if constexpr chain compiles only the branch that fits T, which is why a branch can read
    // p.info or p.code though other payload types have no such field. The stated return type gives
    // all alternatives the one result type std::visit needs.
    return std::visit(
        [](const auto& p) -> Json {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, M::Hello>) {
                Json j{{"name", p.name}};
                if (!p.key.empty()) j["key"] = p.key;
                // An empty proof is not an absent one: nullopt leaves the member out, while an
                // empty string is sent as "proof": "" and read back as present.
                if (p.proof) j["proof"] = *p.proof;
                return j;
            } else if constexpr (std::is_same_v<T, M::Started>) {
                // With no key the value is {}, which payloadFromJson reads back as an empty key,
                // so the message survives the round trip.
                return p.key.empty() ? Json::object() : Json{{"key", p.key}};
            } else if constexpr (std::is_same_v<T, M::Spectate> || std::is_same_v<T, M::SeatAsk>) {
                return Json{{"name", p.name}};
            } else if constexpr (std::is_same_v<T, M::Rejected> ||
                                 std::is_same_v<T, M::HostClosed> ||
                                 std::is_same_v<T, M::SeatDeclined>) {
                return Json{{"reason", p.reason}};
            } else if constexpr (std::is_same_v<T, M::Lobby> || std::is_same_v<T, M::CardLobby>) {
                return json::unlabelled(toJson(p.info));
            } else if constexpr (std::is_same_v<T, M::State>) {
                return json::unlabelled(toJson(p.state));
            } else if constexpr (std::is_same_v<T, M::Action>) {
                return json::unlabelled(toJson(p.action));
            } else if constexpr (std::is_same_v<T, M::Emote>) {
                return json::unlabelled(p.code);
            } else if constexpr (std::is_same_v<T, M::CardState> ||
                                 std::is_same_v<T, M::CardAction>) {
                // JSON strings hold text, not arbitrary bytes, so the data travels as base64;
                // bytesMember undoes it.
                return json::unlabelled(json::base64Encode(p.data));
            } else if constexpr (std::is_same_v<T, M::AskSeat>) {
                return Json{{"seat", p.seat}, {"name", p.name}};
            } else if constexpr (std::is_same_v<T, M::SeatReply>) {
                return Json{{"accept", p.accept}};
            } else if constexpr (std::is_same_v<T, M::Version>) {
                return json::unlabelled(p.version);
            } else if constexpr (std::is_same_v<T, M::Challenge>) {
                return Json{{"nonce", p.nonce}};
            } else {
                // Takes each alternative not named above. A new payload type with fields needs its
                // own branch, or it would go out as {} with no compile error.
                return Json::object(); // started, rebuy, leave, timeBank, tip
            }
        },
        payload);
}

NetMessage::Payload payloadFromJson(NetMessage::Kind kind, const Json& v)
{
    using M = NetMessage;
    using K = NetMessage::Kind;
    // Checked before the switch because kinds without a payload read no member: otherwise "leave":
    // 5 would pass as a Leave.
    json::requireObject(v);
    switch (kind) {
    case K::hello: {
        std::optional<std::string> proof;
        // A proof that is not text counts as absent and does not fail the greeting.
        if (const auto it = v.find("proof"); it != v.end() && it->is_string()) {
            proof = it->get<std::string>();
        }
        return M::Hello{textMember(v, "name"), optionalText(v, "key"), std::move(proof)};
    }
    case K::lobby: return M::Lobby{lobbyInfoFromJson(json::member(v, "_0"))};
    case K::rejected: return M::Rejected{textMember(v, "reason")};
    case K::started: return M::Started{optionalText(v, "key")};
    case K::state: {
        TableState state = tableStateFromJson(json::member(v, "_0"));
        // The cut is made in place before the state moves into the message, so whoever receives a
        // decoded State sees only the cut form.
        cutToTableLimits(state);
        return M::State{std::move(state)};
    }
    case K::action: return M::Action{pokerActionFromJson(json::member(v, "_0"))};
    case K::rebuy: return M::Rebuy{};
    case K::leave: return M::Leave{};
    case K::timeBank: return M::TimeBank{};
    case K::emote: return M::Emote{json::integerMember<std::int64_t>(v, "_0")};
    case K::tip: return M::Tip{};
    case K::spectate: return M::Spectate{textMember(v, "name")};
    case K::hostClosed: return M::HostClosed{textMember(v, "reason")};
    case K::cardLobby: return M::CardLobby{cardLobbyInfoFromJson(json::member(v, "_0"))};
    case K::cardState: return M::CardState{bytesMember(v, "_0")};
    case K::cardAction: return M::CardAction{bytesMember(v, "_0")};
    case K::askSeat:
        return M::AskSeat{json::integerMember<std::int64_t>(v, "seat"), textMember(v, "name")};
    case K::seatAsk: return M::SeatAsk{textMember(v, "name")};
    case K::seatReply: return M::SeatReply{json::boolean(json::member(v, "accept"))};
    case K::seatDeclined: return M::SeatDeclined{textMember(v, "reason")};
    case K::version: return M::Version{json::integerMember<std::int64_t>(v, "_0")};
    case K::challenge: return M::Challenge{textMember(v, "nonce")};
    }
    // Each case returns, so only a number outside the enum gets here. Leaving out a default label
    // lets the compiler warn when a new kind has no case.
    throw DecodeError("unknown message kind");
}

} // namespace

std::string_view keyOf(NetMessage::Kind kind)
{
    return kKeys[static_cast<std::size_t>(kind)];
}

Json toJson(const NetMessage& message)
{
    return json::enumCase(keyOf(message.kind()), payloadJson(message.payload));
}

NetMessage netMessageFromJson(const Json& j)
{
    // Only member names that are kinds count; others are ignored.
    const std::size_t found = json::caseIndex(j, kKeys);
    // The position found is the kind itself: {"leave": {}} gives 7, which is Kind::leave, and the
    // {} goes to payloadFromJson.
    return NetMessage{payloadFromJson(static_cast<NetMessage::Kind>(found), j.at(kKeys[found]))};
}

std::optional<std::string> encodeMessage(const NetMessage& message)
{
    return json::dumpFinite(toJson(message));
}

std::optional<NetMessage> decodeMessage(std::string_view bytes)
{
    // netMessageFromJson reports a bad message by throwing, while this gives nothing, so bytes
    // from a peer are decoded through here.
    return json::decodeText(bytes, netMessageFromJson, kMaxMessageDepth, kMaxMessageBytes);
}

} // namespace parlorix
