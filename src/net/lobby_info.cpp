/*
 * Turns lobby entries and whole lobbies into JSON and back. Both directions spell out the same
 * member names, so a key changed in a writer must change in its reader too. The lobby functions
 * hand the entries of the player list to the player functions.
 */
#include "net/lobby_info.hpp"

namespace parlorix {

Json toJson(const LobbyPlayer& p)
{
    return Json{{"id", p.id}, {"name", p.name}, {"isBot", p.isBot}, {"isHost", p.isHost}};
}

LobbyPlayer lobbyPlayerFromJson(const Json& j)
{
    LobbyPlayer p;
    p.id = json::integerMember<std::int64_t>(j, "id");
    p.name = json::text(json::member(j, "name"));
    p.isBot = json::boolean(json::member(j, "isBot"));
    p.isHost = json::boolean(json::member(j, "isHost"));
    return p;
}

Json toJson(const LobbyInfo& info)
{
    Json players = Json::array();
    for (const auto& p : info.players) {
        players.push_back(toJson(p));
    }
    Json j{{"tableName", info.tableName},
           {"hostName", info.hostName},
           {"mode", toJson(info.mode)},
           {"seatCount", info.seatCount},
           {"players", std::move(players)}};
    // Without a countdown the key is left out, not written as null.
    if (info.secondsLeft) {
        j["secondsLeft"] = *info.secondsLeft;
    }
    return j;
}

LobbyInfo lobbyInfoFromJson(const Json& j)
{
    // Looked up apart from the other members because it may be absent: a null pointer becomes
    // nullopt below, while a member of 5 becomes a countdown of 5.
    const Json* secondsLeft = json::optionalMember(j, "secondsLeft");
    // Braced initialisation reads the members in order.
    return LobbyInfo{json::text(json::member(j, "tableName")),
                     json::text(json::member(j, "hostName")),
                     gameModeFromJson(json::member(j, "mode")),
                     json::integerMember<std::int64_t>(j, "seatCount"),
                     json::list(json::member(j, "players"), lobbyPlayerFromJson),
                     secondsLeft ? std::optional(json::integer<std::int64_t>(*secondsLeft))
                                 : std::nullopt};
}

} // namespace parlorix
