/*
 * Checks the panel that EndPanel::of derives from a table state and an is-local flag: its kind,
 * title, subtitle, buttons and note. Most expectations sit in one table of cases, each of which
 * alters a fresh six-seat state before the panel is built. Separate tests cover the rebuy amount
 * and a winner's name that holds markup characters.
 */
#include "table/end_panel.hpp"

#include <gtest/gtest.h>

using namespace parlorix;

namespace {

// Ids equal the seat index and names run P0, P1 and so on, which is how a case can expect "P3"
// after marking seats[3]. The phase, places and rebuy flag keep their defaults, so a case sets
// only what it is about.
TableState tableOfSeats(GameMode mode, int seats)
{
    TableState s(mode);
    for (int i = 0; i < seats; ++i) {
        SeatInfo seat;
        seat.id = i;
        seat.name = 'P' + std::to_string(i);
        s.seats.push_back(seat);
    }
    s.mySeat = 0;
    return s;
}

// Keeps the order of the actions, so comparing the result also pins the order in which the buttons
// are offered.
std::vector<EndPanel::Button> buttons(const EndPanel& p)
{
    std::vector<EndPanel::Button> out;
    for (const auto& a : p.actions) out.push_back(a.button);
    return out;
}

} // namespace

TEST(EndPanel, Cases)
{
    using B = EndPanel::Button;
    struct Case {
        const char* what;
        GameMode mode;
        std::function<void(TableState&)> setUp;
        bool isLocal;
        // The loop dereferences this without testing it, so each case has to name a kind.
        std::optional<EndPanel::Kind> kind;
        std::string title;
        // Compared as an optional: nullopt demands that the panel has no subtitle, which differs
        // from an empty one.
        std::optional<std::string> subtitle;
        std::vector<B> buttons;
        std::optional<std::string> note;
    };
    const GameMode sng = GameMode::sitAndGo(6);
    const GameMode cash = GameMode::cash(6);
    // Neighbouring cases differ in one input to show what decides the outcome. Place 4 while the
    // phase is waiting gives the busted panel with only a way out, and the same place at game over
    // gives the final panel. A guest gets the rematch note only when the state is multiplayer. In
    // the winner case seats 3 and 4 both hold place 1, and the lower seat is named.
    const std::vector<Case> cases = {
        {"won", sng, [](TableState& s) { s.phase = PhaseInfo::gameOver(); s.myPlace = 1; }, true,
         EndPanel::Kind::gameOver, "You won the tournament!", "Well played.", {B::playAgain, B::menu}, {}},
        {"busted", sng, [](TableState& s) { s.myPlace = 4; s.phase = PhaseInfo::waiting(2); }, true,
         EndPanel::Kind::busted, "You finished 4th", "The game goes on without you. You can watch from here.",
         {B::leaveTable}, {}},
        {"busted then over", sng, [](TableState& s) { s.myPlace = 4; s.phase = PhaseInfo::gameOver(); }, true,
         EndPanel::Kind::gameOver, "You finished 4th", "Out of 6 players.", {B::playAgain, B::menu}, {}},
        {"host rematch", sng, [](TableState& s) { s.myPlace = 2; s.phase = PhaseInfo::gameOver(); s.multiplayer = true; },
         true, EndPanel::Kind::gameOver, "You finished 2nd", "Out of 6 players.", {B::rematch, B::menu}, {}},
        {"guest", sng, [](TableState& s) { s.myPlace = 2; s.phase = PhaseInfo::gameOver(); s.multiplayer = true; },
         false, EndPanel::Kind::gameOver, "You finished 2nd", "Out of 6 players.", {B::menu},
         "The host can start a rematch."},
        {"guest at a solo copy", sng, [](TableState& s) { s.myPlace = 2; s.phase = PhaseInfo::gameOver(); }, false,
         EndPanel::Kind::gameOver, "You finished 2nd", "Out of 6 players.", {B::menu}, {}},
        {"winner named", sng, [](TableState& s) { s.mySeat.reset(); s.seats[3].place = 1; s.seats[4].place = 1; s.phase = PhaseInfo::gameOver(); },
         true, EndPanel::Kind::gameOver, "P3 won the tournament", "Out of 6 players.", {B::playAgain, B::menu}, {}},
        {"nobody first", sng, [](TableState& s) { s.mySeat.reset(); s.phase = PhaseInfo::gameOver(); }, true,
         EndPanel::Kind::gameOver, "Game over", "Out of 6 players.", {B::playAgain, B::menu}, {}},
        {"cash waiting", cash, [](TableState& s) { s.phase = PhaseInfo::gameOver(); }, true, EndPanel::Kind::gameOver,
         "Waiting for a rebuy", "Play continues when a player buys back in or leaves.", {B::menu}, {}},
        {"cash broke, over", cash, [](TableState& s) { s.phase = PhaseInfo::gameOver(); s.needsRebuy = true; }, true,
         EndPanel::Kind::gameOver, "Out of chips", "Rebuy to keep playing, or head back to the menu.",
         {B::rebuy, B::menu}, {}},
        {"cash broke in play", cash, [](TableState& s) { s.needsRebuy = true; s.phase = PhaseInfo::waiting(1); }, true,
         EndPanel::Kind::outOfChips, "Out of chips", std::nullopt, {B::rebuy, B::leaveTable}, {}},
        // A sit-and-go picture that claims a rebuy (from a peer) offers none: the session gives none.
        {"sng broke", sng, [](TableState& s) { s.needsRebuy = true; s.phase = PhaseInfo::waiting(1); }, true,
         EndPanel::Kind::outOfChips, "Out of chips", std::nullopt, {B::leaveTable}, {}},
    };
    for (const Case& c : cases) {
        TableState s = tableOfSeats(c.mode, 6);
        c.setUp(s);
        const auto p = EndPanel::of(s, c.isLocal);
        // An ASSERT ends the whole test here, not just this case, because the lines below
        // dereference the panel.
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ(p->kind, *c.kind) << c.what;
        EXPECT_EQ(p->title, c.title) << c.what;
        EXPECT_EQ(p->subtitle, c.subtitle) << c.what;
        EXPECT_EQ(buttons(*p), c.buttons) << c.what;
        EXPECT_EQ(p->note, c.note) << c.what;
    }
    // The counterpart to the table: a seated player whose turn it is, with no place and no rebuy
    // due, gets no panel.
    TableState playing = tableOfSeats(sng, 6);
    playing.phase = PhaseInfo::myTurn();
    EXPECT_FALSE(EndPanel::of(playing, true));
}

