#include "blackjack/blackjack_session.hpp"

#include "core/localizer.hpp"

#include <algorithm>

namespace parlorix {

namespace {

constexpr SrgbColor kWhite{1.0, 1.0, 1.0};

} // namespace

void BlackjackSession::bookRound(std::int64_t net)
{
    // Only a seat that put stars in has a round to book. A friend who sits down as a round
    // ends has staked nothing, and the result shown for that seat is the computer's.
    if (staked_ <= 0) return;
    // A seat that sat the whole round out (a friend whose Deal reached the host after its
    // countdown had run out) gets its stake back and nothing else: it played no round.
    if (const auto& r = state_.round; r && r->seats.size() > 1 && !r->seats[1].hands.empty() &&
        std::all_of(r->seats[1].hands.begin(), r->seats[1].hands.end(), [](const BJHand& h) { return h.sitOut; })) {
        chips_->add(staked_, 0);
        staked_ = 0;
        notify();
        return;
    }
    net = recordStakedRound(net);

    using Cue = BlackjackServices::Cue;
    if (net > 0) {
        state_.dealerMood = Mood::happy;
        const bool natural = std::any_of(state_.results.begin(), state_.results.end(), [](const BJResult& r) {
            return r.outcome == BJResult::Outcome::blackjack;
        });
        const std::string text = trf(natural ? "Natural 21! · +%lld ★" : "You win · +%lld ★", {static_cast<long long>(net)});
        showBanner(GameBanner(text, "star.fill", kGold));
        services_.play(net == 1 ? Cue::win : Cue::bigWin, 0, 1.0);
        if (services_.settings().hapticsOn()) services_.levelHaptic();
    } else if (net == 0) {
        showBanner(GameBanner(tr("Push"), "equal.circle.fill", kWhite));
    } else {
        services_.play(Cue::lose, 0, 1.0);
    }

    notify();
}

std::int64_t BlackjackSession::recordStakedRound(std::int64_t net)
{
    net = bookedNet(net, staked_);

    chips_->add(staked_ + net, net);
    staked_ = 0;

    CardGameStore& games = services_.cardGames();
    games.setRecord(CardGameKind::blackjack, games.record(CardGameKind::blackjack).counting(net > 0, net));

    ProgressStore& progress = services_.progress();
    progress.refreshMissions();
    progress.addXP(net > 0 ? 10 : 3);
    progress.advanceMissions(MissionKind::playHands, 1);
    if (net > 0) progress.advanceMissions(MissionKind::winHands, 1);
    progress.save();
    return net;
}

bool BlackjackSession::dealtWithMySeat() const
{
    const auto& r = state_.round;
    if (staked_ <= 0 || !r || state_.stage == Stage::betting || state_.stage == Stage::settled || r->seats.size() < 2) {
        return false;
    }
    const auto& hands = r->seats[1].hands;
    return std::any_of(hands.begin(), hands.end(), [](const BJHand& h) { return !h.sitOut && h.bet > 0; });
}

void BlackjackSession::bookLeftRound(std::int64_t net)
{
    recordStakedRound(net);
    notify();
}

void BlackjackSession::refundStake()
{
    if (staked_ <= 0) return;
    chips_->add(staked_, 0);
    staked_ = 0;
    notify();
}

void BlackjackSession::takeSeat()
{
    if (!watch_) return;
    task_.cancel();
    betTask_.cancel();
    bannerTask_.cancel();
    clock_.stop();

    watchConnection_.disconnect();
    watch_.reset();
    chips_ = &services_.wallet();
    watchWallet_.reset();
    watchDefaults_.reset();
    state_.names[1] = services_.settings().displayName();

    state_.round.reset();
    state_.stage = Stage::betting;
    state_.dealt = 0;
    state_.dealerShown = 1;
    state_.results.clear();
    state_.resultsBySeat = {{}, {}, {}};
    state_.banner.reset();

    staked_ = 0;
    botBets_[1] = 0;
    state_.ready[1] = false;
    state_.bets[1] = 0;

    refreshComputerSeats();
    state_.dealerMood = Mood::calm;
    say(tr("Ready when you are."));
    publish();
    notify();
}

} // namespace parlorix
