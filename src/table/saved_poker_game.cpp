/*
 * Turns an unfinished game into JSON text and back. Writing builds a tree seat by seat and dumps
 * it; reading rebuilds the struct member by member, then checks the seat numbers against the seats
 * just read. The two directions mirror each other, so a member name, role text or time form
 * changed in one must change in the other, or games already on disk stop loading.
 */
#include "table/saved_poker_game.hpp"

#include <array>

namespace parlorix {

namespace {

// Indexed by the numeric value of Role in both directions, so the order must match the
// enumerators: 0 is "local", 1 "person", 2 "bot". Files hold the text, not the number.
constexpr std::array<std::string_view, 3> kRoles = {"local", "person", "bot"};
// A saved game is a few kilobytes; anything far beyond is not one of ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;
// The game object, its seats array and one seat already make three levels; whatever the mode nests
// comes on top.
constexpr int kMaxFileDepth = 16;

} // namespace

std::string_view rawValue(SavedPokerGame::Seat::Role role)
{
    return kRoles[static_cast<std::size_t>(role)];
}

std::optional<SavedPokerGame::Seat::Role> savedSeatRoleFromRaw(std::string_view raw)
{
    const auto i = json::indexOfName(kRoles, raw);
    return i ? std::optional(static_cast<SavedPokerGame::Seat::Role>(*i)) : std::nullopt;
}

Json toJson(const SavedPokerGame::Seat& seat)
{
    Json j{{"name", seat.name},
           {"role", rawValue(seat.role)},
           {"stack", seat.stack},
           {"looseness", seat.looseness},
           {"aggression", seat.aggression},
           {"bluff", seat.bluff}};
    // The key is left out, not written as null, while the player has no finishing place.
    if (seat.place) {
        j["place"] = *seat.place;
    }
    return j;
}

SavedPokerGame::Seat savedSeatFromJson(const Json& j)
{
    SavedPokerGame::Seat seat;
    seat.name = json::text(json::member(j, "name"));
    const auto role = savedSeatRoleFromRaw(json::text(json::member(j, "role")));
    // An unknown role fails the whole game instead of falling back to the struct's default, bot.
    if (!role) {
        throw DecodeError("unknown seat role");
    }
    seat.role = *role;
    seat.stack = json::integerMember<std::int64_t>(j, "stack");
    if (const Json* m = json::optionalMember(j, "place")) {
        seat.place = json::integer<std::int64_t>(*m);
    }
    seat.looseness = json::number(json::member(j, "looseness"));
    seat.aggression = json::number(json::member(j, "aggression"));
    seat.bluff = json::number(json::member(j, "bluff"));
    return seat;
}

Json toJson(const SavedPokerGame& g)
{
    Json seats = Json::array();
    // A seat's position in this array is its number: button and the keys of timeBanks refer to it,
    // so the order must survive.
    for (const auto& s : g.seats) {
        seats.push_back(toJson(s));
    }
    return Json{{"mode", toJson(g.mode)},
                {"hosted", g.hosted},
                {"tableName", g.tableName},
                {"hostName", g.hostName},
                {"seats", std::move(seats)},
                {"button", g.button},
                {"handNumber", g.handNumber},
                {"placed", g.placed},
                {"timeBanks", json::intKeyedMap(g.timeBanks, [](std::int64_t v) { return Json(v); })},
                {"summary", g.summary},
                {"savedAt", json::toReferenceSeconds(g.savedAt)}};
}

SavedPokerGame savedPokerGameFromJson(const Json& j)
{
    // The mode is read first because the struct can only be constructed from one.
    SavedPokerGame g(gameModeFromJson(json::member(j, "mode")));
    g.hosted = json::boolean(json::member(j, "hosted"));
    g.tableName = json::text(json::member(j, "tableName"));
    g.hostName = json::text(json::member(j, "hostName"));
    g.seats = json::list(json::member(j, "seats"), savedSeatFromJson);
    g.button = json::integerMember<std::int64_t>(j, "button");
    g.handNumber = json::integerMember<std::int64_t>(j, "handNumber");
    g.placed = json::integerMember<std::int64_t>(j, "placed");
    g.timeBanks = json::decodeIntKeyedMap<std::int64_t, std::int64_t>(
        json::member(j, "timeBanks"), [](const Json& v) { return json::integer<std::int64_t>(v); });
    g.summary = json::text(json::member(j, "summary"));
    g.savedAt = json::fromReferenceSeconds(json::number(json::member(j, "savedAt")));

    // The resumed table indexes its seats with these.
    const auto inTable = [&](std::int64_t seat) {
        return seat >= 0 && static_cast<std::uint64_t>(seat) < g.seats.size();
    };
    // A game without seats passes only with button 0, the struct's default. With six seats,
    // buttons 0 to 5 pass and 6 throws.
    if ((!g.seats.empty() || g.button != 0) && !inTable(g.button)) {
        throw DecodeError("button outside the table");
    }
    // Without seats inTable is false for every number, so even one time bank entry is refused.
    for (const auto& [seat, _] : g.timeBanks) {
        if (!inTable(seat)) {
            throw DecodeError("time banks of a seat outside the table");
        }
    }
    return g;
}

std::optional<std::string> encodeSavedPokerGame(const SavedPokerGame& game)
{
    return json::dumpFinite(toJson(game));
}

std::optional<SavedPokerGame> decodeSavedPokerGame(std::string_view bytes)
{
    // SavedPokerStore::load takes an empty result as an unreadable file and moves that file aside.
    return json::decodeText(bytes, savedPokerGameFromJson, kMaxFileDepth, kMaxFileBytes);
}

} // namespace parlorix
