#pragma once

#include "core/json_support.hpp"
#include "stayfold/stay_fold_session.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parlorix {

// Everything the Stay or Fold table screen decides without drawing: which panel stands under
// the table, which buttons show with which labels, what each seat shows face up, the badges,
// the sizes of the cards. The screen only lays this out, so these rules are tested here.
struct StayFoldScreenInput {
    StayFoldGame game;
    StayFoldHand hand;
    StayFoldSession::Stage stage = StayFoldSession::Stage::dealing;
    std::vector<std::optional<std::string>> said;
    std::optional<std::vector<std::int64_t>> lastDeltas;
    std::optional<std::int64_t> thinking;
    std::optional<SFHint> hint;
    std::optional<StayFoldSession::Peeked> peeked;
    std::optional<GameBanner> banner;
    bool watched = false;   // computers are watched (a watch controller is present)
    bool showHands = false; // the watch controller's show-hands setting
    bool guestWatcher = false;
    bool host = false;  // this device hosts a friends' table
    bool guest = false; // this device is a guest at one
    std::optional<std::int64_t> allInSeat;
    std::int64_t allInBurst = 0;
    std::map<std::int64_t, StayFoldSession::Reaction> reactions;
    std::optional<std::int64_t> turnSecondsLeft;
    bool canAct = false;
    bool canPeek = false;
    bool stayIsAllIn = false;
    bool localPlayerOut = false;
    std::int64_t shownHandNumber = 1;

    static StayFoldScreenInput of(const StayFoldSession& session);
    bool watching() const { return watched || guestWatcher; }
};

// Card sizes for the width W the game frame hands the screen.
struct StayFoldSizes {
    double tableWidth = 0;
    double boardCard = 0;
    double opponentCard = 0;
    double localCard = 0;
};
StayFoldSizes stayFoldSizes(double frameWidth);

// The sideways offset of the table while it shakes after an all-in, for the animated value v
// (whole numbers: at rest).
double allInShakeOffset(double v);

// The rows of the rules sheet: symbol name and localized text.
std::vector<std::pair<std::string, std::string>> stayFoldRules();

// What a seat view shows.
bool seatShowsHoleCards(const StayFoldScreenInput& in, std::int64_t seat);
// "Stay · 1★", "Match · 2★", "All in · 1★"; "Bold ×2 · 3★".
std::string stayButtonLabel(const StayFoldScreenInput& in);
std::string boldButtonLabel(const StayFoldScreenInput& in);
// The coach panel's cost line.
std::string coachCostLine(const StayFoldScreenInput& in);
// The number text of a change after a hand ("+3★", "-2★", "0★") and its colour name.
std::pair<std::string, std::string> deltaText(std::int64_t change);
// The equity as a whole percentage, half away from zero.
std::int64_t equityPercent(double equity);

// The whole screen as one JSON object for the view (colours by name: "gold", "cream", "coral",
// "green", "white", "muted").
Json stayFoldFace(const StayFoldScreenInput& in);

} // namespace parlorix
