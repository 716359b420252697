#include "history/hand_recorder.hpp"

#include "core/localizer.hpp"
#include "core/stored_text.hpp"
#include "core/tr_noop.hpp"
#include "poker/game_mode_title.hpp"
#include "poker/hand_value.hpp"
#include "profile/saturating.hpp"
#include "profile/uuid.hpp"
#include "table/number_style.hpp"
#include "table/table_fx_events.hpp"

#include <algorithm>

namespace parlorix {

namespace {

template <class T> bool holds(const std::vector<FXEvent>& events)
{
    return std::any_of(events.begin(), events.end(), [](const FXEvent& e) { return e.is<T>(); });
}

std::string joined(const std::vector<std::string>& lines, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += separator;
        out += lines[i];
    }
    return out;
}

} // namespace

TableState HandRecorder::replayState(const TableState& state)
{
    TableState s = state;
    s.options.reset();
    s.coach.reset();
    s.turnSecondsLeft.reset();
    s.myResult.reset();
    s.action.reset();
    s.turnTotal.reset();
    s.emote.reset();
    s.log.clear();
    s.timeBanksLeft = 0;
    return s;
}

namespace {

// The captions a record keeps, in the English they are stored in (see shownCaption).
constexpr std::string_view kCaptionPatterns[] = {
    trNoop("Hand %lld · blinds %lld/%lld. You are dealt %@."),
    trNoop("Hand %lld · blinds %lld/%lld"),
    trNoop("You call all-in for %lld"),
    trNoop("You call %lld"),
    trNoop("You go all-in to %lld"),
    trNoop("You raise to %lld"),
    trNoop("%@ folds"),
    trNoop("%@ checks"),
    trNoop("%@ calls all-in for %lld"),
    trNoop("%@ calls %lld"),
    trNoop("%@ goes all-in to %lld"),
    trNoop("%@ raises to %lld"),
};
constexpr std::string_view kCaptionWords[] = {trNoop("You fold"), trNoop("You check"), trNoop("Someone")};
constexpr std::string_view kStreets[] = {trNoop("Flop"), trNoop("Turn"), trNoop("River")};
constexpr std::string_view kYouFolded = trNoop("You folded");
// The lines of a hand's result, as the table's banner words them.
constexpr std::string_view kResultPatterns[] = {
    trNoop("You win %lld with %@"),
    trNoop("You win %lld"),
    trNoop("%@ wins %lld with %@"),
    trNoop("%@ wins %lld"),
};
constexpr std::string_view kResultSeparator = " · ";

// The winning hand's name where the hand was shown down: the winner's cards are in view and so
// are another player's (a player who won when everyone else folded names no hand, even though
// the viewer sees their own cards).
std::optional<std::string> shownDownHand(const TableState& s, const SeatInfo& winner)
{
    if (s.board.size() != 5 || !winner.cards || winner.cards->size() != 2) return std::nullopt;
    const auto showing = std::count_if(s.seats.begin(), s.seats.end(), [](const SeatInfo& seat) {
        return seat.inHand && !seat.folded && seat.cards && seat.cards->size() == 2;
    });
    if (showing < 2) return std::nullopt;
    std::vector<Card> cards = *winner.cards;
    cards.insert(cards.end(), s.board.begin(), s.board.end());
    return HandValue::englishName(HandValue::evaluate(cards).score);
}

// The banner's lines in English, one per winner in seat order, built from the picture rather
// than copied from the banner: that is written in the language of whoever dealt the hand.
std::vector<std::string> resultLines(const TableState& s)
{
    std::vector<std::string> lines;
    for (const SeatInfo& seat : s.seats) {
        if (!seat.isWinner) continue;
        const bool me = s.mySeat && *s.mySeat == seat.id;
        const auto hand = shownDownHand(s, seat);
        const long long amount = seat.won;
        if (me) {
            lines.push_back(hand ? formatText(kResultPatterns[0], {amount, *hand})
                                 : formatText(kResultPatterns[1], {amount}));
        } else {
            lines.push_back(hand ? formatText(kResultPatterns[2], {seat.name, amount, *hand})
                                 : formatText(kResultPatterns[3], {seat.name, amount}));
        }
    }
    return lines;
}

// A stored result line in the language of the moment, or nothing when it is not one.
std::optional<std::string> shownResultLine(std::string_view stored)
{
    for (const std::string_view pattern : kResultPatterns) {
        auto values = valuesIn(stored, pattern);
        if (!values) continue;
        // The amount grouped as the table's banner groups it; the hand's name is the last value
        // where there is one (a player's name fits no stored hand).
        for (auto& value : *values) {
            if (const auto* amount = std::get_if<long long>(&value)) value = NumberStyle::current().grouped(*amount);
        }
        if (pattern.ends_with("%@")) {
            auto& hand = std::get<std::string>(values->back());
            hand = HandValue::localizeStoredName(hand);
        }
        return trf(pattern, *values);
    }
    return std::nullopt;
}

std::string caption(std::size_t pattern, const std::vector<FormatArg>& values)
{
    return formatText(kCaptionPatterns[pattern], values);
}

} // namespace