TEST(EndPanel, RebuyShowsWhatTheSessionGives)
{
    TableState s = tableOfSeats(GameMode::cash(6), 6);
    s.needsRebuy = true;
    const auto p = EndPanel::of(s, true);
    ASSERT_TRUE(p);
    // The rebuy has to be the first action, and its label groups the thousands while rebuyAmount
    // returns the plain number 1000.
    EXPECT_EQ(p->actions[0].label, "Rebuy 1,000");
    EXPECT_EQ(p->actions[0].style, EndPanel::Style::call);
    EXPECT_EQ(rebuyAmount(GameMode::cash(9)), 1000);
    EXPECT_FALSE(rebuyAmount(GameMode::sitAndGo(6, TournamentStructure::deep)));
}

TEST(EndPanel, WinnerNameIsPlainText)
{
    TableState s = tableOfSeats(GameMode::sitAndGo(6), 6);
    // With a seat of their own the viewer would be addressed as "You"; clearing it makes the title
    // use the winner's name.
    s.mySeat.reset();
    // The name would come out altered if it were used as a format string or escaped as markup on
    // its way into the title.
    s.seats[2].name = "%@<b>x</b>";
    s.seats[2].place = 1;
    s.phase = PhaseInfo::gameOver();
    EXPECT_EQ(EndPanel::of(s, true)->title, "%@<b>x</b> won the tournament");
}
