/*
 * Checks app logic that needs no window: where navigation leads, how raw text is parsed back into
 * rooms, sheets and solitaire choices, and which texts the statistics show. Tests that need stores
 * build their own MemoryDefaults instead of sharing one, and the navigation tests build their own
 * Navigation. Where a test runs a table of rows, the checks inside the loop are EXPECTs, so one
 * failing row does not stop the rows after it.
 */
#include "app/navigation.hpp"
#include "app/remembered_choices.hpp"
#include "app/stats_figures.hpp"
#include "app/venue_room.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace parlorix;
using Screen = Navigation::Screen;
using Case = Navigation::Screen::Case;

namespace {

std::string plain(std::int64_t n) { return std::to_string(n); }

struct NavStep {
    const char* what;
    // May hold an EXPECT of its own, for a call whose return value matters, such as
    // acceptInvite().
    std::function<void(Navigation&)> act;
    Screen expected;
    // The room leaveGame() goes back to; when empty, it goes to the menu.
    std::optional<VenueRoom> lastRoom;
};

} // namespace

// Leaving a game leads to the last room, so that room is checked next to the screen. With
// pokerRoom entered and Screen::poker(false) shown, leaveGame() gives ofRoom(pokerRoom); with no
// room entered it gives menu(). An accepted invitation leaves the last room as it was, which is
// how leaving the online game finds solitaire again. At a poker table or while hosting,
// acceptInvite() returns false and the screen stays.
TEST(Navigation, FollowsTheScreenTable)
{
    // Each row acts on the navigation left by the row before.
    const std::vector<NavStep> steps{
        {"launch", [](Navigation&) {}, Screen::menu(), std::nullopt},
        {"enter 21", [](Navigation& n) { n.enterRoom(VenueRoom::twentyOne); }, Screen::ofRoom(VenueRoom::twentyOne),
         VenueRoom::twentyOne},
        {"start 21", [](Navigation& n) { n.show(Screen::cards(CardGameKind::blackjack)); },
         Screen::cards(CardGameKind::blackjack), VenueRoom::twentyOne},
        {"leave the game: back to the 21 room", [](Navigation& n) { n.leaveGame(); },
         Screen::ofRoom(VenueRoom::twentyOne), VenueRoom::twentyOne},
        {"watch 21", [](Navigation& n) { n.show(Screen::watched(CardGameKind::blackjack)); },
         Screen::watched(CardGameKind::blackjack), VenueRoom::twentyOne},
        {"leave the watched game", [](Navigation& n) { n.leaveGame(); }, Screen::ofRoom(VenueRoom::twentyOne),
         VenueRoom::twentyOne},
        {"back to the lobby clears the room", [](Navigation& n) { n.backToLobby(); }, Screen::menu(), std::nullopt},
        {"invitation on the concourse", [](Navigation& n) { EXPECT_TRUE(n.acceptInvite()); }, Screen::online(),
         std::nullopt},
        {"leaving it shows the concourse", [](Navigation& n) { n.leaveGame(); }, Screen::menu(), std::nullopt},
        {"enter poker", [](Navigation& n) { n.enterRoom(VenueRoom::pokerRoom); }, Screen::ofRoom(VenueRoom::pokerRoom),
         VenueRoom::pokerRoom},
        {"poker table", [](Navigation& n) { n.show(Screen::poker(false)); }, Screen::poker(false),
         VenueRoom::pokerRoom},
        {"an invitation during a game is dropped", [](Navigation& n) { EXPECT_FALSE(n.acceptInvite()); },
         Screen::poker(false), VenueRoom::pokerRoom},
        {"leave the table", [](Navigation& n) { n.leaveGame(); }, Screen::ofRoom(VenueRoom::pokerRoom),
         VenueRoom::pokerRoom},
        {"host a Hold'em table", [](Navigation& n) { n.show(Screen::hostPoker()); }, Screen::hostPoker(),
         VenueRoom::pokerRoom},
        {"an invitation while hosting is dropped", [](Navigation& n) { EXPECT_FALSE(n.acceptInvite()); },
         Screen::hostPoker(), VenueRoom::pokerRoom},
        {"leaving the hosted table returns to the room", [](Navigation& n) { n.leaveGame(); },
         Screen::ofRoom(VenueRoom::pokerRoom), VenueRoom::pokerRoom},
        {"enter solitaire from a room's back", [](Navigation& n) { n.backToLobby(); n.enterRoom(VenueRoom::solitaire); },
         Screen::ofRoom(VenueRoom::solitaire), VenueRoom::solitaire},
        {"invitation over a room", [](Navigation& n) { EXPECT_TRUE(n.acceptInvite()); }, Screen::online(),
         VenueRoom::solitaire},
        {"leaving returns to that room", [](Navigation& n) { n.leaveGame(); }, Screen::ofRoom(VenueRoom::solitaire),
         VenueRoom::solitaire},
    };
    // One object serves the whole table, so a row added or moved can change the starting point of
    // the rows after it.
    Navigation nav;
    for (const auto& s : steps) {
        s.act(nav);
        EXPECT_EQ(nav.screen(), s.expected) << s.what;
        EXPECT_EQ(nav.lastRoom(), s.lastRoom) << s.what;
    }
}

