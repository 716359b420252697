/*
 * Sets up a three-seat blackjack table, answers what the local player may do at it, times the
 * dealer's lines and banners, and starts and stops play. The constructor settles the role first
 * (solo, host, guest or watching), because the wallet, the names and the seats all depend on it.
 * The queries work out their answers from state_, the role and the wallet on each call, so nothing
 * has to be kept in step. Delayed steps are tasks held in fields, which stop() cancels before it
 * settles a stake left at a friends' table. The makers at the end wrap the same session for the
 * card-table host and the guest lobby.
 */
#include "blackjack/blackjack_session.hpp"

#include "blackjack/blackjack_profile.hpp"

#include "core/localizer.hpp"
#include "core/seeded_generator.hpp"

#include <algorithm>
#include <utility>

namespace parlorix {

const std::vector<std::string>& BlackjackSession::computerNames()
{
    // A watched table takes the first three names after shuffling and a solo table the first two,
    // so the list must keep at least three entries.
    static const std::vector<std::string> names{"Mei", "Hao", "Lin",  "Jun",   "Tao",  "Yuki",
                                                "Ravi", "Sofia", "Kai", "Nora", "Ming", "Zoe"};
    return names;
}

std::shared_ptr<BlackjackSession> BlackjackSession::make(BlackjackServices& services, Scheduler& scheduler,
                                                         Options options)
{
    return std::make_shared<BlackjackSession>(services, scheduler, std::move(options));
}

// The setup and the port are moved out of options_ into net_, so from here on the role must be
// asked of net_ and not of options_. options_ is declared before net_ and is therefore ready when
// net_ is built. The clock gets a function rather than a number, so it reads the setting when it
// calls.
BlackjackSession::BlackjackSession(BlackjackServices& services, Scheduler& scheduler, Options options)
    : services_(services), scheduler_(scheduler), options_(std::move(options)),
      net_(scheduler, std::exchange(options_.tableSetup, std::nullopt), std::exchange(options_.guestPort, std::nullopt)),
      clock_(scheduler, [&services] { return static_cast<double>(services.settings().soloClock()); }),
      difficulty_(services.settings().difficulty())
{
    // Both hooks die with the core, which dies with this session.
    net_.desk().perform = [this](const SeatDesk::Request& request) {
        // A request that carries no peer is dropped here. The seat passed on is a table-setup
        // seat, not a session seat.
        if (request.requester.peer) seatPerson(static_cast<int>(request.seat), *request.requester.peer, request.requesterName);
    };
    // tableChanged is tested at each call, so it may be set after construction or left empty.
    net_.onChange = [this] {
        if (tableChanged) tableChanged();
    };
    if (options_.seed) seeded_ = SeededGenerator(*options_.seed);
    // The watch option has no effect at a friends' table: a host or guest plays with the real
    // wallet.
    const bool watching = options_.watch && !isHost() && !isGuest();

    if (watching) {
        // Every watched table starts from a fresh wallet that lives in memory only.
        watchDefaults_ = std::make_unique<MemoryDefaults>();
        // The wallet is built on watchDefaults_, which is declared before it and so is destroyed
        // after it.
        watchWallet_ = std::make_unique<StarStore>(*watchDefaults_);
        chips_ = watchWallet_.get();
    } else {
        chips_ = &services_.wallet();
    }

    if (isHost()) {
        const auto& setupNames = net_.table()->names;
        // Setup seats are rotated into session seats: 0 goes to 1, 1 to 2 and 2 to 0, which puts
        // the host in the middle. Names beyond the third are ignored.
        for (std::size_t c = 0; c < setupNames.size() && c < 3; ++c) {
            state_.names[static_cast<std::size_t>(coreToSession[c])] = setupNames[c];
        }
    } else if (!isGuest()) {
        std::vector<std::string> names = computerNames();
        // With a seed, this shuffle draws from the same generator as the shoe below, so swapping
        // the two would change what a given seed deals.
        if (seeded_) seeded_->shuffle(names);
        else SystemGenerator{}.shuffle(names);
        if (watching) state_.names = {names[0], names[1], names[2]};
        else state_.names = {names[0], services_.settings().displayName(), names[1]};
    }

    // A seed from 1 to 2^64 - 1.
    shoe_ = options_.shoe ? *options_.shoe : BJShoe::make(6, nextRandom() % ~std::uint64_t{0} + 1);

    if (watching) {
        // The middle seat's computer stake starts at 0 because a person normally sits there; a
        // watched table has a computer in it, which needs a stake too.
        botBets_[1] = 1;
        watch_ = std::make_unique<WatchPlay>();
        watchConnection_ = watch_->willChange.connect([this] { notify(); });
    }
    // This comes last because it reads both watch_ and botBets_, set just above.
    refreshComputerSeats();
}

BlackjackSession::~BlackjackSession() = default;

std::uint64_t BlackjackSession::nextRandom()
{
    if (seeded_) return seeded_->next();
    return SystemGenerator{}.next();
}

double BlackjackSession::uniform()
{
    if (seeded_) return seeded_->nextDouble(0.0, 1.0);
    return SystemGenerator{}.nextDouble(0.0, 1.0);
}

// Derived values ----------------------------------------------------------------------------

bool BlackjackSession::canAct() const
{
    // The round is tested before its phase is read, since there may be none. The local player is
    // in seat 1 in each playing role.
    return !state_.isWatching && !watch_ && state_.stage == Stage::playing && state_.round &&
           state_.round->phase.isPlaying() && state_.round->phase.seat == 1;
}

std::vector<BJ::Action> BlackjackSession::localActions() const
{
    if (!canAct()) return {};
    return state_.round->legalActions(1, state_.round->phase.hand);
}

bool BlackjackSession::canBet() const
{
    // Needs at least one star, where needsStars() needs none left, so the two are never true
    // together and the screen can offer either a deal or fresh stars.
    return !state_.isWatching && !watch_ && !state_.seatQueued &&
           (state_.stage == Stage::betting || state_.stage == Stage::settled) && !state_.ready[1] &&
           chips_->stars() > 0;
}

bool BlackjackSession::needsStars() const
{
    return !state_.isWatching && !watch_ && chips_->stars() <= 0 &&
           (state_.stage == Stage::betting || state_.stage == Stage::settled) && !state_.ready[1];
}

bool BlackjackSession::isWaitingForOthers() const
{
    return (state_.stage == Stage::betting || state_.stage == Stage::settled) && state_.ready[1] &&
           !state_.isWatching && !watch_;
}

std::int64_t BlackjackSession::cardsLeft() const
{
    // A round carries its own shoe, so that count comes first. Between rounds a guest uses the
    // count in its state, because its own shoe_ is not the one the table deals from.
    if (state_.round) return state_.round->shoe.count();
    return isGuest() ? state_.shoeLeft : shoe_.count();
}

std::optional<BJSeat> BlackjackSession::localSeat() const
{
    if (!state_.round || state_.round->seats.size() < 2) return std::nullopt;
    return state_.round->seats[1];
}

bool BlackjackSession::isPersonSeat(int seat) const
{
    if (seat < 0 || seat > 2 || watch_) return false;
    // Solo, seat 1 maps to setup seat 0 and is the person, while seats 0 and 2 map to 2 and 1. At
    // a host's table a setup seat past the end of kinds counts as a computer's.
    const int core = sessionToCore[static_cast<std::size_t>(seat)];
    if (isHost()) {
        const auto& kinds = net_.table()->kinds;
        return static_cast<std::size_t>(core) < kinds.size() && !kinds[static_cast<std::size_t>(core)].isBot();
    }
    if (isGuest()) return !state_.seatIsBot[static_cast<std::size_t>(seat)];
    return core == 0;
}

std::optional<BJ::Action> BlackjackSession::suggestion() const
{
    // canAct() guarantees a round, and the second test keeps front() off an empty dealer hand.
    if (!canAct() || state_.round->dealer.empty()) return std::nullopt;
    const auto& r = *state_.round;
    const BJHand& hand = r.seats[1].hands[static_cast<std::size_t>(r.phase.hand)];
    return BJ::basicStrategy(hand.cards, r.dealer.front().rank, localActions());
}

// Lines, banners, pacing ---------------------------------------------------------------------

void BlackjackSession::say(const std::string& text)
{
    // The earlier timer has to go first: a line said 2 seconds after another would otherwise be
    // wiped 0.6 seconds later by the old one.
    lineTask_.cancel();
    state_.dealerLine = text;
    notify();
    lineTask_ = startTask(scheduler_, seconds(2.6), [this] {
        state_.dealerLine.reset();
        notify();
    });
}

void BlackjackSession::showBanner(GameBanner b)
{
    // Cancelled for the same reason as in say(), so that each banner gets its full 1.6 seconds.
    bannerTask_.cancel();
    state_.banner = std::move(b);
    notify();
    bannerTask_ = startTask(scheduler_, seconds(1.6), [this] {
        state_.banner.reset();
        notify();
    });
}

double BlackjackSession::pace(double base) const
{
    // A watched table goes by its own speed and ignores the setting. Elsewhere a base of 2 seconds
    // becomes 2.8 on slow and 1.1 on fast.
    if (watch_) return watch_->scaledDelay(base);
    switch (services_.settings().speed()) {
    case SettingsStore::Speed::slow: return base * 1.4;
    case SettingsStore::Speed::normal: return base;
    case SettingsStore::Speed::fast: return base * 0.55;
    }
    return base;
}

Task BlackjackSession::after(double secs, std::function<void()> act)
{
    // The step lives in a field of this session, so destroying the session cancels it; a
    // watched table's step also waits while the watch is paused.
    return startTask(scheduler_, seconds(std::max(secs, 0.0)), std::move(act), watch_.get(), {},
                     WatchPlay::pollInterval);
}

// The table's life ---------------------------------------------------------------------------

void BlackjackSession::start()
{
    // The card-table host starts its session, and the screen starts what it shows: once is enough.
    if (isGuest() || started_) return;
    started_ = true;
    services_.play(BlackjackServices::Cue::shuffle, 0, 1);
    if (watch_) {
        publish();
        notify();
        // A round already in place is kept; a new one is scheduled only when there is none.
        if (!state_.round) scheduleNextRound(1.2);
        return;
    }
    say(tr("Ready when you are."));
    publish();
}

void BlackjackSession::stop()
{
    // Clearing the flag lets start() run again after a stop.
    started_ = false;
    task_.cancel();
    betTask_.cancel();
    bannerTask_.cancel();
    lineTask_.cancel();
    clock_.stop();
    net_.stop();
    // At a friends' table the session may stop with a paid Deal that no round will settle
    // here: the player left, or the host left or closed the table. A round not dealt yet gives
    // the stake back; a dealt one is played out by the computer and booked as it ends, as the
    // computer that takes the seat plays it, so leaving a poor hand costs what it would.
    if (isHost() || isGuest()) {
        if (dealtWithMySeat()) {
            // The computer's play gives the net result for seat 1, using a fresh draw from the
            // shoe's generator, and that net is then booked like a finished round's.
            bookLeftRound(playedOutNet(*state_.round, 1, shoe_.rng.next()));
        } else {
            refundStake();
        }
    }
    // The leave callback may be empty, so it is tested before the call; it runs after the stake
    // has been settled.
    if (isGuest() && net_.port()->leave) net_.port()->leave();
}

void BlackjackSession::refreshComputerSeats()
{
    // A guest's seats come from the host, so working them out here would overwrite them.
    if (isGuest()) return;
    for (int s = 0; s < 3; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const int core = sessionToCore[i];
        bool bot = true;
        if (!watch_) {
            if (isHost()) {
                const auto& kinds = net_.table()->kinds;
                bot = static_cast<std::size_t>(core) >= kinds.size() || kinds[static_cast<std::size_t>(core)].isBot();
            } else {
                bot = core != 0;
            }
        }
        state_.seatIsBot[i] = bot;
        // Computer seats are marked ready with their standing bet, so a round waits for people
        // alone. A person's readiness and bet are left as they are, which keeps a stake already
        // placed.
        if (bot) {
            state_.ready[i] = true;
            state_.bets[i] = botBets_[i];
        }
    }
    notify();
}

// The makers hold the scheduler by reference and the services by pointer, so both must outlive
// them. A null services pointer selects the shared ones when a session is made.
CardSessionMakers blackjackSessionMakers(Scheduler& scheduler, BlackjackServices* services,
                                         std::optional<std::uint64_t> seed)
{
    // 21 only: the program asks the makers of Stay or Fold for the other game.
    const auto make = [&scheduler, services, seed](CardGameKind kind,
                                                   BlackjackSession::Options options) -> std::shared_ptr<CardSession> {
        if (kind != CardGameKind::blackjack) return nullptr;
        // Sessions from the same makers all start from this one seed, so with a seed given their
        // random draws repeat from table to table.
        options.seed = seed;
        return BlackjackSession::make(services ? *services : StandardBlackjackServices::shared(), scheduler,
                                      std::move(options));
    };
    CardSessionMakers makers;
    makers.host = [make](CardGameKind kind, CardTableSetup setup) {
        BlackjackSession::Options options;
        options.tableSetup = std::move(setup);
        return make(kind, std::move(options));
    };
    makers.guest = [make](CardGameKind kind, CardGuestPort port) {
        BlackjackSession::Options options;
        options.guestPort = std::move(port);
        return make(kind, std::move(options));
    };
    return makers;
}

} // namespace parlorix
