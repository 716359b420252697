// What the friends' card-table screens show: slot rows and captions, the guest's waiting view,
// the closed-table card, the watch panel's offers and when a loss is reported.
#include "cardtables/card_table_screens.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

TEST(CardTableScreens, positionCaptions)
{
    struct Case {
        CardGameKind kind;
        std::int64_t count;
        std::vector<std::string> captions;
    };
    for (const auto& c : std::vector<Case>{
             {CardGameKind::blackjack, 3, {"You (host)", "To your right", "To your left"}},
             {CardGameKind::stayFold, 4, {"You (host)", "To your left", "Across from you", "To your right"}},
             {CardGameKind::stayFold, 3, {"You (host)", "To your left", "To your right"}}}) {
        for (std::int64_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(cardSlotPositionLabel(c.kind, i, c.count), c.captions[static_cast<std::size_t>(i)])
                << static_cast<int>(c.kind) << " slot " << i;
        }
    }
}

TEST(CardTableScreens, hostSlotRows)
{
    const std::vector<CardSlot> slots = {CardSlot::host(), CardSlot::guest("p1", "Ana"), CardSlot::bot(),
                                         CardSlot::open()};
    const auto rows = cardHostSlotRows(CardGameKind::stayFold, slots, "Hana");
    ASSERT_EQ(rows.size(), 4u);

    EXPECT_EQ(rows[0].icon, "crown.fill");
    EXPECT_EQ(rows[0].name, "Hana");
    EXPECT_EQ(rows[0].action, CardHostSlotRow::Action::none);
    EXPECT_FALSE(rows[0].chevrons);

    EXPECT_EQ(rows[1].icon, "person.fill");
    EXPECT_EQ(rows[1].name, "Ana");
    EXPECT_EQ(rows[1].caption, "To your left");
    EXPECT_EQ(rows[1].action, CardHostSlotRow::Action::removeGuest);
    EXPECT_TRUE(rows[1].chevrons);
    EXPECT_FALSE(rows[1].upEnabled); // nothing moves above the host
    EXPECT_TRUE(rows[1].downEnabled);

    EXPECT_EQ(rows[2].icon, "cpu");
    EXPECT_EQ(rows[2].name, "Computer player");
    EXPECT_EQ(rows[2].action, CardHostSlotRow::Action::removeComputer);
    EXPECT_TRUE(rows[2].upEnabled);
    EXPECT_TRUE(rows[2].downEnabled);

    EXPECT_EQ(rows[3].icon, "person.badge.plus");
    EXPECT_EQ(rows[3].name, "Waiting for a friend…");
    EXPECT_TRUE(rows[3].open);
    EXPECT_EQ(rows[3].action, CardHostSlotRow::Action::addComputer);
    EXPECT_TRUE(rows[3].upEnabled);
    EXPECT_FALSE(rows[3].downEnabled); // the last slot

    // The caption belongs to the place: the guest moved down reads "Across from you".
    const std::vector<CardSlot> moved = {CardSlot::host(), CardSlot::bot(), CardSlot::guest("p1", "Ana"),
                                         CardSlot::open()};
    EXPECT_EQ(cardHostSlotRows(CardGameKind::stayFold, moved, "Hana")[2].caption, "Across from you");
}