// A sheet lies over the screen without replacing it: opening style while rewards is open swaps the
// sheet, and the screen stays on the poker room.
TEST(Navigation, SheetsAreIndependentOfTheScreen)
{
    Navigation nav;
    int changes = 0;
    auto c = nav.changed.connect([&] { ++changes; });
    nav.enterRoom(VenueRoom::pokerRoom);
    nav.openSheet(Navigation::MenuSheet::rewards);
    nav.openSheet(Navigation::MenuSheet::style);
    EXPECT_EQ(nav.sheet(), Navigation::MenuSheet::style);
    EXPECT_EQ(nav.screen(), Screen::ofRoom(VenueRoom::pokerRoom));
    nav.closeSheet();
    nav.closeSheet(); // nothing to close: no change published
    EXPECT_FALSE(nav.sheet());
    // Four changes: entering the room, opening rewards, opening style and the first closeSheet().
    EXPECT_EQ(changes, 4);
    for (auto s : {Navigation::MenuSheet::settings, Navigation::MenuSheet::stats, Navigation::MenuSheet::help,
                   Navigation::MenuSheet::rewards, Navigation::MenuSheet::style}) {
        EXPECT_EQ(menuSheetFromRaw(rawValue(s)), s);
    }
    EXPECT_FALSE(menuSheetFromRaw("Settings"));
}

// The single reading belongs to the Navigation object: its first call uses the reading up, whether
// or not a value was there, while a new object in the same process reads again.
TEST(Navigation, AutostartIsReadOncePerProcessAndOnlyOnTheConcourse)
{
    struct Row {
        std::optional<std::string> value;
        bool opensStay;
    };
    for (const Row& r : std::vector<Row>{{"stay", true}, {"Stay", false}, {"", false}, {std::nullopt, false},
                                         {"stayfold", false}}) {
        // A new object for each row, because a second call on the same one would return false even
        // for "stay".
        Navigation nav;
        EXPECT_EQ(nav.applyAutostart(r.value), r.opensStay) << r.value.value_or("(none)");
        EXPECT_EQ(nav.screen(), r.opensStay ? Screen::stay(false) : Screen::menu());
    }
    Navigation nav;
    EXPECT_FALSE(nav.applyAutostart(std::nullopt));
    // A later appearance does not read the key again.
    EXPECT_FALSE(nav.applyAutostart("stay"));
    EXPECT_EQ(nav.screen(), Screen::menu());

    Navigation again;
    EXPECT_TRUE(again.applyAutostart("stay"));
    again.leaveGame();
    EXPECT_EQ(again.screen(), Screen::menu()); // no room was entered
}

TEST(VenueRoom, RawValuesRoundTripAndNothingElseParses)
{
    for (VenueRoom r : kAllVenueRooms) EXPECT_EQ(venueRoomFromRaw(rawValue(r)), r);
    EXPECT_EQ(venueRoomFromRaw("pokerRoom"), VenueRoom::pokerRoom);
    for (const char* bad : {"", "poker", "PokerRoom", "twentyone", "solitaire "}) EXPECT_FALSE(venueRoomFromRaw(bad));
    EXPECT_EQ(title(VenueRoom::twentyOne), "21");
    // The parentheses keep the preprocessor from splitting the macro's arguments at the commas
    // inside the braces.
    EXPECT_EQ(accent(VenueRoom::solitaire), (SrgbColor{1, 0.725, 0.639, 1}));
    EXPECT_EQ(secondTint(VenueRoom::pokerRoom), (SrgbColor{0.725, 0.651, 0.941, 1}));
    EXPECT_EQ(secondTint(VenueRoom::twentyOne), (SrgbColor{1, 0.36, 0.54, 1}));
}

