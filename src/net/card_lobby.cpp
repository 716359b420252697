/*
 * Translates a friends' card-table lobby to JSON and back, with its kinds written as text. Writing
 * takes the values as they are, while reading throws DecodeError for a seat kind or a game it does
 * not know, so callers must be ready for that. The lobby functions build on those for a single
 * seat.
 */
#include "net/card_lobby.hpp"

#include <array>

namespace parlorix {

namespace {

// The order must match CardLobbySeat::Kind, since the enum value serves as the index in both
// directions: Kind::bot is 2, and "bot" stands at index 2.
constexpr std::array<std::string_view, 4> kSeatKinds = {"host", "guest", "bot", "open"};
// Only membership is tested, so the order here carries no meaning.
constexpr std::array<std::string_view, 6> kGameKinds = {"blackjack", "solitaire", "freecell",
                                                        "spider",    "twenty48",  "stayFold"};

} // namespace

std::string_view rawValue(CardLobbySeat::Kind kind)
{
    return kSeatKinds[static_cast<std::size_t>(kind)];
}

std::optional<CardLobbySeat::Kind> cardLobbySeatKindFromRaw(std::string_view raw)
{
    const auto i = json::indexOfName(kSeatKinds, raw);
    return i ? std::optional(static_cast<CardLobbySeat::Kind>(*i)) : std::nullopt;
}

bool isCardGameKindRaw(std::string_view raw)
{
    return json::indexOfName(kGameKinds, raw).has_value();
}

Json toJson(const CardLobbySeat& seat)
{
    return Json{{"id", seat.id}, {"name", seat.name}, {"kind", rawValue(seat.kind)}};
}

CardLobbySeat cardLobbySeatFromJson(const Json& j)
{
    CardLobbySeat seat;
    seat.id = json::integerMember<std::int64_t>(j, "id");
    seat.name = json::text(json::member(j, "name"));
    const auto kind = cardLobbySeatKindFromRaw(json::text(json::member(j, "kind")));
    // An unknown kind is an error and does not fall back to open, although that is the field's
    // default.
    if (!kind) {
        throw DecodeError("unknown seat kind");
    }
    seat.kind = *kind;
    return seat;
}

Json toJson(const CardLobbyInfo& info)
{
    // Started as an array so that a lobby without seats is written as [] and not as null.
    Json seats = Json::array();
    for (const auto& s : info.seats) {
        seats.push_back(toJson(s));
    }
    return Json{{"game", info.game},
                {"tableName", info.tableName},
                {"hostName", info.hostName},
                {"seats", std::move(seats)}};
}

CardLobbyInfo cardLobbyInfoFromJson(const Json& j)
{
    CardLobbyInfo info;
    info.game = json::text(json::member(j, "game"));
    if (!isCardGameKindRaw(info.game)) {
        throw DecodeError("unknown card game");
    }
    info.tableName = json::text(json::member(j, "tableName"));
    info.hostName = json::text(json::member(j, "hostName"));
    info.seats = json::list(json::member(j, "seats"), cardLobbySeatFromJson);
    return info;
}

} // namespace parlorix
