#pragma once

#include "poker/coach_advice.hpp"
#include "poker/table_state.hpp"
#include "table/number_style.hpp"
#include "table/table_fx_events.hpp" // seatAt, canPreAct

#include <cstdint>
#include <optional>
#include <string>

namespace parlorix {

// The texts and choices of the poker table screen's top bar and bottom area, computed from the
// table picture alone so the view only draws them. Every text is in the chosen language.

// The capsule's title: the mode's title, "… · nearby" at a table with friends nearby and
// "… · online" at one played over the online service.
std::string tableTitle(const TableState& state, bool online = false);
// "Blinds 10/20 · Hand 3 · up in 5 · 2 watching", "Watching · …" for a viewer without a seat.
std::string summaryLine(const TableState& state);

// What the status strip shows.
enum class StatusCase : std::uint8_t { line, coach };
StatusCase statusCase(const TableState& state, bool hasCoachAdvice, bool coachOn);
// "Alex is thinking…", "Dealing…", "Your turn", …; a seat outside the list thinks as "Someone".
std::string phaseText(const TableState& state);

// The colour family of a winning chance: above 0.5 green, above 0.3 gold, else coral.
enum class Tone : std::uint8_t { green, gold, coral };
Tone equityTone(double equity);
// A fraction as a whole percent, halves away from zero.
std::int64_t wholePercent(double fraction);

struct CoachTexts {
    std::string toWin;               // "45% to win"
    std::optional<std::string> need; // "· need 20%", only with pot odds above 0
    Tone tone = Tone::coral;
};
CoachTexts coachTexts(const CoachAdvice& advice, const NumberStyle& numbers = NumberStyle::english());

// The turn clock below the table. The clock counts whole seconds from when the picture arrived.
struct TurnClockReading {
    std::int64_t left = 0;
    bool urgent = false; // ten seconds or fewer: coral and the "Auto-…" text
    std::string text;    // "25s", "Auto-check in 9s", "Auto-fold in 9s"
    friend bool operator==(const TurnClockReading&, const TurnClockReading&) = default;
};
inline constexpr std::int64_t kUrgentSeconds = 10;
// Absent when the clock row is not shown (not the viewer's turn, or no turn time).
std::optional<TurnClockReading> turnClockAt(const TableState& state, double secondsSinceReceived);
// The tick to play when the clock's seconds change from `before` to `after`: none on the first
// reading, none at 0 or above ten, 0.6 for ten to six, 1.0 for five to one.
std::optional<double> tickVolume(std::optional<std::int64_t> before, std::int64_t after);

// The time-bank button, while the viewer may use one on their turn.
inline constexpr std::int64_t kTimeBankSecondsShown = 20;
struct TimeBankButton {
    std::string label;  // "+20s · 2"
    std::string spoken; // "Use a time bank: 20 more seconds, 2 left"
};
std::optional<TimeBankButton> timeBankButton(const TableState& state);

// What the action area under the status strip holds; the first case that applies wins.
enum class ActionAreaCase : std::uint8_t {
    watchBar,        // a watched table of computer players
    watcherControls, // a viewer without a seat at a table of people
    gameOver,
    busted,
    outOfChips,
    actionBar,   // the viewer's turn with options
    empty,       // the viewer's turn without options: nothing at all
    countdown,   // between hands
    preActions,  // someone else acts while the viewer is still in the hand
    placeholder, // a transparent 48-point space that keeps the area's height
};
ActionAreaCase actionAreaCase(const TableState& state, bool watched, bool canPreAct);

// The pause between hands: "Next hand in 3" or "Dealing…" once it has run out.
struct Countdown {
    std::int64_t left = 0;
    std::string text;
    bool dealNow = false; // the "Deal Now" button: only at a table without friends
};
Countdown nextHandCountdown(const TableState& state, double secondsSinceReceived);

// A count of seconds a picture gave, less the whole seconds since it arrived, never below 0.
// The count may be any number a host sent: nothing here wraps, whatever either figure is.
std::int64_t secondsLeftAfter(std::int64_t seconds, double secondsSinceReceived);

} // namespace parlorix
