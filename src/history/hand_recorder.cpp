#include "history/hand_recorder.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "profile/saturating.hpp"
#include "profile/uuid.hpp"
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

std::string HandRecorder::actionCaption(const ActedInfo& a, const TableState& state)
{
    const bool me = state.mySeat && *state.mySeat == a.seat;
    const SeatInfo* seat = seatAt(state, a.seat);
    const std::string name = seat ? seat->name : tr("Someone");
    const long long raiseTotal = a.to < 1 ? a.amount : a.to;
    switch (a.kind) {
    case ActedInfo::Kind::fold:
        return me ? tr("You fold") : trf("%@ folds", {name});
    case ActedInfo::Kind::check:
        return me ? tr("You check") : trf("%@ checks", {name});
    case ActedInfo::Kind::call:
        if (a.allIn)
            return me ? trf("You call all-in for %lld", {static_cast<long long>(a.amount)})
                      : trf("%@ calls all-in for %lld", {name, static_cast<long long>(a.amount)});
        return me ? trf("You call %lld", {static_cast<long long>(a.amount)})
                  : trf("%@ calls %lld", {name, static_cast<long long>(a.amount)});
    case ActedInfo::Kind::raise:
        if (a.allIn)
            return me ? trf("You go all-in to %lld", {raiseTotal})
                      : trf("%@ goes all-in to %lld", {name, raiseTotal});
        return me ? trf("You raise to %lld", {raiseTotal})
                  : trf("%@ raises to %lld", {name, raiseTotal});
    }
    return {};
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

    HandRecord r = *current_;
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
        r.frames.push_back({replayState(now), actionCaption(a, now)});
    }

    if (last_ && now.board.size() >= 3 && last_->board.size() < now.board.size() && !newHand) {
        const std::size_t n = now.board.size();
        const char* street = n == 3 ? trNoop("Flop") : n == 4 ? trNoop("Turn") : trNoop("River");
        const std::vector<Card> shown =
            n == 3 ? now.board : std::vector<Card>{now.board.back()};
        r.frames.push_back({replayState(now), tr(street) + ": " + cardList(shown)});
        if (n == 3 && mine && !mine->folded) r.sawFlop = true;
    }

    if (holds<fx::HandWon>(events)) {
        finishHand(r, now);
        current_.reset();
        store_.add(std::move(r));
    } else {
        current_ = std::move(r);
    }
    last_ = now;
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
    r.modeTitle = s.mode.title();
    r.holeCards = mine->cards.value_or(std::vector<Card>{});
    const std::string cards = cardList(r.holeCards);
    const std::string caption =
        cards.empty()
            ? trf("Hand %lld · blinds %lld/%lld",
                  {static_cast<long long>(s.handNumber), static_cast<long long>(s.smallBlind),
                   static_cast<long long>(s.bigBlind)})
            : trf("Hand %lld · blinds %lld/%lld. You are dealt %@.",
                  {static_cast<long long>(s.handNumber), static_cast<long long>(s.smallBlind),
                   static_cast<long long>(s.bigBlind), cards});
    r.frames.push_back({replayState(s), caption});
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
    if (mine && mine->folded)
        r.summary = tr("You folded");
    else if (!s.myHandName.empty())
        r.summary = s.myHandName;
    else if (!s.banner.empty())
        r.summary = s.banner.front();
    else
        r.summary.clear();
    r.frames.push_back({replayState(s), joined(s.banner, " · ")});
}

} // namespace parlorix