TEST(RememberedChoices, ParseAsTheSolitaireScreensStoreThem)
{
    struct Row {
        std::optional<std::string> variant;
        std::optional<std::string> mode;
        Klondike::Draw draw;
        Spider::Suits suits;
        SolitaireMode expectedMode;
    };
    // Each variant text is stored for both Klondike and Spider, and each game parses it by its own
    // values: "3" draws three cards but falls back to one suit, while "4" gives four suits but
    // falls back to drawing one card. Modes match exactly, so "Daily" and " daily" fall back to
    // random.
    const std::vector<Row> rows{
        {std::nullopt, std::nullopt, Klondike::Draw::one, Spider::Suits::one, SolitaireMode::random},
        {"1", "random", Klondike::Draw::one, Spider::Suits::one, SolitaireMode::random},
        {"3", "winnable", Klondike::Draw::three, Spider::Suits::one, SolitaireMode::winnable},
        {"2", "daily", Klondike::Draw::one, Spider::Suits::two, SolitaireMode::daily},
        {"4", "Daily", Klondike::Draw::one, Spider::Suits::four, SolitaireMode::random},
        {"three", "WINNABLE", Klondike::Draw::one, Spider::Suits::one, SolitaireMode::random},
        {"", " daily", Klondike::Draw::one, Spider::Suits::one, SolitaireMode::random},
    };
    for (const auto& r : rows) {
        // New for each row, so a key that the row leaves out is really absent and not left over
        // from the row before.
        MemoryDefaults d;
        if (r.variant) {
            d.setString("wqb.solitaire.solitaire.variant", *r.variant);
            d.setString("wqb.solitaire.spider.variant", *r.variant);
        }
        if (r.mode) {
            for (const char* key : {"wqb.solitaire.solitaire.mode", "wqb.solitaire.freecell.mode", "wqb.solitaire.spider.mode"}) {
                d.setString(key, *r.mode);
            }
        }
        const std::string what = r.variant.value_or("-") + "/" + r.mode.value_or("-");
        EXPECT_EQ(rememberedKlondike(d).variant, r.draw) << what;
        EXPECT_EQ(rememberedKlondike(d).mode, r.expectedMode) << what;
        EXPECT_EQ(rememberedSpider(d).variant, r.suits) << what;
        EXPECT_EQ(rememberedFreeCell(d).mode, r.expectedMode) << what;
    }
    // A variant stored as a number reads the same as its text.
    MemoryDefaults d;
    d.setInteger("wqb.solitaire.solitaire.variant", 3);
    EXPECT_EQ(rememberedKlondike(d).variant, Klondike::Draw::three);
}

TEST(StatsFigures, FreshProfileShowsZerosAndDashes)
{
    MemoryDefaults d;
    CardGameStore cards(d);
    const auto sections = statsFigures(PlayerStats{}, cards, PlayStyle{}, plain);
    // ASSERT, because the indexing below would read past the end if a section were missing.
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].rows, (std::vector<FigureRow>{
                                    {"Played", "0"}, {"Won", "0  (0%)"}, {"Biggest pot won", "0"}, {"Best hand won", kDash}}));
    EXPECT_TRUE(sections[1].rows.empty());
    EXPECT_EQ(sections[1].note, "Play 10 hands to see your style.");
    EXPECT_EQ(sections[1].footer, "From your last hands in Hand History.");
    ASSERT_EQ(sections[2].rows.size(), 5u); // Stay or Fold is never listed
    for (const auto& r : sections[2].rows) EXPECT_EQ(r.value, kDash) << r.label;
    EXPECT_EQ(sections[2].rows[0].label, "21");
    EXPECT_EQ(sections[2].rows[4].label, "2048");
    EXPECT_EQ(sections[3].rows, (std::vector<FigureRow>{{"Played", "0"}, {"Won", "0"}, {"Best finish", kDash}}));
}