std::string HandRecorder::actionCaption(const ActedInfo& a, const TableState& state)
{
    const bool me = state.mySeat && *state.mySeat == a.seat;
    const SeatInfo* seat = seatAt(state, a.seat);
    const std::string name = seat ? seat->name : std::string("Someone");
    const long long amount = a.amount;
    const long long raiseTotal = a.to < 1 ? a.amount : a.to;
    switch (a.kind) {
    case ActedInfo::Kind::fold:
        return me ? std::string("You fold") : caption(6, {name});
    case ActedInfo::Kind::check:
        return me ? std::string("You check") : caption(7, {name});
    case ActedInfo::Kind::call:
        if (a.allIn) return me ? caption(2, {amount}) : caption(8, {name, amount});
        return me ? caption(3, {amount}) : caption(9, {name, amount});
    case ActedInfo::Kind::raise:
        if (a.allIn) return me ? caption(4, {raiseTotal}) : caption(10, {name, raiseTotal});
        return me ? caption(5, {raiseTotal}) : caption(11, {name, raiseTotal});
    }
    return {};
}

std::string HandRecorder::shownCaption(std::string_view stored)
{
    for (const std::string_view street : kStreets) {
        if (stored.size() > street.size() + 2 && stored.starts_with(street) &&
            stored.substr(street.size(), 2) == ": ") {
            // A label and its value, punctuated as the language does (full width in Japanese).
            return trf("%@: %@", {tr(street), std::string(stored.substr(street.size() + 2))});
        }
    }
    static const StoredTextPatterns known{kCaptionPatterns, kCaptionWords};
    for (const std::string_view pattern : kCaptionPatterns) {
        if (valuesIn(stored, pattern)) return localizeStored(stored, known);
    }
    // The result: one line per winner. Anything else (a caption an older version stored in the
    // language of its moment) shows as it was stored.
    std::string shown;
    std::string_view rest = stored;
    while (!rest.empty()) {
        const auto cut = rest.find(kResultSeparator);
        const auto line = shownResultLine(rest.substr(0, cut));
        if (!line) return localizeStored(stored, known);
        if (!shown.empty()) shown += kResultSeparator;
        shown += *line;
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + kResultSeparator.size());
    }
    return shown.empty() ? localizeStored(stored, known) : shown;
}

std::string HandRecorder::shownSummary(std::string_view stored)
{
    if (stored == kYouFolded) return tr(kYouFolded);
    if (auto line = shownResultLine(stored)) return *line;
    return HandValue::localizeStoredName(stored);
}

