// The game loop of a Stay or Fold session: hands, streets, the waits for a local or remote
// answer, the effects of every move, and the end of a game. Each suspension is a continuation
// kept in a field or a scheduled step; every step after one first checks that its loop was not
// halted, and ends without touching anything if it was.
#include "stayfold/stay_fold_session.hpp"

#include "core/localizer.hpp"
#include "poker/equity.hpp"
#include "sound/sound_output.hpp"

#include <algorithm>

namespace parlorix {

namespace {

void playCue(SoundCue cue, double delay = 0)
{
    soundOutput().play(cue, delay, 1);
}

// Moves of a guest's placeholder seats never count as going all in.
constexpr std::int64_t kRealBudgetLimit = (std::int64_t{1} << 60) - 1;

} // namespace

// ---- Pacing ----

void StayFoldSession::pause(double secondsToWait, const Token& t, Continue next)
{
    // In a watched game the wait is scaled by the watch controller and starts only once play is
    // not paused. The pause state is looked at before the sleep, so a pause made while a sleep is
    // already running takes hold at the next call of this method.
    if (watch_) {
        const double scaled = watch_->scaledDelay(secondsToWait);
        waitUnpaused(t, [this, scaled, t, next = std::move(next)]() mutable { sleep(scaled, t, std::move(next)); });
        return;
    }
    sleep(secondsToWait, t, std::move(next));
}

void StayFoldSession::waitUnpaused(const Token& t, Continue next)
{
    // Without a watch controller, or while it is not paused, the step runs at once on the caller's
    // stack. Otherwise the check repeats every pollInterval until play resumes, the token is
    // cancelled or the session is gone.
    if (!watch_ || !watch_->paused()) {
        next();
        return;
    }
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    scheduler_.schedule(WatchPlay::pollInterval, [weak, t, next = std::move(next)]() mutable {
        if (auto self = weak.lock(); self && !t->cancelled) {
            self->waitUnpaused(t, std::move(next));
        }
    });
}

// Runs next after the wait, with negative waits raised to zero. When the token is cancelled, next
// is dropped and not called, so the rest of the chain, including any done callback inside it, ends
// here. The locked pointer keeps the session alive while next runs, which is why the continuations
// can capture a plain this.
void StayFoldSession::sleep(double secondsToWait, const Token& t, Continue next)
{
    if (t->cancelled) {
        return;
    }
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    scheduler_.schedule(seconds(std::max(0.0, secondsToWait)), [weak, t, next = std::move(next)] {
        if (auto self = weak.lock(); self && !t->cancelled) {
            next();
        }
    });
}

// ---- The game ----

void StayFoldSession::run(const Token& t)
{
    // One round of the outer loop: playHand deals and plays, its done callback leads to afterHand,
    // and afterHand either comes back here for the next hand or ends the game.
    if (t->cancelled) {
        return;
    }
    playHand(t, [this, t] { afterHand(t); });
}

void StayFoldSession::afterHand(const Token& t)
{
    if (t->cancelled) {
        return;
    }
    const bool goesOn = game_.handNumber < StayFoldGame::kHands && game_.playersWithStars() >= 2 && !localPlayerOut();
    // The token is checked again because haltPlay also calls this continuation when it clears
    // nextHand_. By then the token is cancelled, so no new hand is dealt.
    const auto nextHand = [this, t] {
        if (t->cancelled) {
            return;
        }
        startHand();
        run(t);
    };
    if (goesOn) {
        stage_ = Stage::handDone;
        publish();
        if (watch_) {
            pause(3.5, t, nextHand);
        } else {
            // At a friends' table the wait ends by itself after kBetweenHandsSeconds, so one idle
            // player cannot hold up the others. A solo game gets no limit and stays at handDone
            // until advanceHand is called.
            const bool friends = net_.isHost() || net_.isGuest();
            waitNextHand(nextHand, friends ? std::optional<double>(kBetweenHandsSeconds) : std::nullopt);
        }
        return;
    }
    stage_ = Stage::gameOver;
    recordGame();
    publish();
    if (watch_) {
        // Only a watched game restarts by itself, six seconds later before scaling. A played game
        // rests at gameOver until newGame.
        pause(6.0, t, [this, t] {
            if (t->cancelled) {
                return;
            }
            resetGame();
            run(t);
        });
    }
}

void StayFoldSession::freshGame()
{
    // The names are all that carries over from the old game_; its other values start again from
    // what the constructor sets. The first hand is dealt with button 0 and those new stars, so
    // game_ must be replaced before the deal.
    const auto names = game_.names;
    game_ = StayFoldGame(names);
    hand_ = StayFoldHand::deal(game_.names, 0, game_.stars, rng_);
    setAllSaid(std::nullopt);
    lastDeltas_.reset();
    peeked_.reset();
    banner_.reset();
    // The faces and the burst of an all-in just before belong to the game that ended; their
    // clearing task was cancelled with it.
    reactions_.clear();
    allInSeat_.reset();
    stage_ = Stage::dealing;
}

void StayFoldSession::resetGame()
{
    freshGame();
    notify();
}

void StayFoldSession::newGame()
{
    if (net_.isGuest()) {
        return;
    }
    // The old loop must be halted before anything is reset: haltPlay runs the stored
    // continuations, and these have to find their token cancelled while the old game is still in
    // place. start comes last, when the new state is complete and published.
    haltPlay();
    freshGame();
    gameSerial_ += 1;
    hint_.reset();
    note_.reset();
    publish();
    start();
}

void StayFoldSession::takeSeat()
{
    if (!watch_) {
        return;
    }
    // The loop is halted while watch_ still exists, then watch_ goes, so the new game is paced
    // without scaling or pausing. Seat 0 gets the player's name before freshGame, which copies the
    // names into the new game.
    haltPlay();
    watch_.reset();
    if (!game_.names.empty()) {
        game_.names[0] = settings_.displayName();
    }
    freshGame();
    hint_.reset();
    notify();
    start();
}

void StayFoldSession::startHand()
{
    reactions_.clear();
    allInSeat_.reset();
    // The deal uses the button and stars as the last hand left them in game_. Words, peek, banner,
    // hint and note all refer to the previous cards, so they are cleared before publish shows the
    // new ones.
    hand_ = StayFoldHand::deal(game_.names, game_.button, game_.stars, rng_);
    setAllSaid(std::nullopt);
    lastDeltas_.reset();
    peeked_.reset();
    banner_.reset();
    hint_.reset();
    note_.reset();
    stage_ = Stage::dealing;
    publish();
}

void StayFoldSession::waitNextHand(Continue next, std::optional<double> secondsToWait)
{
    nextHand_ = std::move(next);
    // Example: wait 4 starts a timer and the player moves on early, then wait 5 is stored. When
    // the timer of wait 4 fires it finds generation 5 and does nothing, so it cannot cut the later
    // wait short.
    const std::int64_t generation = ++nextHandGeneration_;
    if (!secondsToWait) {
        return;
    }
    // Kept in no field and never cancelled: when it fires it only acts on the wait it was
    // started for.
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    scheduler_.schedule(seconds(*secondsToWait), [weak, generation] {
        if (auto self = weak.lock(); self && self->nextHandGeneration_ == generation) {
            self->advanceHand();
        }
    });
}

void StayFoldSession::advanceHand()
{
    // The timer and the player can both arrive here for the same wait. Whoever comes second finds
    // nextHand_ empty or the stage changed, and nothing happens.
    if (stage_ != Stage::handDone || !nextHand_) {
        return;
    }
    // The continuation leaves the field before it runs, because it deals a hand and may lead to
    // another stored wait. The explicit null is needed since a moved-from callable is not
    // guaranteed to be empty.
    auto next = std::move(nextHand_);
    nextHand_ = nullptr;
    next();
}

void StayFoldSession::haltPlay()
{
    if (task_) {
        // The flag goes up before the stored waits are answered. The fold passed to them below is
        // therefore never played: each continuation sees the cancelled token and returns, and the
        // calls merely release what the waits were holding.
        task_->cancelled = true;
        task_.reset();
    }
    bannerTask_.cancel();
    reactionTask_.cancel();
    if (pending_) {
        auto answer = std::move(pending_);
        pending_ = nullptr;
        answer(SFChoice::fold);
    }
    resolveRemote(SFChoice::fold);
    if (nextHand_) {
        auto next = std::move(nextHand_);
        nextHand_ = nullptr;
        next();
    }
}

void StayFoldSession::recordGame()
{
    postNote(Note{Note::Kind::gameEnd, {}, 0});
    if (!countStats_) {
        return;
    }
    const auto leaders = game_.leaders();
    // A tie for the lead counts as a win for seat 0, since it only has to be among the leaders.
    // The end note above is posted even when statistics are not counted.
    const bool won = std::find(leaders.begin(), leaders.end(), 0) != leaders.end() && !localPlayerOut();
    recordProgress(won);
}

// ---- One hand ----

void StayFoldSession::playHand(const Token& t, Continue done)
{
    playCue(SoundCue::shuffle);
    setAllSaid(std::nullopt);
    publish();
    pause(0.6, t, [this, t, done = std::move(done)] {
        playCue(SoundCue::deal);
        loopHead(t, done);
    });
}

// The hub of a hand: it looks at hand_ and starts exactly one next step, which comes back here
// after a choice or a new street. The result is tested before the turn, as a finished hand without
// a turn would otherwise be sent on to another street.
void StayFoldSession::loopHead(const Token& t, Continue done)
{
    if (t->cancelled) {
        return;
    }
    if (hand_.result) {
        settled(t, std::move(done));
        return;
    }
    if (!hand_.turn) {
        streetComplete(t, std::move(done));
        return;
    }
    const std::int64_t seat = *hand_.turn;
    const CardSeatKind kind = seatKind(seat);
    // While watching, a local seat is not asked and falls through to the timed branch below.
    if (kind.isLocal() && !watching()) {
        updateHint();
        stage_ = Stage::yourTurn;
        publish();
        // The loop rests in this field with no timer running. Either choose takes it out with the
        // player's answer or haltPlay takes it out with a fold that is not applied.
        pending_ = [this, t, seat, done = std::move(done)](SFChoice choice) {
            if (t->cancelled) {
                return;
            }
            stage_ = Stage::waiting;
            applyChoice(choice, seat);
            publish();
            loopHead(t, done);
        };
        return;
    }
    if (kind.isRemote()) {
        stage_ = Stage::waiting;
        thinking_.reset();
        // Nothing is published before this call, because beginRemoteWait publishes once the wait
        // and its deadline are both set.
        beginRemoteWait(
            [this, t, seat, done = std::move(done)](SFChoice choice) {
                if (t->cancelled) {
                    return;
                }
                applyChoice(choice, seat);
                publish();
                loopHead(t, done);
            },
            seat);
        return;
    }
    stage_ = Stage::waiting;
    thinking_ = seat;
    publish();
    // Once seat 0 has folded, the remaining moves take 0.25 instead of 0.75 seconds each.
    const bool quick = hand_.at(0).folded;
    pause(quick ? 0.25 : 0.75, t, [this, t, seat, done = std::move(done)] {
        thinking_.reset();
        // The seat kind is read again after the pause, since it may have changed meanwhile. If the
        // seat is no longer a bot, no move is made and loopHead handles it by its new kind.
        if (seatKind(seat).isBot()) {
            applyChoice(botChoice(seat), seat);
            publish();
        }
        loopHead(t, done);
    });
}

void StayFoldSession::streetComplete(const Token& t, Continue done)
{
    const bool quick = hand_.at(0).folded;
    pause(quick ? 0.3 : 0.7, t, [this, t, done = std::move(done)] {
        // Seats that folded keep a word for the rest of the hand, while the others start the new
        // street with none. Both sizes bound the loop because said_ and the dealt seats are
        // separate lists.
        for (std::size_t i = 0; i < said_.size() && i < hand_.seats.size(); ++i) {
            said_[i] = hand_.seats[i].folded ? std::optional<std::string>(tr("Folded")) : std::nullopt;
        }
        hand_.nextStreet();
        playCue(hand_.street == SFStreet::flop ? SoundCue::deal : SoundCue::flip);
        // The coach stays on screen between the player's turns: it reads the new board from
        // the moment the cards show, not only once the turn comes round again.
        if (hint_ && !hand_.at(0).folded) {
            updateHint();
        }
        publish();
        // nextStreet may itself finish the hand. The result is then settled at once, without the
        // half second given to look at a new board.
        if (hand_.result) {
            settled(t, done);
            return;
        }
        pause(0.5, t, [this, t, done] { loopHead(t, done); });
    });
}

void StayFoldSession::settled(const Token& t, Continue done)
{
    if (t->cancelled) {
        return;
    }
    // The result is copied so that the delayed steps below work from this hand's outcome and do
    // not read hand_ again.
    const SFResult result = *hand_.result;
    stage_ = Stage::dealing;
    // The stars are booked as the hand is settled, so the table never shows the stars from
    // before the hand next to a settled result.
    game_.recordHand(result.winners, result.deltas);
    publish();
    pause(0.5, t, [this, t, result, done = std::move(done)] {
        lastDeltas_ = result.deltas;
        // The first delta belongs to seat 0. A break-even hand, an empty list and a watched game
        // all get the neutral chips sound.
        const std::int64_t mine = result.deltas.empty() ? 0 : result.deltas.front();
        if (!watching() && mine > 0) {
            playCue(SoundCue::win);
        } else if (!watching() && mine < 0) {
            playCue(SoundCue::lose);
        } else {
            playCue(SoundCue::chipsPush);
        }
        postNote(Note{Note::Kind::result, result, 0});
        pause(0.4, t, done);
    });
}

SFChoice StayFoldSession::botChoice(std::int64_t seat)
{
    // Seats beyond the style list wrap round: with four styles, seat 5 plays style 1. The size is
    // a divisor, so styles_ must not be empty.
    const auto& style = styles_[static_cast<std::size_t>(seat) % styles_.size()];
    return StayFoldBot::choose(hand_, seat, rng_, style.caution, style.boldness);
}

// ---- Choices ----

void StayFoldSession::choose(SFChoice choice)
{
    if (!canAct()) {
        return;
    }
    const auto haptic = [this](SFChoice c) {
        if (settings_.hapticsOn()) {
            soundOutput().haptic(c == SFChoice::fold ? 0 : 1);
        }
    };
    // A guest does not touch hand_ here: the choice is sent off and the stage goes to waiting. A
    // bold the seat cannot make is dropped and the turn stays open, whereas the local loop below
    // turns it into a stay.
    if (net_.isGuest()) {
        if (choice == SFChoice::bold && !hand_.canBold(0)) {
            return;
        }
        haptic(choice);
        stage_ = Stage::waiting;
        turnSecondsLeft_.reset();
        guestClock_.cancel();
        notify();
        if (net_.port()->sendAction) {
            net_.port()->sendAction(encodeStayFoldAction(StayFoldAction{choice}));
        }
        return;
    }
    if (!pending_) {
        return;
    }
    // The field is emptied before the answer runs, because the answer drives the loop on and may
    // store the next pending_ within the same call.
    auto answer = std::move(pending_);
    pending_ = nullptr;
    if (choice == SFChoice::bold && !hand_.canBold(0)) {
        choice = SFChoice::stay;
    } else {
        haptic(choice);
    }
    answer(choice);
}

void StayFoldSession::beginRemoteWait(Answer answer, std::int64_t seat)
{
    pendingRemote_ = RemoteWait{seat, std::move(answer)};
    remoteDeadline_ = scheduler_.now() + seconds(kRemoteSeconds);
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    remoteTimer_ = startTask(scheduler_, seconds(kRemoteSeconds), [weak] {
        if (auto self = weak.lock()) {
            self->resolveRemote(SFChoice::fold);
        }
    });
    publish();
}

void StayFoldSession::resolveRemote(SFChoice choice)
{
    // The timer may be the caller: let it finish before its handle goes.
    remoteTimer_.release().cancel();
    remoteDeadline_.reset();
    if (!pendingRemote_) {
        return;
    }
    // The timer, an answer and haltPlay all end a wait through here, and the first one wins. The
    // wait is cleared before the call because the answer can begin the wait for the next remote
    // seat, which a later reset would wipe out.
    auto answer = std::move(pendingRemote_->answer);
    pendingRemote_.reset();
    answer(choice);
}

void StayFoldSession::applyChoice(SFChoice choice, std::int64_t seat)
{
    // Bot and remote choices arrive without passing choose, so the rule that an unaffordable or
    // disallowed bold becomes a stay is kept here too.
    if (choice == SFChoice::bold && !hand_.canBold(seat)) {
        choice = SFChoice::stay;
    }
    // Taken before apply because going all in is a change, not a state. A seat with 3 left that
    // pays 3 is announced; a seat already at 0 that stays again is not.
    const std::int64_t before = hand_.at(seat).left();
    hand_.apply(seat, choice);
    const auto& s = hand_.at(seat);
    const bool allIn = choice != SFChoice::fold && before > 0 && s.left() <= 0 && s.budget < kRealBudgetLimit;
    auto& word = said_[static_cast<std::size_t>(seat)];
    switch (choice) {
    case SFChoice::stay:
        // What the seat did, as its badge says it ("Geblieben"), not the button's "Bleiben".
        word = tr("Stayed");
        playCue(SoundCue::check);
        break;
    case SFChoice::fold:
        word = tr("Fold");
        playCue(SoundCue::fold);
        break;
    case SFChoice::bold:
        word = tr("Bold!");
        playCue(SoundCue::chips);
        for (std::size_t i = 0; i < hand_.seats.size(); ++i) {
            // A bold move removes the word of seats still in that have paid at most 1 on this
            // street. A seat at 1 loses its "Stayed", while one that has paid 2 keeps its word.
            if (static_cast<std::int64_t>(i) != seat && !hand_.seats[i].folded && hand_.seats[i].streetPaid <= 1) {
                said_[i].reset();
            }
        }
        break;
    }
    // Done after the switch so that the all-in word replaces the one just set. The reactions are
    // not published there; the loop publishes after applyChoice returns.
    if (allIn) {
        announceAllIn(seat);
    }
}

void StayFoldSession::announceAllIn(std::int64_t seat)
{
    said_[static_cast<std::size_t>(seat)] = tr("ALL IN!");
    allInSeat_ = seat;
    allInBurst_ += 1;
    playCue(SoundCue::allIn);
    if (settings_.hapticsOn()) {
        soundOutput().haptic(2);
    }
    postNote(Note{Note::Kind::allIn, {}, seat});

    const auto live = hand_.liveSeats();
    const auto n = std::max<std::int64_t>(static_cast<std::int64_t>(live.size()), 2);
    std::map<std::int64_t, Reaction> reactions;
    for (const auto other : live) {
        if (other == seat) {
            continue;
        }
        // The seed comes from the cards this seat can see, so equal cards give an equal estimate
        // and the session's own rng_ is not advanced by it.
        SeededGenerator generator(StayFoldBot::cardSeed(StayFoldBot::seatCards(hand_, other)));
        const double equity = estimateEquity(hand_.at(other).hole, hand_.board, n - 1, 120, generator);
        // The bar is a fifth above an even share. With three live seats it is 1.2 / 3 = 0.4, so an
        // equity of 0.45 is pleased and 0.35 surprised.
        reactions[other] = equity >= 1.2 / static_cast<double>(n) ? Reaction::pleased : Reaction::surprised;
    }
    reactions_ = std::move(reactions);
    playReactionCues();
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    reactionTask_ = startTask(scheduler_, seconds(2.6), [weak] {
        if (auto self = weak.lock()) {
            self->clearReactions();
        }
    });
}

void StayFoldSession::clearReactions()
{
    reactions_.clear();
    allInSeat_.reset();
    publish();
}

void StayFoldSession::playReactionCues() const
{
    const auto has = [this](Reaction r) {
        return std::any_of(reactions_.begin(), reactions_.end(), [r](const auto& e) { return e.second == r; });
    };
    // Each sound plays at most once however many seats react, and when both do, the gasp leads the
    // cheer by 0.3 seconds.
    if (has(Reaction::surprised)) {
        playCue(SoundCue::gasp, 0.55);
    }
    if (has(Reaction::pleased)) {
        playCue(SoundCue::cheer, 0.85);
    }
}

void StayFoldSession::updateHint()
{
    if (hand_.seats.empty()) {
        return;
    }
    const auto& hole = hand_.at(0).hole;
    const auto n = std::max<std::int64_t>(static_cast<std::int64_t>(hand_.liveSeats().size()), 2);
    SFHint hint;
    hint.stayCost = hand_.stayCost(0);
    hint.boldCost = hand_.boldCost(0);
    const std::int64_t pot = hand_.pot();
    // Seeding from the visible cards keeps the figure steady when the hint is rebuilt for the same
    // cards and number of live seats.
    SeededGenerator generator(StayFoldBot::cardSeed(StayFoldBot::seatCards(hand_, 0)));
    hint.equity = estimateEquity(hole, hand_.board, n - 1, 400, generator);
    hint.handName = hole.empty() && hand_.board.empty() ? std::string() : stayFoldHandName(hole, hand_.board);
    const auto nd = static_cast<double>(n);
    if (hint.equity >= 1.9 / nd) {
        hint.verdict = SFHint::Verdict::great;
    } else {
        // The price is the cost's share of the pot if all live seats pay it. With two seats, cost
        // 2 and pot 4 it is 2 / (4 + 4) = 0.25: good from 0.2875, risky from 0.2. A free stay
        // counts as cost 1, which keeps the price above zero and avoids 0 / 0 on an empty pot.
        const auto c = static_cast<double>(std::max<std::int64_t>(hint.stayCost, 1));
        const double price = c / (nd * c + static_cast<double>(pot));
        hint.verdict = hint.equity >= 1.15 * price ? SFHint::Verdict::good
                       : hint.equity >= 0.8 * price ? SFHint::Verdict::risky
                                                    : SFHint::Verdict::poor;
    }
    hint.facingBold = hand_.streetLevel >= 2;
    hint_ = std::move(hint);
}

bool StayFoldSession::canPeek() const
{
    // peeked_ stays set until the next deal, which limits the player to one peek a hand on top of
    // the game's peeksLeft.
    return canAct() && !net_.isHost() && !net_.isGuest() && game_.peeksLeft > 0 && !peeked_ &&
           hand_.liveSeats().size() >= 2;
}

void StayFoldSession::peek()
{
    if (!canPeek()) {
        return;
    }
    std::vector<std::int64_t> candidates;
    for (const auto s : hand_.liveSeats()) {
        if (s != 0) {
            candidates.push_back(s);
        }
    }
    if (candidates.empty()) {
        return;
    }
    const auto seat = candidates[static_cast<std::size_t>(rng_.nextBelow(candidates.size()))];
    game_.peeksLeft -= 1;
    // Picks one of the two hole cards, index 0 or 1.
    const auto index = static_cast<std::int64_t>(rng_.nextBelow(2));
    peeked_ = Peeked{seat, index};
    playCue(SoundCue::flip);
    updateHint();
    notify();
}

bool StayFoldSession::stayIsAllIn() const
{
    if (hand_.seats.empty()) {
        return false;
    }
    const auto owed = std::max<std::int64_t>(hand_.streetLevel - hand_.at(0).streetPaid, 0);
    // True when the stay costs less than the seat owes, because its stars do not cover the rest.
    // At level 2 with nothing paid it owes 2; a stay cost of 1 then means all in.
    return hand_.stayCost(0) < owed;
}

void StayFoldSession::postNote(Note note)
{
    note_ = std::move(note);
    // The serial moves with every note, even one without a banner, so two equal notes in a row can
    // still be told apart. The note is stored first because bannerInfo is not given it as an
    // argument.
    bannerSerial_ += 1;
    if (const auto info = bannerInfo(0, watching())) {
        showBanner(*info);
    } else {
        bannerTask_.cancel();
    }
    publish();
}

void StayFoldSession::setAllSaid(const std::optional<std::string>& value)
{
    for (auto& word : said_) {
        word = value;
    }
}

} // namespace parlorix