TEST(StatsFigures, FiguresFollowTheStores)
{
    MemoryDefaults d;
    CardGameStore cards(d);
    // The first three values come back in the row text as played, won and a signed figure: 5, 3
    // and -2 give "3 won of 5" and minus two. The fourth does not appear there.
    cards.setRecord(CardGameKind::blackjack, CardGameRecord{5, 3, -2, 2});
    cards.setRecord(CardGameKind::spider, CardGameRecord{4, 1, 0, 0});
    cards.setRecord(CardGameKind::twenty48, CardGameRecord{2, 0, 3100, 2048});
    // Figures are stored for this game so that the row count of five below shows it is left out
    // even when it has been played.
    cards.setRecord(CardGameKind::stayFold, CardGameRecord{9, 9, 9, 9});
    PlayerStats s;
    s.handsPlayed = 8;
    s.handsWon = 1;
    s.biggestPot = 12500;
    s.bestHandName = "Full House";
    s.tournamentsPlayed = 3;
    s.tournamentsWon = 1;
    s.bestPlace = 1;
    s.bestPlacePlayers = 6;
    const auto counted = [](std::int64_t n) { return n == 12500 ? std::string("12,500") : std::to_string(n); };
    const auto sections = statsFigures(s, cards, PlayStyle{}, counted);
    EXPECT_EQ(sections[0].rows[1].value, "1  (13%)"); // 12.5 rounds up
    EXPECT_EQ(sections[0].rows[2].value, "12,500");
    EXPECT_EQ(sections[0].rows[3].value, "Full House");
    EXPECT_EQ(sections[2].rows[0].value, "3 won of 5  \u00B7  \u22122 \u2605");
    EXPECT_EQ(sections[2].rows[3].value, "1 won of 4  \u00B7  +0 pts");
    EXPECT_EQ(sections[2].rows[4].value, "0 won of 2  \u00B7  +3,100 pts");
    EXPECT_EQ(sections[3].rows[2].value, "Place 1 of 6");
    EXPECT_EQ(sections[2].rows.size(), 5u);
}

// Nine and ten hands stand on either side of the limit. At nine, a vpip of 0.5 is set but not
// shown; at ten, the rows appear and the note becomes playStyleLabel().
TEST(StatsFigures, PlayingStyleRowsAppearFromTheTenthHand)
{
    MemoryDefaults d;
    CardGameStore cards(d);
    PlayStyle c;
    c.hands = 9;
    c.vpip = 0.5;
    const auto nine = statsFigures({}, cards, c, plain)[1];
    EXPECT_TRUE(nine.rows.empty());
    EXPECT_EQ(nine.note, "Play 10 hands to see your style.");
    c.hands = 10;
    c.vpip = 0.3;
    c.pfr = 0.2;
    c.sawFlop = 0.5;
    // A ratio of zero is a known value and shows as "0.0"; the reset() below makes it unknown,
    // which shows a dash.
    c.aggression = 0.0;
    c.showdowns = 2;
    c.wonAtShowdown = 0.5;
    const auto sec = statsFigures({}, cards, c, plain)[1];
    EXPECT_EQ(sec.rows, (std::vector<FigureRow>{{"Hands analysed", "10"},
                                                {"Hands you play", "30%"},
                                                {"Raise before the flop", "20%"},
                                                {"See the flop", "50%"},
                                                {"Raises per call after the flop", "0.0"},
                                                {"Showdowns won", "50% of 2"}}));
    EXPECT_EQ(sec.note, playStyleLabel(c));
    c.aggression.reset();
    // wonAtShowdown is still 0.5 here, so the dash follows from the count of zero showdowns.
    c.showdowns = 0;
    const auto dashes = statsFigures({}, cards, c, plain)[1];
    EXPECT_EQ(dashes.rows[4].value, kDash);
    EXPECT_EQ(dashes.rows[5].value, kDash);
    c.wonAtShowdown = 0.125;
    EXPECT_EQ(wholePercentOf(0.125), 13); // halves away from zero
}

TEST(StatsFigures, RecordPillAndWholePercent)
{
    PlayerStats s;
    // No hands played gives an empty text, not "0 hands".
    EXPECT_EQ(recordPill(s, plain), "");
    struct Row {
        std::int64_t played, won;
        const char* pill;
    };
    for (const Row& r : std::vector<Row>{{3, 1, "3 hands \u00B7 33% won"},
                                         {2, 1, "2 hands \u00B7 50% won"},
                                         {8, 1, "8 hands \u00B7 13% won"},
                                         {3, 2, "3 hands \u00B7 67% won"}}) {
        s.handsPlayed = r.played;
        s.handsWon = r.won;
        EXPECT_EQ(recordPill(s, plain), r.pill);
    }
    // A total of zero gives 0 instead of a division by zero, in line with the fresh profile's "0
    // (0%)".
    EXPECT_EQ(wholePercent(1, 0), 0);
    EXPECT_EQ(wholePercent(1, 200), 1); // 0.5 away from zero
}