TEST(CardTableScreens, guestWaitingView)
{
    EXPECT_EQ(cardGuestWaiting(std::nullopt, std::nullopt).kind, CardGuestWaiting::Kind::connecting);

    CardLobbyInfo lobby{"stayFold", "Hana's table", "Hana",
                        {{0, "Hana", CardLobbySeat::Kind::host},
                         {1, "Ana", CardLobbySeat::Kind::guest},
                         {2, "", CardLobbySeat::Kind::bot},
                         {3, "", CardLobbySeat::Kind::open}}};
    const auto w = cardGuestWaiting(std::nullopt, lobby);
    EXPECT_EQ(w.kind, CardGuestWaiting::Kind::lobby);
    EXPECT_EQ(w.tableName, "Hana's table");
    EXPECT_EQ(w.gameTitle, "Stay or Fold");
    ASSERT_EQ(w.seats.size(), 4u);
    EXPECT_EQ(w.seats[0].icon, "crown.fill");
    EXPECT_EQ(w.seats[1].name, "Ana");
    EXPECT_EQ(w.seats[2].name, "Computer player");
    EXPECT_TRUE(w.seats[3].open);
    EXPECT_EQ(w.seats[3].name, "Waiting for a friend…");

    // A refusal wins over the lobby.
    const auto closed = cardGuestWaiting(std::string("The table is full."), lobby);
    EXPECT_EQ(closed.kind, CardGuestWaiting::Kind::closed);
    EXPECT_EQ(closed.reason, "The table is full.");
}

TEST(CardTableScreens, closedTableCard)
{
    const auto looking = cardClosedCard("The connection to the host was lost.", true, true, false);
    EXPECT_TRUE(looking.spinner);
    EXPECT_EQ(looking.title, "The connection was lost. Looking for the table…");
    EXPECT_FALSE(looking.detail.empty());
    const auto gone = cardClosedCard("The connection to the host was lost.", true, false, true);
    EXPECT_FALSE(gone.spinner);
    EXPECT_EQ(gone.title, "The table did not come back.");
    // A watcher's loss starts no search: the reason itself.
    EXPECT_EQ(cardClosedCard("The connection to the host was lost.", true, false, false).title,
              "The connection to the host was lost.");
    EXPECT_EQ(cardClosedCard("The host closed the table.", false, false, false).title, "The host closed the table.");
}

TEST(CardTableScreens, watchPanelOffers)
{
    const std::vector<std::string> names = {"Hana", "Ana", "Bo", "Cy"};
    // Every seat but the host's held by people: no sitting in, ask everyone but the host.
    auto face = cardWatchPanel(true, names, {false, false, false, false}, 0);
    EXPECT_TRUE(face.shown);
    EXPECT_FALSE(face.sitIn);
    ASSERT_EQ(face.ask.size(), 3u);
    EXPECT_EQ(face.ask[0].position, 1);
    EXPECT_EQ(face.ask[0].label, "Ask Ana for the seat");
    EXPECT_TRUE(face.hasOptions);

    // Only computers besides the host: sit in, no menu.
    face = cardWatchPanel(true, names, {false, true, true, true}, 0);
    EXPECT_TRUE(face.sitIn);
    EXPECT_TRUE(face.ask.empty());

    // 21: the host at view position 1; a position past seatIsBot counts as a person.
    EXPECT_EQ(cardAskablePositions({"Ana", "Hana", "Bo"}, {false, false}, 1), (std::vector<std::int64_t>{0, 2}));

    // A seated guest sees no panel.
    EXPECT_FALSE(cardWatchPanel(false, names, {false, true, true, true}, 0).shown);
    EXPECT_FALSE(cardWatchPanel(true, {"Hana"}, {false}, 0).hasOptions);
}

TEST(CardTableScreens, sitInGreetsAgainWithTheVersionFirst)
{
    const auto messages = cardSitInMessages("Ana");
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_NE(messages[0].as<NetMessage::Version>(), nullptr);
    EXPECT_EQ(messages[0].as<NetMessage::Version>()->version, protocolVersion);
    ASSERT_NE(messages[1].as<NetMessage::Hello>(), nullptr);
    EXPECT_EQ(messages[1].as<NetMessage::Hello>()->name, "Ana");
}

TEST(CardTableScreens, lossIsReportedOnlyOnAChangeWhileTheGameShows)
{
    EXPECT_TRUE(cardGuestReportsLoss(true, false, true, true));
    EXPECT_FALSE(cardGuestReportsLoss(false, true, true, true));  // already lost when first shown
    EXPECT_FALSE(cardGuestReportsLoss(false, false, false, true)); // lost while waiting
    EXPECT_FALSE(cardGuestReportsLoss(true, true, true, true));   // no change
}
