/*
 * Converts lobby seats and lobby descriptions to JSON and back, storing a seat's kind as a word.
 * Reading a lobby checks the game word first, then reads each seat through cardLobbySeatFromJson.
 * An exception from one seat passes straight up, so a single unknown kind rejects the whole lobby.
 */
#include "engine/card_lobby.hpp"

#include <array>

namespace parlorix {

namespace {

// Each word's position is the numeric value of its Kind, since both conversions index by it;
// reordering one side alone would change what existing JSON means.
constexpr std::array<std::string_view, 4> kSeatKinds = {"host", "guest", "bot", "open"};
constexpr std::array<std::string_view, 6> kGameKinds = {"blackjack", "solitaire", "freecell",
                                                        "spider",    "twenty48",  "stayFold"};

} // namespace

std::string_view rawValue(CardLobbySeat::Kind kind)
{
    return kSeatKinds[static_cast<std::size_t>(kind)];
}

std::optional<CardLobbySeat::Kind> cardLobbySeatKindFromRaw(std::string_view raw)
{
    for (std::size_t i = 0; i < kSeatKinds.size(); ++i) {
        if (kSeatKinds[i] == raw) {
            return static_cast<CardLobbySeat::Kind>(i);
        }
    }
    return std::nullopt;
}

// The comparison is exact and case-sensitive: "stayFold" matches and "stayfold" doesn't.
bool isCardGameKindRaw(std::string_view raw)
{
    for (auto k : kGameKinds) {
        if (k == raw) {
            return true;
        }
    }
    return false;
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
    // An unknown word gives an empty optional, which has to become an error before *kind is read.
    const auto kind = cardLobbySeatKindFromRaw(json::text(json::member(j, "kind")));
    if (!kind) {
        throw DecodeError("unknown seat kind");
    }
    seat.kind = *kind;
    return seat;
}

// The game word is written as it stands; one outside kGameKinds is refused only when the JSON is
// read back.
Json toJson(const CardLobbyInfo& info)
{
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
    const Json& seats = json::member(j, "seats");
    json::requireArray(seats);
    info.seats.reserve(seats.size());
    for (const Json& s : seats) {
        info.seats.push_back(cardLobbySeatFromJson(s));
    }
    return info;
}

} // namespace parlorix
