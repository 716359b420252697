#pragma once

#include "core/json_support.hpp"
#include "core/name_form.hpp"
#include "cards/card.hpp"
#include "poker/coach_advice.hpp"
#include "poker/game_mode.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parlorix {

// The longest seat name a table gives: a player's name of 20 characters (of at most 8 bytes
// each) and the number that tells two alike apart ("Ann 2"). A picture from a peer is cut to it.
inline constexpr std::size_t kSeatNameCharacters = 20 + 4;
inline constexpr std::size_t kSeatNameBytes = 20 * kNameBytesPerCharacter + 4;

// One seat as a viewer sees it. Seats are numbered from 0 in table order. Every member starts
// empty or zero, so a seat may be written naming only some of them.
struct SeatInfo {
    std::int64_t id = 0; // the seat number, equal to its index in TableState::seats
    std::string name{};
    std::int64_t stack = 0;
    std::int64_t bet = 0; // chips put in on the current betting round
    bool inHand = false;
    bool folded = false;
    bool allIn = false;
    bool isBot = false;
    std::optional<std::int64_t> place{}; // sit-and-go finishing place once fixed
    bool out = false;
    std::optional<std::vector<Card>> cards{}; // only when this viewer may see them
    bool hasCards = false;                  // live hole cards, drawn face down without cards
    // Untranslated English: "Fold", "Check", "Call n", "All-in n", "Bet n" (the first bet of a
    // street after the flop), "Raise to n".
    std::optional<std::string> lastAction{};
    bool isWinner = false;
    std::int64_t won = 0;

    friend bool operator==(const SeatInfo&, const SeatInfo&) = default;
};

// The legal choices of the seat to act.
struct OptionsInfo {
    bool canCheck = false;
    std::int64_t callAmount = 0;
    bool canRaise = false;
    std::int64_t minRaiseTo = 0;
    std::int64_t maxRaiseTo = 0;
    std::int64_t currentBet = 0;
    std::int64_t smallBlind = 0; // the raise control's step

    friend bool operator==(const OptionsInfo&, const OptionsInfo&) = default;
};

// Where the hand stands for the viewer.
struct PhaseInfo {
    enum class Case { dealing, waiting, myTurn, handOver, runout, gameOver };
    // The stored and sent name of each case, in the order of Case.
    static constexpr std::array<std::string_view, 6> kCaseNames = {
        "dealing", "waiting", "myTurn", "handOver", "runout", "gameOver"};

    Case kind = Case::dealing;
    std::int64_t seat = 0; // the seat to act, for waiting only

    static PhaseInfo dealing() { return {}; }
    static PhaseInfo waiting(std::int64_t seat) { return {Case::waiting, seat}; }
    static PhaseInfo myTurn() { return {Case::myTurn, 0}; }
    static PhaseInfo handOver() { return {Case::handOver, 0}; }
    static PhaseInfo runout() { return {Case::runout, 0}; }
    static PhaseInfo gameOver() { return {Case::gameOver, 0}; }

    friend bool operator==(const PhaseInfo& a, const PhaseInfo& b)
    {
        return a.kind == b.kind && (a.kind != Case::waiting || a.seat == b.seat);
    }
};

// The viewer's result of the hand that has just ended.
struct MyResult {
    std::int64_t handNumber = 0;
    bool won = false;
    std::int64_t net = 0;
    std::int64_t pot = 0;
    std::optional<std::uint32_t> handScore; // HandValue score when shown down

    friend bool operator==(const MyResult&, const MyResult&) = default;
};

// The latest action taken at the table.
struct ActedInfo {
    enum class Kind { fold, check, call, raise };

    std::int64_t seq = 0; // grows by one with every action, so a change means a new action
    std::int64_t seat = 0;
    Kind kind = Kind::fold;
    bool allIn = false;
    std::int64_t amount = 0;
    std::int64_t to = 0; // the new total bet for a raise, else 0

    friend bool operator==(const ActedInfo&, const ActedInfo&) = default;
};

std::string_view rawValue(ActedInfo::Kind kind);
std::optional<ActedInfo::Kind> actedKindFromRaw(std::string_view raw);

struct TipInfo {
    std::int64_t seq = 0;
    std::int64_t seat = 0;
    std::int64_t amount = 0;

    friend bool operator==(const TipInfo&, const TipInfo&) = default;
};

struct EmoteInfo {
    std::int64_t seq = 0;
    std::int64_t seat = 0;
    std::int64_t code = 0;

    friend bool operator==(const EmoteInfo&, const EmoteInfo&) = default;
};

// The complete picture of a poker table as one viewer sees it. The same value serves the
// local screen, the state message to guests and the replay frames of the hand history.
struct TableState {
    explicit TableState(GameMode m) : mode(std::move(m)) {}

    GameMode mode;
    std::vector<SeatInfo> seats;
    std::optional<std::int64_t> mySeat; // absent for a watcher
    std::vector<Card> board;
    std::int64_t pot = 0;
    std::int64_t button = 0;
    std::int64_t handNumber = 0;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t handsUntilBlinds = 0;
    PhaseInfo phase;
    std::vector<std::string> banner;
    std::optional<OptionsInfo> options;
    std::optional<CoachAdvice> coach;
    std::string myHandName;
    std::optional<std::int64_t> myPlace;
    bool needsRebuy = false;
    std::optional<std::int64_t> turnSecondsLeft;
    bool multiplayer = false;
    std::optional<MyResult> myResult;
    std::vector<std::string> log; // oldest first, at most 60 lines
    std::optional<ActedInfo> action;
    std::optional<std::int64_t> turnTotal;
    std::int64_t timeBanksLeft = 0;
    std::optional<EmoteInfo> emote;
    std::optional<TipInfo> tip;
    std::int64_t spectators = 0;
    std::optional<std::int64_t> nextHandIn;
    std::int64_t ante = 0;

    // The blank picture of a table of this mode.
    static TableState initial(const GameMode& mode);

    friend bool operator==(const TableState&, const TableState&) = default;
};

Json toJson(const SeatInfo& seat);
SeatInfo seatInfoFromJson(const Json& j);
Json toJson(const OptionsInfo& options);
OptionsInfo optionsInfoFromJson(const Json& j);
Json toJson(const PhaseInfo& phase);
PhaseInfo phaseInfoFromJson(const Json& j);
Json toJson(const MyResult& result);
MyResult myResultFromJson(const Json& j);
Json toJson(const ActedInfo& acted);
ActedInfo actedInfoFromJson(const Json& j);
Json toJson(const TipInfo& tip);
TipInfo tipInfoFromJson(const Json& j);
Json toJson(const EmoteInfo& emote);
EmoteInfo emoteInfoFromJson(const Json& j);

// Writing never fails here; a coach fraction that is not finite makes the value one that
// json::dumpFinite refuses.
Json toJson(const TableState& state);
// Reads leniently (only "mode" and "seats" are required). Every seat number in the picture
// must name one of its seats, so a screen can index the seats with it; the button of a
// picture without seats may only be 0, as in the blank picture.
TableState tableStateFromJson(const Json& j);

// Cuts the texts of a picture a peer sent to the lengths a table gives them (seat names to
// kSeatNameCharacters, the last actions, the hand name and the result lines to a few lines of
// a few words): a guest keeps every picture of a hand again in its replay. Stored pictures are
// read as they were written.
void cutToTableLimits(TableState& state);

// Whole documents (the hand-history file and tests use these; messages carry the value).
std::optional<std::string> encodeTableState(const TableState& state);
std::optional<TableState> decodeTableState(std::string_view bytes);

} // namespace parlorix
