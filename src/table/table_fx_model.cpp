#include "table/table_fx_model.hpp"

#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "poker/coach_advice.hpp"
#include "poker/hand_value.hpp"
#include "sound/sound_output.hpp"

#include <algorithm>

namespace parlorix {

namespace {

bool contains(const std::vector<FXEvent>& events, auto probe)
{
    return std::any_of(events.begin(), events.end(), probe);
}

double secondsUntil(TimePoint then, TimePoint now)
{
    return std::max(0.0, toSeconds(then - now));
}

// The events that tell how the hand ended: who won, who is out, the milestone a bust brings.
bool tellsTheResult(const FXEvent& e)
{
    return e.is<fx::HandWon>() || e.is<fx::Busted>() || e.is<fx::TournamentWon>() || e.is<fx::MilestoneReached>();
}

} // namespace

DealPace DealPace::of(SettingsStore::Speed speed)
{
    switch (speed) {
    case SettingsStore::Speed::slow: return {0.1, 0.6, 0.22, 0.3};
    case SettingsStore::Speed::normal: return {0.07, 0.45, 0.15, 0.22};
    case SettingsStore::Speed::fast: return {0.035, 0.2, 0.08, 0.12};
    }
    return {};
}

TableFXModel::TableFXModel(Scheduler& scheduler) : scheduler_(scheduler) {}

TableFXModel::~TableFXModel()
{
    onShown = nullptr;
    cancelAll();
}

Task TableFXModel::after(double secondsDelay, std::function<void()> fn)
{
    return startTask(scheduler_, seconds(std::max(0.0, secondsDelay)), std::move(fn), nullptr,
                     std::weak_ptr<const void>(alive_));
}

void TableFXModel::cancelAll()
{
    for (Task* t : {&dealTask_, &boardTask_, &autoTask_, &celebrationTask_, &stampTask_, &bannerTask_, &lineTask_,
                    &moodTask_, &replayTask_}) {
        t->cancel();
    }
    for (auto& [seat, task] : bubbleTasks_) {
        task.cancel();
    }
    unlockTasks_.clear(); // each Task cancels itself as it goes
    // Nobody looks any more: what waited for the board is kept as seen, without a sound.
    showEverything(true);
}

void TableFXModel::setPreAction(std::optional<PreAction> p)
{
    if (preAction_ != p) {
        preAction_ = p;
        publish();
    }
}

void TableFXModel::clearTableBanner()
{
    if (tableBanner_) {
        tableBanner_.reset();
        publish();
    }
}

void TableFXModel::update(const TableState& state, SettingsStore::Speed pace)
{
    last_ = state;
    lastPace_ = pace;
    if (presented_ && !presented_->seats.empty() && boardPending()) {
        if (!isAnotherHand(waiting_.empty() ? *presented_ : waiting_.back().state, state)) {
            // Played after the card still face down, or after pictures still waiting for it: it
            // waits its turn.
            waiting_.push_back({state, now()});
            if (boardTurning()) {
                // A reveal cut short (the screen went away and came back) picks up again.
                if (!boardTask_.isPending()) scheduleBoardReveal(*presented_, pace, false);
            } else if (!replayTask_.isPending()) {
                presentWaiting();
            }
            publish();
            return;
        }
        // A new hand came first: the old one still ends on the table, at once, before it.
        showEverything(false);
    }
    present(state, pace);
    publish();
}

void TableFXModel::present(const TableState& state, SettingsStore::Speed pace)
{
    std::optional<TableState> old = std::move(presented_);
    presented_ = state;
    const TableState& s = *presented_;
    const auto events = FXEvent::diff(old, s);
    if (!old || old->seats.empty()) {
        shownBoard_ = static_cast<std::int64_t>(s.board.size());
    }
    const bool newHand = contains(events, [](const FXEvent& e) { return e.is<fx::NewHand>(); });
    if (old && old->handNumber == s.handNumber && s.board.size() > old->board.size()) {
        // What the table knew of the seats' cards before this card came.
        cardsKnownBefore_.assign(s.seats.size(), false);
        for (std::size_t i = 0; i < s.seats.size() && i < old->seats.size(); ++i) {
            cardsKnownBefore_[i] = old->seats[i].cards.has_value();
        }
    } else if (newHand) {
        cardsKnownBefore_.clear();
    }
    // The session may settle the hand in the same picture that brings the last cards. Told at
    // once, the result would give away the cards still face down, and the river's street line
    // would cut off the dealer's word on the pot: the result waits for the board instead.
    const bool boardHidden = !newHand && shownBoard_ < static_cast<std::int64_t>(s.board.size());
    if (!boardHidden) {
        releaseHeldResult(); // a new hand came first: the old one's result still plays, before it
    }
    for (const FXEvent& e : events) {
        if (boardHidden && tellsTheResult(e)) {
            heldResult_.emplace_back(e, s.handNumber);
        } else {
            play(e, s.handNumber, s, pace);
        }
    }
    scheduleBoardReveal(s, pace, newHand);
    dropStalePreAction(old, s);
    if (contains(events, [](const FXEvent& e) { return e.is<fx::MyTurn>(); })) {
        armPreAction();
    }
    presentedUnshown_ = true;
    if (!boardTurning()) shownWhole();
}

void TableFXModel::shownWhole()
{
    if (!presentedUnshown_ || !presented_) return;
    presentedUnshown_ = false;
    if (onShown) onShown(*presented_);
}

void TableFXModel::presentWaiting()
{
    replayTask_ = Task();
    if (waiting_.empty() || boardTurning()) return;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    present(next.state, lastPace_);
    // A picture that brings a card waits for it again: the card's last step sends the rest.
    if (waiting_.empty() || boardTurning()) return;
    // The rest follow as they came, one by one, so that their moves and sounds do not come
    // together; long pauses are cut short, so the table catches up with the game.
    const double gap =
        std::clamp(toSeconds(waiting_.front().came - next.came), 0.0, DealPace::of(lastPace_).replayStep);
    replayTask_ = after(gap, [this] {
        presentWaiting();
        publish();
    });
}

void TableFXModel::showEverything(bool quietly)
{
    if (!presented_) return;
    boardTask_.cancel();
    boardTask_ = Task();
    replayTask_.cancel();
    replayTask_ = Task();
    for (;;) {
        shownBoard_ = static_cast<std::int64_t>(presented_->board.size());
        if (quietly) {
            heldResult_.clear();
        } else {
            releaseHeldResult();
        }
        shownWhole();
        if (waiting_.empty()) break;
        TableState next = std::move(waiting_.front().state);
        waiting_.pop_front();
        if (quietly) {
            presented_ = std::move(next);
            presentedUnshown_ = true;
        } else {
            present(next, lastPace_);
            boardTask_.cancel();
            boardTask_ = Task();
        }
    }
}

void TableFXModel::play(const FXEvent& e, std::int64_t handNumber, const TableState& s, SettingsStore::Speed pace)
{
    const DealerReaction r = e.dealerReaction(handNumber);
    if (r.line) {
        dealerSays(*r.line, r.delay);
    }
    if (r.mood) {
        setMood(*r.mood);
    }
    react(e, s, pace);
}

void TableFXModel::releaseHeldResult()
{
    if (heldResult_.empty() || !presented_) return;
    const auto held = std::move(heldResult_);
    heldResult_.clear();
    for (const auto& [e, handNumber] : held) {
        play(e, handNumber, *presented_, lastPace_);
    }
}

bool TableFXModel::boardTurning() const
{
    return presented_ && shownBoard_ < static_cast<std::int64_t>(presented_->board.size());
}

bool TableFXModel::boardPending() const
{
    return boardTurning() || !waiting_.empty();
}

TableState TableFXModel::shownNow(const TableState& fallback) const
{
    return shown(presented_ ? *presented_ : fallback);
}

void TableFXModel::dealerSays(std::string line, double delay)
{
    auto show = [this, line = std::move(line)] {
        dealerLine_ = line;
        publish();
        lineTask_ = after(2.0, [this] {
            dealerLine_.reset();
            publish();
        });
    };
    lineTask_.cancel();
    if (delay <= 0) {
        show();
    } else {
        lineTask_ = after(delay, std::move(show));
    }
}

void TableFXModel::setMood(DealerMood mood)
{
    dealerMood_ = mood;
    moodTask_ = after(1.8, [this] {
        dealerMood_ = DealerMood::calm;
        publish();
    });
}

void TableFXModel::react(const FXEvent& e, const TableState& s, SettingsStore::Speed pace)
{
    SoundOutput& sound = soundOutput();
    if (const auto* a = e.get<fx::Action>()) {
        const ActedInfo& info = a->info;
        if (seatIndex(s, s.mySeat) && *s.mySeat == info.seat) {
            sound.haptic(1);
            preAction_.reset();
            autoTask_.cancel();
        }
        switch (info.kind) {
        case ActedInfo::Kind::fold: sound.play(SoundCue::fold); break;
        case ActedInfo::Kind::check: sound.play(SoundCue::check); break;
        case ActedInfo::Kind::call:
            if (info.allIn) allInStamp(info.seat);
            else sound.play(SoundCue::chip);
            break;
        case ActedInfo::Kind::raise:
            if (info.allIn) allInStamp(info.seat);
            else sound.play(SoundCue::chips);
            break;
        }
    } else if (const auto* w = e.get<fx::HandWon>()) {
        celebrate(*w);
    } else if (const auto* em = e.get<fx::Emote>()) {
        showBubble(em->info.seat, em->info.code);
    } else if (const auto* t = e.get<fx::Tip>()) {
        tip(t->info, s);
    } else if (const auto* m = e.get<fx::MilestoneReached>()) {
        showBanner({0, std::string(icon(m->milestone)), title(m->milestone), subtitle(m->milestone)}, 1.4);
        sound.play(SoundCue::milestone, 1.4);
    } else if (const auto* b = e.get<fx::BlindsUp>()) {
        showBanner({0, "arrow.up.forward.circle.fill", tr("BLINDS UP"),
                    trf("%lld / %lld", {groupedNumber(b->small), groupedNumber(b->big)})},
                   0.2);
        sound.play(SoundCue::chip, 0.2);
    } else if (e.is<fx::NewHand>()) {
        preAction_.reset();
        autoTask_.cancel();
        celebrationTask_.cancel();
        celebration_.reset();
        startDeal(s, pace);
    } else if (e.is<fx::MyTurn>()) {
        sound.play(SoundCue::turn, secondsUntil(dealEndsAt_, now()));
    } else if (e.is<fx::Busted>()) {
        sound.play(SoundCue::lose, 0.6);
        // A notice about the field that is still up or on its way is no longer the player's.
        bannerTask_.cancel();
        tableBanner_.reset();
    } else if (e.is<fx::TournamentWon>()) {
        sound.play(SoundCue::bigWin, 0.5);
        sound.haptic(2);
    }
}

void TableFXModel::allInStamp(std::int64_t seat)
{
    soundOutput().play(SoundCue::allIn);
    soundOutput().haptic(2);
    allInSeat_ = seat;
    ++allInTick_;
    stampTask_ = after(1.3, [this] {
        allInSeat_.reset();
        publish();
    });
}

void TableFXModel::celebrate(const fx::HandWon& won)
{
    celebrationTask_ = after(0.5, [this, won] {
        celebration_ = Celebration{nextId_++, won.seats, won.meWon, won.big, now()};
        double stay = 2.4;
        if (won.meWon && won.big) {
            soundOutput().play(SoundCue::bigWin);
            soundOutput().haptic(2);
            stay = 4.2;
        } else if (won.meWon) {
            soundOutput().play(SoundCue::win);
            soundOutput().haptic(2);
            stay = 3.2;
        } else {
            soundOutput().play(SoundCue::chipsPush, 0, 0.8);
        }
        publish();
        celebrationTask_ = after(stay, [this] {
            celebration_.reset();
            publish();
        });
    });
}

void TableFXModel::showBubble(std::int64_t seat, std::int64_t code)
{
    bubbles_[seat] = code;
    soundOutput().play(SoundCue::pop, 0, 0.8);
    bubbleTasks_[seat] = after(2.8, [this, seat] {
        bubbles_.erase(seat);
        bubbleTasks_.erase(seat);
        publish();
    });
}

void TableFXModel::tip(const TipInfo& info, const TableState& s)
{
    const SeatInfo* tipper = seatAt(s, info.seat);
    const std::string name = tipper ? tipper->name : tr("friend");
    const bool isMe = tipper && s.mySeat == info.seat;
    dealerSays(thanksLine(name, isMe), 0.5);
    soundOutput().play(SoundCue::chips, 0, 0.9);
    const std::uint64_t id = nextId_++;
    tipFlights_.push_back({id, info.seat, info.amount});
    // Kept nowhere: the flight leaves on its own even after cancelAll, if the model still exists.
    std::weak_ptr<int> alive = alive_;
    scheduler_.schedule(seconds(1.4), [this, alive, id] {
        if (alive.expired()) return;
        std::erase_if(tipFlights_, [id](const TipFlight& f) { return f.id == id; });
        publish();
    });
}

void TableFXModel::showBanner(TableBanner banner, double delay)
{
    banner.id = nextId_++;
    bannerTask_ = after(delay, [this, banner] {
        tableBanner_ = banner;
        publish();
        bannerTask_ = after(3.0, [this] {
            tableBanner_.reset();
            publish();
        });
    });
}

void TableFXModel::dropStalePreAction(const std::optional<TableState>& old, const TableState& s)
{
    if (!preAction_) return;
    const auto k = s.phase.kind;
    const SeatInfo* me = seatAt(s, s.mySeat);
    if (k == PhaseInfo::Case::handOver || k == PhaseInfo::Case::gameOver || k == PhaseInfo::Case::runout ||
        (old && old->board.size() != s.board.size()) || (me && (me->folded || me->allIn))) {
        preAction_.reset();
    }
}

void TableFXModel::armPreAction()
{
    autoTask_.cancel();
    if (!preAction_) return;
    autoTask_ = after(secondsUntil(dealEndsAt_, now()) + 0.45, [this] {
        if (!last_ || last_->phase.kind != PhaseInfo::Case::myTurn || !last_->options || !preAction_) return;
        const PreAction p = *preAction_;
        preAction_.reset();
        publish();
        if (act) act(resolve(p, last_->options->canCheck));
    });
}

} // namespace parlorix
