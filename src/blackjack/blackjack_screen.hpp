#pragma once

#include "blackjack/blackjack_session.hpp"
#include "core/json_support.hpp"
#include "table/number_style.hpp"

#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// Everything the 21 screen decides without drawing: which role the table has, the top bar's
// subtitle, the status line and its strategy tip, which controls show and whether they are
// enabled, the leave question, and the table area's sizes, cards, badges and seats. The QML
// screen only lays these out; the tests check them as tables.
namespace blackjack_screen {

enum class Role { solo, host, guest, spectator, watchingComputers };
Role role(const BlackjackSession& session);
std::string_view rawValue(Role role);

// "12 ★ · 300 cards in the shoe", or only the cards while the computers play.
std::string subtitle(const BlackjackSession& session, const NumberStyle& numbers = NumberStyle::english());
std::string statusText(const BlackjackSession& session, bool tips);
bool statusWarning(const BlackjackSession& session);
std::string tipText(BJ::Action action);

enum class ActionArea { none, emptyStrip, waiting, deal, play };
ActionArea actionArea(const BlackjackSession& session);
std::string_view rawValue(ActionArea area);
std::string waitingText(const BlackjackSession& session);
// "The round starts in 12s" while the betting countdown runs and this seat may still bet.
std::optional<std::string> countdownText(const BlackjackSession& session);

struct Button {
    std::string action; // what the bridge calls: deal, freshStars, hit, stand, double, tips
    std::string label;
    std::string symbol; // may be empty
    std::string kind;   // the button style: gold, call, raise, quiet
    bool enabled = true;
    double opacity = 1;
    friend bool operator==(const Button&, const Button&) = default;
};
// "Deal me in · 1 ★", or "Get 5 fresh stars" when the wallet is empty.
Button dealButton(const BlackjackSession& session);
// Hit, Stand, Go big.
std::vector<Button> playButtons(const BlackjackSession& session);
Button tipsButton(bool tips);

// Leaving asks only while a round is dealt or played at a seat of one's own.
bool leaveAsks(const BlackjackSession& session);
std::string leaveMessage(const BlackjackSession& session);

// The table area -----------------------------------------------------------------------------

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the pieces of the felt sit, centres measured from the area's top-left corner.
struct TableLayout {
    double dealerWidth = 0; // p
    double cardUnit = 0;    // q
    Point rules, dealer, speech, dealerCards;
    double speechUnit = 0;
    std::array<Point, 3> seats{};
    std::array<double, 3> seatCardWidth{};

    static TableLayout make(double width, double height);
};

// The viewer's own seat (1) when playing; none while watching.
std::optional<int> playerSeat(const BlackjackSession& session);
bool isActing(const BlackjackSession& session, int seat);
// How many of a hand's cards are shown yet (-1: the dealer).
int visibleCards(const BlackjackSession& session, int seat);
std::int64_t stake(const BlackjackSession& session, int seat);
// "7/17" for a soft total below 21, otherwise the total.
std::string totalText(const std::vector<Card>& cards);

// The felt as plain values: dealer slots and badge, and per seat its avatar, name, stake,
// readiness mark and hands with their totals and result badges.
Json tableFace(const BlackjackSession& session);
// The whole screen: the table face plus the bars, status, controls and leave question.
Json screenFace(const BlackjackSession& session, bool tips, const NumberStyle& numbers = NumberStyle::english());

} // namespace blackjack_screen
} // namespace parlorix