void HandRecorder::observe(const TableState& now)
{
    if (!now.mySeat || now.seats.empty()) { // only watching
        current_.reset();
        last_ = now;
        return;
    }
    const std::vector<FXEvent> events = FXEvent::diff(last_, now);
    const bool newHand = holds<fx::NewHand>(events);
    if (newHand) startHand(now);
    if (!current_) {
        last_ = now;
        return;
    }

    // The open record is worked on in place: a copy of it for every picture would cost more
    // with every frame the hand has.
    HandRecord& r = *current_;
    const SeatInfo* mine = seatAt(now, now.mySeat);
    for (const FXEvent& e : events) {
        const fx::Action* action = e.get<fx::Action>();
        if (!action) continue;
        const ActedInfo& a = action->info;
        if (a.seat == *now.mySeat) {
            const bool afterFlop = (!r.frames.empty() && !r.frames.back().state.board.empty()) ||
                                   !now.board.empty();
            const bool raise = a.kind == ActedInfo::Kind::raise;
            const bool paidCall = a.kind == ActedInfo::Kind::call && a.amount > 0;
            if (afterFlop) {
                r.postflopRaises += raise;
                r.postflopCalls += paidCall;
            } else {
                r.pfr = r.pfr || raise;
                r.vpip = r.vpip || raise || paidCall;
            }
        }
        addFrame(r, now, actionCaption(a, now));
    }

    if (last_ && now.board.size() >= 3 && last_->board.size() < now.board.size() && !newHand) {
        const std::size_t n = now.board.size();
        const std::string_view street = kStreets[n == 3 ? 0 : n == 4 ? 1 : 2];
        const std::vector<Card> shown =
            n == 3 ? now.board : std::vector<Card>{now.board.back()};
        addFrame(r, now, std::string(street) + ": " + cardList(shown));
        if (n == 3 && mine && !mine->folded) r.sawFlop = true;
    }

    if (holds<fx::HandWon>(events)) {
        HandRecord done = std::move(r);
        current_.reset();
        finishHand(done, now);
        store_.add(std::move(done));
    }
    last_ = now;
}

void HandRecorder::addFrame(HandRecord& r, const TableState& state, std::string caption)
{
    if (r.frames.size() + 1 >= kMaxFrames) return; // the last place is the result's
    r.frames.push_back({replayState(state), std::move(caption)});
}

void HandRecorder::startHand(const TableState& s)
{
    current_.reset(); // a hand still open never showed its result
    const SeatInfo* mine = seatAt(s, s.mySeat);
    if (!mine || !mine->inHand) return;
    HandRecord r;
    r.id = newUuid();
    r.date = std::chrono::system_clock::now();
    r.handNumber = s.handNumber;
    r.smallBlind = s.smallBlind;
    r.bigBlind = s.bigBlind;
    r.modeTitle = englishTitle(s.mode);
    r.holeCards = mine->cards.value_or(std::vector<Card>{});
    const std::string cards = cardList(r.holeCards);
    std::vector<FormatArg> values{static_cast<long long>(s.handNumber), static_cast<long long>(s.smallBlind),
                                  static_cast<long long>(s.bigBlind)};
    if (!cards.empty()) values.emplace_back(cards);
    r.frames.push_back({replayState(s), caption(cards.empty() ? 1 : 0, values)});
    current_ = std::move(r);
}

void HandRecorder::finishHand(HandRecord& r, const TableState& s) const
{
    const SeatInfo* mine = seatAt(s, s.mySeat);
    if (mine && mine->cards) r.holeCards = *mine->cards;
    if (s.myResult) {
        r.won = s.myResult->won;
        r.net = s.myResult->net;
        r.pot = s.myResult->pot;
        r.showdown = s.myResult->handScore.has_value();
    } else {
        r.won = false;
        r.net = 0;
        r.pot = 0;
        for (const SeatInfo& seat : s.seats) r.pot = saturatingAdd(r.pot, seat.won);
        r.showdown = false;
    }
    std::vector<Card> seen = r.holeCards;
    seen.insert(seen.end(), s.board.begin(), s.board.end());
    if (mine && mine->folded)
        r.summary = kYouFolded;
    else if (r.holeCards.size() == 2 && seen.size() >= 5)
        r.summary = HandValue::englishName(HandValue::evaluate(seen).score); // shown through shownSummary
    else if (r.holeCards.size() == 2)
        r.summary = HandValue::englishStartingName(r.holeCards); // the hand ended before the flop
    else if (const auto lines = resultLines(s); !lines.empty())
        r.summary = lines.front();
    else
        r.summary.clear();
    r.frames.push_back({replayState(s), joined(resultLines(s), kResultSeparator)});
}

} // namespace parlorix
