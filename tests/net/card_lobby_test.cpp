/*
 * Fixes the JSON form of CardLobbyInfo in both directions. One sample lobby is encoded, compared
 * with a literal text and decoded again. Damaged copies of the same JSON must then fail to decode,
 * while unknown keys must not matter.
 */
#include "net/card_lobby.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace parlorix;

namespace {

// Has one seat of each kind used here, so that a single round trip covers all four kind texts.
CardLobbyInfo stayFoldLobby()
{
    return CardLobbyInfo{"stayFold", "Friday table", "Ana",
                         {{0, "Ana", CardLobbySeat::Kind::host},
                          {1, "Ben", CardLobbySeat::Kind::guest},
                          {2, "", CardLobbySeat::Kind::bot},
                          {3, "", CardLobbySeat::Kind::open}}};
}

} // namespace

TEST(CardLobby, EncodesSeatsWithTheirKindTextsAndRoundTrips)
{
    const CardLobbyInfo lobby = stayFoldLobby();
    const Json j = toJson(lobby);
    EXPECT_EQ(j, Json::parse(R"({"game":"stayFold","tableName":"Friday table","hostName":"Ana",
        "seats":[{"id":0,"name":"Ana","kind":"host"},{"id":1,"name":"Ben","kind":"guest"},
                 {"id":2,"name":"","kind":"bot"},{"id":3,"name":"","kind":"open"}]})"));
    EXPECT_EQ(cardLobbyInfoFromJson(j), lobby);

    // Changes just one seat's kind, to show that the comparison looks inside the seats.
    CardLobbyInfo other = lobby;
    other.seats[3].kind = CardLobbySeat::Kind::bot;
    EXPECT_NE(other, lobby);
}

TEST(CardLobby, DecodingFailures)
{
    const Json good = toJson(stayFoldLobby());
    // Each entry damages one thing: a missing key, a wrong type, an unknown text or a fractional
    // id.
    const std::vector<std::function<void(Json&)>> breakers = {
        [](Json& j) { j.erase("game"); },
        [](Json& j) { j["game"] = "poker"; }, // not a card game
        [](Json& j) { j.erase("tableName"); },
        [](Json& j) { j["hostName"] = 3; },
        [](Json& j) { j["seats"] = Json::object(); },
        [](Json& j) { j["seats"][1].erase("name"); },
        [](Json& j) { j["seats"][1]["kind"] = "dealer"; },
        [](Json& j) { j["seats"][0]["id"] = 1.5; },
    };
    for (std::size_t i = 0; i < breakers.size(); ++i) {
        // A fresh copy each time, so that no case fails because of the damage done by an earlier
        // one.
        Json j = good;
        breakers[i](j);
        EXPECT_FALSE(json::tryDecode([&] { return cardLobbyInfoFromJson(j); })) << "case " << i;
    }
    Json extra = good;
    extra["later"] = true;
    extra["seats"][0]["colour"] = "red";
    EXPECT_EQ(cardLobbyInfoFromJson(extra), stayFoldLobby());
}
