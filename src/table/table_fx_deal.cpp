// The deal of the hole cards and the reveal of the board: the two timed sequences that hold back
// the cards the session publishes at once, and the picture they leave on the table.
#include "table/table_fx_model.hpp"

#include "core/localizer.hpp"
#include "poker/coach_advice.hpp"
#include "poker/hand_value.hpp"
#include "profile/saturating.hpp"
#include "sound/sound_output.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace parlorix {

namespace {

// A card lands this long after it is launched; the deal ends this long after the last launch.
constexpr double kLanding = 0.27;
constexpr double kDealTail = 0.4;
constexpr double kDealEndsAfterLastLaunch = 0.3;
constexpr double kFirstReveal = 0.28;

constexpr std::string_view kStreetLinePrefix = "\u2014 ";

// Where a street line's cards begin: after its colon, the ASCII one or the full-width one of
// Japanese and Chinese. The line comes from whichever language the host plays in.
std::optional<std::size_t> cardsStart(std::string_view line)
{
    if (!line.starts_with(kStreetLinePrefix)) return std::nullopt;
    for (std::string_view colon : {std::string_view("\uFF1A"), std::string_view(":")}) {
        if (const std::size_t at = line.find(colon); at != std::string_view::npos) return at + colon.size();
    }
    return std::nullopt;
}

std::size_t wordsFrom(std::string_view text)
{
    std::size_t words = 0;
    bool inWord = false;
    for (char ch : text) {
        if (ch == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

// A street line lists the whole board so far. The hand on the table wrote the last street lines
// of the log, their boards shrinking going back; a line with a board as long or longer before
// them belongs to an earlier hand, which stays in the log as it is. Of this hand's lines, the
// first one listing more cards than the table shows, if any.
std::optional<std::size_t> firstHiddenStreetLine(const std::vector<std::string>& log, std::size_t kept)
{
    std::optional<std::size_t> hidden;
    std::size_t shorter = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = log.size(); i-- > 0;) {
        const auto start = cardsStart(log[i]);
        if (!start) continue;
        const std::size_t cards = wordsFrom(std::string_view(log[i]).substr(*start));
        if (cards >= shorter) break;
        shorter = cards;
        if (cards > kept) hidden = i;
    }
    return hidden;
}

// The picture as it stood before the hand was settled: no result lines, winners, winnings or
// finishing places, the winnings not yet in the stacks, and the hand not yet over. The session
// settles a hand the moment its last card is dealt, so while that card is still face down the
// table shows the hand as still running.
void holdBackTheResult(TableState& s)
{
    s.banner.clear();
    s.myResult.reset();
    s.nextHandIn.reset();
    if (s.phase.kind == PhaseInfo::Case::handOver || s.phase.kind == PhaseInfo::Case::gameOver) {
        s.phase = PhaseInfo::runout();
    }
    for (SeatInfo& seat : s.seats) {
        if (seat.won > 0) {
            seat.stack = std::max<std::int64_t>(0, saturatingAdd(seat.stack, -seat.won));
        }
        seat.won = 0;
        seat.isWinner = false;
        if (seat.inHand) {
            // Out and placed by this very hand; seats out before it keep their place.
            seat.place.reset();
            seat.out = false;
        }
    }
    if (const SeatInfo* me = seatAt(s, s.mySeat); me && me->inHand) {
        s.myPlace.reset();
        s.needsRebuy = false;
    }
}

} // namespace

void TableFXModel::startDeal(const TableState& s, SettingsStore::Speed speed)
{
    dealTask_.cancel();
    unlockTasks_.clear();
    const auto n = static_cast<std::int64_t>(s.seats.size());
    if (n < 2) {
        // No deal to show: end any deal still on the table, or shown() would keep hiding
        // every hole card until the next hand.
        dealing_ = false;
        shuffling_ = false;
        flights_.clear();
        unlocked_.clear();
        return;
    }
    const DealPace pace = DealPace::of(speed);
    // The deal starts with the seat after the button; a button outside the table counts as absent
    // and the deal then starts at seat 0.
    const std::int64_t button = seatIndex(s, s.button) ? s.button : n - 1;
    std::vector<std::int64_t> order;
    for (std::int64_t k = 1; k <= n; ++k) {
        const std::int64_t seat = wrapIndex(button + k, n);
        if (s.seats[static_cast<std::size_t>(seat)].hasCards) {
            order.push_back(seat);
        }
    }
    flights_.clear();
    for (std::int64_t round = 0; round < 2; ++round) {
        for (std::int64_t seat : order) {
            flights_.push_back({static_cast<std::int64_t>(flights_.size()), seat, round});
        }
    }
    launched_ = 0;
    unlocked_.clear();
    dealing_ = true;
    shownBoard_ = 0;
    dealEndsAt_ = now() + seconds(static_cast<double>(flights_.size()) * pace.cardInterval + pace.leadIn +
                                  kDealEndsAfterLastLaunch);
    shuffling_ = true;
    soundOutput().play(SoundCue::shuffle, 0, 0.9);
    dealTask_ = after(pace.leadIn, [this, pace] {
        shuffling_ = false;
        publish();
        if (flights_.empty()) {
            launch(0, pace.cardInterval);
        } else {
            dealTask_ = after(pace.cardInterval, [this, pace] { launch(0, pace.cardInterval); });
        }
    });
}

void TableFXModel::launch(std::size_t index, double interval)
{
    if (index >= flights_.size()) {
        dealTask_ = after(kDealTail, [this] {
            dealing_ = false;
            flights_.clear();
            unlocked_.clear();
            publish();
        });
        return;
    }
    const DealFlight flight = flights_[index];
    launched_ = flight.id + 1;
    lastDealtSeat_ = flight.seat;
    soundOutput().play(SoundCue::deal, 0, 0.85);
    if (flight.round == 1) {
        unlockTasks_.push_back(after(kLanding, [this, seat = flight.seat] { land(seat); }));
    }
    publish();
    if (index + 1 < flights_.size()) {
        dealTask_ = after(interval, [this, index, interval] { launch(index + 1, interval); });
    } else {
        launch(index + 1, interval);
    }
}

void TableFXModel::land(std::int64_t seat)
{
    unlocked_.insert(seat);
    publish();
    if (last_ && last_->mySeat == seat) {
        soundOutput().play(SoundCue::flip, 0, 0.8);
    }
}

void TableFXModel::scheduleBoardReveal(const TableState& s, SettingsStore::Speed speed, bool newHand)
{
    const auto b = static_cast<std::int64_t>(s.board.size());
    if ((b == 0 && newHand) || b < shownBoard_) {
        boardTask_ = Task();
        shownBoard_ = b;
        return;
    }
    if (shownBoard_ >= b || boardTask_.isPending()) {
        return;
    }
    const double step = DealPace::of(speed).revealStep;
    boardTask_ = after(kFirstReveal, [this, step] { revealStep(step); });
}

void TableFXModel::revealStep(double step)
{
    const auto target = presented_ ? static_cast<std::int64_t>(presented_->board.size()) : 0;
    if (shownBoard_ >= target) {
        boardTask_ = Task();
        return;
    }
    ++shownBoard_;
    soundOutput().play(SoundCue::flip);
    if (auto street = streetName(static_cast<std::size_t>(shownBoard_))) {
        dealerSays(*street, 0);
    }
    boardTask_ = after(step, [this, step] { revealStep(step); });
    if (shownBoard_ >= target) {
        // The board is out: the result it decided can be told now, after the street's name, and
        // what was played after the card follows it.
        releaseHeldResult();
        shownWhole();
        presentWaiting();
    }
    publish();
}

TableState TableFXModel::shown(const TableState& state) const
{
    TableState s = state;
    if (dealing_) {
        for (std::size_t i = 0; i < s.seats.size(); ++i) {
            if (!unlocked_.count(static_cast<std::int64_t>(i))) {
                s.seats[i].hasCards = false;
                s.seats[i].cards.reset();
            }
        }
        // The coach rates the player's cards once they have landed in front of them.
        if (const auto me = seatIndex(s, s.mySeat); me && !unlocked_.count(static_cast<std::int64_t>(*me))) {
            s.coach.reset();
        }
    }
    const auto kept = static_cast<std::size_t>(std::max<std::int64_t>(0, shownBoard_));
    if (kept < s.board.size()) {
        s.board.resize(kept);
        s.coach.reset();
        // Everything logged from this hand's first street line the table does not show yet (that
        // street's actions, the hand's result) came after that card.
        if (const auto hidden = firstHiddenStreetLine(s.log, kept)) {
            s.log.erase(s.log.begin() + static_cast<std::ptrdiff_t>(*hidden), s.log.end());
        }
        const SeatInfo* me = seatAt(s, s.mySeat);
        // A folded viewer keeps "You folded", whatever language the host wrote it in.
        if (me && me->cards && me->cards->size() == 2 && !me->folded && s.myHandName != tr("You folded")) {
            if (s.board.size() >= 3) {
                std::vector<Card> all = *me->cards;
                all.insert(all.end(), s.board.begin(), s.board.end());
                s.myHandName = HandValue::localizedName(HandValue::evaluate(all).score);
            } else {
                s.myHandName = CoachAdvice::startingHandName(*me->cards);
            }
        }
        holdBackTheResult(s);
        // A showdown's cards turn after the board: only the cards known before the card stay up.
        for (std::size_t i = 0; i < s.seats.size(); ++i) {
            const bool mine = s.mySeat && *s.mySeat == static_cast<std::int64_t>(i);
            const bool knownBefore = i < cardsKnownBefore_.size() && cardsKnownBefore_[i];
            if (!mine && !knownBefore) s.seats[i].cards.reset();
        }
    }
    return s;
}

} // namespace parlorix
