/*
 * Builds a Stay or Fold session in one of its roles and carries its state between the host and the
 * others at the table. On the host, publish() announces a change locally, then sends remote seats
 * their own snapshot(); their moves come back through applyRemoteAction() and count only while the
 * game waits for that seat. On a guest, applyHostState() overwrites the local state with the
 * host's snapshot and derives sounds, banner, countdown and progress from what changed. Sessions
 * come from make(), because wire() needs a shared_ptr that already owns the object.
 */
#include "stayfold/stay_fold_session.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "sound/sound_output.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parlorix {

namespace {

// A guest's placeholder seats can pay anything until the first snapshot arrives.
constexpr std::int64_t kUnlimitedBudget = (std::int64_t{1} << 61) - 1;

// Pairs a label's translatable text with its wire key. Both lookups below walk this table, so a
// label missing here cannot cross the wire: it becomes an empty entry in the snapshot.
constexpr std::array<std::pair<const char*, const char*>, 5> kSaid{
    {{trNoop("Stayed"), "stay"}, {trNoop("Fold"), "fold"}, {trNoop("Bold!"), "bold"}, {trNoop("ALL IN!"), "allin"}, {trNoop("Folded"), "folded"}}};

// Indexed by the value of Stage, and applyHostState() casts an index back to a Stage, so the order
// must match the enum exactly. The strings travel in snapshots, so host and guest must agree on
// them.
constexpr std::array<std::string_view, 5> kStageNames{"dealing", "waiting", "yourTurn", "handDone", "gameOver"};

SrgbColor tintColor(BannerInfo::Tint tint)
{
    switch (tint) {
    case BannerInfo::Tint::gold: return {1.0, 0.89, 0.48, 1};
    case BannerInfo::Tint::bad: return {0.94, 0.40, 0.36, 1};
    case BannerInfo::Tint::neon: return {0.35, 1.0, 0.78, 1};
    case BannerInfo::Tint::white: return {1, 1, 1, 1};
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // still warn when a new tint is not handled.
    return {1, 1, 1, 1};
}

void play(SoundCue cue, double delay = 0)
{
    soundOutput().play(cue, delay, 1);
}

} // namespace

const std::vector<std::string>& StayFoldSession::computerNames()
{
    // The constructor takes up to four names from the front of a shuffled copy, so the list must
    // never shrink below four.
    static const std::vector<std::string> names{"Pippa", "Juno", "Mochi", "Coco", "Bea",   "Kiki",
                                                "Nova",  "Tilly", "Remy", "Ziggy", "Mina", "Otto"};
    return names;
}

std::string_view StayFoldSession::rawValue(Stage stage)
{
    return kStageNames[static_cast<std::size_t>(stage)];
}

// Compares against the text in the current language, so a label stored under another language
// finds no key and yields nothing.
std::optional<std::string> StayFoldSession::saidKey(const std::optional<std::string>& label)
{
    if (!label) {
        return std::nullopt;
    }
    for (const auto& [text, key] : kSaid) {
        if (*label == tr(text)) {
            return std::string(key);
        }
    }
    return std::nullopt;
}

std::optional<std::string> StayFoldSession::saidLabel(const std::optional<std::string>& key)
{
    if (!key) {
        return std::nullopt;
    }
    for (const auto& [text, k] : kSaid) {
        if (*key == k) {
            return tr(text);
        }
    }
    return std::nullopt;
}

std::shared_ptr<StayFoldSession> StayFoldSession::make(Scheduler& scheduler, Options options, Services services)
{
    // Uses new because the constructor is private, out of reach for make_shared. wire() has to
    // wait for this line: inside the constructor weak_from_this() would still be empty and the
    // callbacks would never find the session.
    std::shared_ptr<StayFoldSession> session(new StayFoldSession(scheduler, std::move(options), services));
    session->wire();
    return session;
}

std::shared_ptr<StayFoldSession> StayFoldSession::make(Scheduler& scheduler, Options options)
{
    return make(scheduler, std::move(options), Services{});
}

StayFoldSession::StayFoldSession(Scheduler& scheduler, Options options, Services services)
    : scheduler_(scheduler),
      settings_(services.settings ? *services.settings : SettingsStore::shared()),
      progress_(services.progress ? *services.progress : ProgressStore::shared()),
      net_(scheduler, options.table, options.port)
{
    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        SystemGenerator system;
        // The added 1 keeps a drawn seed from being zero, and cannot overflow because the draw
        // stays below the maximum.
        seed = system.nextBelow(std::numeric_limits<std::uint64_t>::max()) + 1;
    }
    rng_ = SeededGenerator(seed);

    std::vector<std::string> names;
    if (options.table) {
        names = options.table->names;
    } else if (options.port) {
        // A guest knows nobody yet, so four unnamed seats stand in until applyHostState() brings
        // the real ones.
        names.assign(4, std::string());
    } else {
        std::vector<std::string> pool = computerNames();
        // Shuffled even when options.names is given, so both paths draw equally from rng_ and a
        // fixed seed deals the same cards with or without chosen names.
        rng_.shuffle(pool);
        if (options.names) {
            names = *options.names;
        } else if (options.watch) {
            names.assign(pool.begin(), pool.begin() + 4);
        } else {
            names = {settings_.displayName()};
            names.insert(names.end(), pool.begin(), pool.begin() + 3);
        }
    }
    game_ = StayFoldGame(names);
    if (options.port) {
        for (const auto& name : names) {
            SFSeat seat;
            seat.name = name;
            seat.budget = kUnlimitedBudget;
            hand_.seats.push_back(seat);
        }
    } else {
        // Needs game_ built first, since the deal reads its names, button and stars. It also uses
        // rng_ before the styles are shuffled; swapping the two would change what a given seed
        // produces.
        hand_ = StayFoldHand::deal(game_.names, game_.button, game_.stars, rng_);
    }
    said_.assign(names.size(), std::nullopt);
    styles_.assign(StayFoldBot::kStyles.begin(), StayFoldBot::kStyles.end());
    rng_.shuffle(styles_);
    if (options.watch) {
        countStats_ = false;
        watch_ = std::make_unique<WatchPlay>();
    } else {
        // Solo and hosted games count towards the statistics; a guest's session does not, nor does
        // a watched one.
        countStats_ = !options.port.has_value();
    }
    seatIsBot_.assign(names.size(), true);
}

void StayFoldSession::wire()
{
    // net_ belongs to the session and stores these callbacks. A shared_ptr captured here would
    // make the session own itself and never be destroyed.
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    net_.desk().perform = [weak](const SeatDesk::Request& request) {
        if (auto self = weak.lock(); self && request.requester.peer) {
            self->seatPlayer(request.seat, *request.requester.peer, request.requesterName);
        }
    };
    net_.onChange = [weak] {
        if (auto self = weak.lock(); self && self->tableChanged) {
            self->tableChanged();
        }
    };
}

StayFoldSession::~StayFoldSession()
{
    if (task_) {
        // Steps still queued hold their own share of the token, so the flag stays readable after
        // the session is gone.
        task_->cancelled = true;
    }
}

// ---- Queries ----

bool StayFoldSession::canAct() const
{
    return stage_ == Stage::yourTurn && !watch_ && !guestWatcher_;
}

bool StayFoldSession::localPlayerOut() const
{
    // A guest's stars are turned to its own view, so index 0 is the local player there too. An
    // empty list counts as not out.
    return !watch_ && !guestWatcher_ && !game_.stars.empty() && game_.stars[0] < 1;
}

std::int64_t StayFoldSession::shownHandNumber() const
{
    // A settled hand is already booked (its number counted) while its result is shown: it is
    // still that hand on screen until the next one is dealt.
    const bool running =
        (stage_ == Stage::dealing || stage_ == Stage::waiting || stage_ == Stage::yourTurn) && !hand_.result;
    // With two hands booked, the third shows as 2 + 1 = 3. Once it is booked, handNumber is 3 and
    // running is false, so the screen still says 3. The cap keeps the number within the game's
    // length.
    return std::min<std::int64_t>(game_.handNumber + (running ? 1 : 0), StayFoldGame::kHands);
}

CardSeatKind StayFoldSession::seatKind(std::int64_t seat) const
{
    // A host's table decides who sits where. Without one, seat 0 is the local player unless the
    // game is being watched, and the other seats count as bots.
    if (const auto& table = net_.table()) {
        if (seat >= 0 && seat < static_cast<std::int64_t>(table->kinds.size())) {
            return table->kinds[static_cast<std::size_t>(seat)];
        }
        return seat == 0 ? CardSeatKind::local() : CardSeatKind::bot();
    }
    return seat == 0 && !watching() ? CardSeatKind::local() : CardSeatKind::bot();
}

bool StayFoldSession::isWatching() const
{
    return watching();
}

std::vector<std::int64_t> StayFoldSession::standings() const
{
    std::vector<std::int64_t> order;
    for (std::size_t i = 0; i < game_.names.size(); ++i) {
        order.push_back(static_cast<std::int64_t>(i));
    }
    // Sorts seat numbers, not players, so the result can index the names and stars directly.
    // ranksBefore() must be a strict ordering, as std::sort requires.
    std::sort(order.begin(), order.end(), [this](auto a, auto b) { return game_.ranksBefore(a, b); });
    return order;
}

// ---- Publishing ----

std::optional<BannerInfo> StayFoldSession::bannerInfo(std::int64_t viewer, bool watchingView) const
{
    if (!note_) {
        return std::nullopt;
    }
    // A seat outside the list gives an empty name instead of reading past the end.
    const auto nameOf = [this](std::int64_t seat) {
        return seat >= 0 && seat < static_cast<std::int64_t>(game_.names.size())
                   ? game_.names[static_cast<std::size_t>(seat)]
                   : std::string();
    };
    switch (note_->kind) {
    case Note::Kind::allIn:
        if (!watchingView && note_->seat == viewer) {
            return BannerInfo{tr("You are ALL IN!"), "star.circle.fill", BannerInfo::Tint::gold};
        }
        return BannerInfo{trf("%@ is ALL IN!", {nameOf(note_->seat)}), "star.circle.fill", BannerInfo::Tint::gold};
    case Note::Kind::gameEnd: {
        // Watchers must be answered before the viewer is looked at: snapshot() passes them seat 0,
        // and they would otherwise be told how the host did.
        if (watchingView) {
            return BannerInfo{tr("Game over"), "flag.checkered", BannerInfo::Tint::gold};
        }
        const auto v = static_cast<std::size_t>(viewer);
        // Being out of stars is checked before leadership, so a player with none left is never
        // told they won. A negative viewer turns into a huge index here and fails the size check.
        if (v < game_.stars.size() && game_.stars[v] <= 0) {
            return BannerInfo{tr("You're out of stars"), "star.slash", BannerInfo::Tint::bad};
        }
        const auto leaders = game_.leaders();
        // Looks the viewer up in the whole list, so when several seats share the lead each of them
        // sees the winning banner.
        if (std::find(leaders.begin(), leaders.end(), viewer) != leaders.end()) {
            return BannerInfo{tr("You won the game!"), "trophy.fill", BannerInfo::Tint::gold};
        }
        return BannerInfo{tr("Game over"), "flag.checkered", BannerInfo::Tint::gold};
    }
    case Note::Kind::result: {
        const auto& r = note_->result;
        const auto v = static_cast<std::size_t>(viewer);
        const std::int64_t delta = v < r.deltas.size() ? r.deltas[v] : 0;
        if (!watchingView && delta > 0) {
            return BannerInfo{trf("You win +%lld★", {static_cast<long long>(delta)}), "star.fill", BannerInfo::Tint::neon};
        }
        if (!watchingView && delta < 0) {
            // The minus sign comes from the number itself: a delta of -3 reads "-3★ this hand". A
            // delta of zero falls through to the neutral text naming the winners.
            return BannerInfo{trf("%lld★ this hand", {static_cast<long long>(delta)}), "star.slash", BannerInfo::Tint::bad};
        }
        std::string winners;
        for (const auto w : r.winners) {
            // Puts the separator before each name but the first, giving for example "Juno & Bea"
            // for two winners.
            winners += (winners.empty() ? "" : " & ") + nameOf(w);
        }
        if (r.walkover) {
            return BannerInfo{trf("%@ takes it, everyone else folded", {winners}), "star.fill", BannerInfo::Tint::gold};
        }
        return BannerInfo{trf("%@ wins", {winners}), "star.fill", BannerInfo::Tint::gold};
    }
    }
    return std::nullopt;
}

StayFoldSnapshot StayFoldSession::snapshot(std::optional<std::int64_t> viewer) const
{
    const auto n = static_cast<std::int64_t>(game_.names.size());
    const bool watchers = !viewer.has_value();
    const std::int64_t offset = viewer.value_or(0);
    // True when the game is held up by this viewer's move. It decides both the stage they see and
    // whether they get a countdown.
    const bool awaited = viewer && pendingRemote_ && pendingRemote_->seat == *viewer;

    StayFoldSnapshot s;
    Stage stage = stage_;
    if (watchers) {
        // In stage_, yourTurn means the host's own seat 0. Watchers and remote players must
        // therefore see it as waiting, while the awaited remote seat sees waiting as yourTurn. The
        // branches are exclusive, so a stage just raised to yourTurn is not lowered again.
        if (stage == Stage::yourTurn) stage = Stage::waiting;
    } else if (stage == Stage::waiting && awaited) {
        stage = Stage::yourTurn;
    } else if (stage == Stage::yourTurn) {
        stage = Stage::waiting;
    }
    s.stage = std::string(rawValue(stage));
    s.game = viewOf(game_, offset, watchers);
    s.hand = viewOf(hand_, offset, watchers);
    std::vector<std::optional<std::string>> keys;
    for (const auto& label : said_) {
        // Sends keys in place of the host's translated labels, so a guest can show them in its own
        // language.
        keys.push_back(saidKey(label));
    }
    // Seat lists are turned by the viewer's seat. For viewer 2 of four, host seats 2, 3, 0, 1
    // arrive as 0, 1, 2, 3, which lets guest code treat index 0 as its own.
    s.said = rotatedValues(keys, offset);
    if (lastDeltas_) {
        s.lastDeltas = rotatedValues(*lastDeltas_, offset);
    }
    s.thinking = rotatedSeat(thinking_, offset, n);
    s.allInSeat = rotatedSeat(allInSeat_, offset, n);
    s.banner = bannerInfo(offset, watchers);
    s.bannerID = bannerSerial_;
    s.allInBurst = allInBurst_;
    s.gameSerial = gameSerial_;
    s.reactions.assign(static_cast<std::size_t>(n), std::nullopt);
    for (const auto& [seat, reaction] : reactions_) {
        const auto at = *rotatedSeat(seat, offset, n);
        // 1 stands for pleased and 0 for surprised; applyHostState() reads them back the same way.
        // Seats without a reaction stay empty.
        s.reactions[static_cast<std::size_t>(at)] = reaction == Reaction::pleased ? 1 : 0;
    }
    std::vector<bool> bots;
    const auto& table = net_.table();
    for (std::int64_t j = 0; j < n; ++j) {
        if (table && j < static_cast<std::int64_t>(table->kinds.size())) {
            bots.push_back(table->kinds[static_cast<std::size_t>(j)].isBot());
        } else {
            bots.push_back(j != 0);
        }
    }
    s.bots = rotatedValues(bots, offset);
    if (awaited && remoteDeadline_) {
        const double left = toSeconds(*remoteDeadline_ - scheduler_.now());
        // Rounds up so the last partial second still shows: 12.3 seconds left is sent as 13. A
        // deadline already passed is sent as 0, never as a negative number.
        const auto whole = static_cast<std::int64_t>(std::ceil(left));
        s.turnSeconds = whole < 1 ? 0 : whole;
    }
    if (watchers) {
        s.watching = true;
    }
    return s;
}

void StayFoldSession::publish()
{
    // Comes before the role check, so solo and guest sessions announce their changes here too.
    notify();
    if (net_.isGuest() || !net_.isHost()) {
        return;
    }
    const auto& table = *net_.table();
    for (const auto seat : net_.remoteSeats()) {
        // Each seat is encoded separately because its snapshot is turned to that player and
        // carries their own stage and countdown. Watchers share one view, so theirs is encoded
        // once below.
        const auto& kind = table.kinds[static_cast<std::size_t>(seat)];
        if (kind.isRemote() && table.send) {
            table.send(kind.peer, encodeStayFoldSnapshot(snapshot(seat)));
        }
    }
    if (!net_.watchers().empty() && table.send) {
        const Bytes shared = encodeStayFoldSnapshot(snapshot(std::nullopt));
        // Takes a copy, so the loop keeps a stable list even if a send leads to a watcher being
        // removed.
        const auto watchers = net_.watchers();
        for (const auto& peer : watchers) {
            table.send(peer, shared);
        }
    }
}

// ---- Friends' table: host ----

void StayFoldSession::start()
{
    // An existing token means the loop was already started; a second one would play the same game
    // twice. Guests run no loop, as the host's snapshots drive them.
    if (net_.isGuest() || task_) {
        return;
    }
    task_ = std::make_shared<LoopToken>();
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    Token t = task_;
    // The first step goes through the scheduler rather than running inside the caller. If the
    // token is cancelled before it fires, nothing starts.
    scheduler_.schedule(Duration::zero(), [weak, t] {
        if (auto self = weak.lock(); self && !t->cancelled) {
            self->run(t);
        }
    });
}

void StayFoldSession::stop()
{
    haltPlay();
    guestClock_.cancel();
    net_.stop();
    // Still asks net_ for its role and port after net_.stop(), so stopping must leave both
    // readable.
    if (net_.isGuest() && net_.port()->leave) {
        net_.port()->leave();
    }
}

void StayFoldSession::applyRemoteAction(const std::string& peer, const Bytes& data)
{
    if (net_.isGuest() || !net_.isHost()) {
        return;
    }
    const auto seat = net_.seatOfPeer(peer);
    if (!seat) {
        return;
    }
    const auto action = decodeStayFoldAction(data);
    if (!action) {
        return;
    }
    const auto& table = net_.table();
    if (!table || *seat >= static_cast<std::int64_t>(table->kinds.size()) ||
        !table->kinds[static_cast<std::size_t>(*seat)].isPeer(peer)) {
        return;
    }
    // A move is used only if the game is waiting for this very seat. One that comes too early, or
    // after the wait was resolved, is dropped without a reply.
    if (pendingRemote_ && pendingRemote_->seat == *seat) {
        resolveRemote(action->choose);
    }
}

void StayFoldSession::remotePlayerLeft(const std::string& peer)
{
    if (net_.isGuest()) {
        return;
    }
    const auto seat = net_.peerLeft(peer);
    if (seat && pendingRemote_ && pendingRemote_->seat == *seat) {
        // The game would otherwise keep waiting for someone who has gone, so a computer choice
        // answers the open turn.
        resolveRemote(botChoice(*seat));
    }
    publish();
}

bool StayFoldSession::seatNewcomer(const std::string& peer, const std::string& name)
{
    if (net_.isGuest() || net_.seatOfPeer(peer)) {
        return false;
    }
    const auto free = net_.freeBotSeats();
    if (free.empty()) {
        return false;
    }
    seatPlayer(free.front(), peer, name);
    // seatPlayer() can decline without saying so, so success is read back from net_. An empty seat
    // compares unequal and gives false.
    return net_.seatOfPeer(peer) == free.front();
}

bool StayFoldSession::reclaimSeat(const std::string& peer, const std::string& name)
{
    if (net_.isGuest() || net_.seatOfPeer(peer)) {
        return false;
    }
    // The name is the only link to the old seat: the returning peer may have a different id, but
    // must give the name the seat was held under.
    const auto held = net_.vacatedSeat(name);
    if (!held) {
        return false;
    }
    seatPlayer(*held, peer, name);
    return net_.seatOfPeer(peer) == held;
}

void StayFoldSession::addWatcher(const std::string& peer, const std::string&)
{
    net_.addWatcher(peer);
    // Publishing at once gives the new watcher a picture without waiting for the next move.
    publish();
}

void StayFoldSession::seatPlayer(std::int64_t seat, const std::string& peer, const std::string& name)
{
    const auto n = static_cast<std::int64_t>(game_.names.size());
    // Seat 0 belongs to the host and can never be handed out.
    if (!net_.isHost() || seat <= 0 || seat >= n) {
        return;
    }
    std::vector<std::string> others;
    for (std::int64_t i = 0; i < n; ++i) {
        // Leaves out the seat being filled, so the name of whoever sat there before does not clash
        // with the newcomer's.
        if (i != seat) {
            others.push_back(game_.names[static_cast<std::size_t>(i)]);
        }
    }
    const std::string unique = uniqueSeatName(name, others);
    net_.seatPeer(seat, peer);
    // The name changes only once net_ confirms the seat, so a refused peer leaves the game's names
    // untouched.
    if (net_.seatOfPeer(peer) == seat) {
        game_.names[static_cast<std::size_t>(seat)] = unique;
        net_.setSeatName(unique, seat);
        publish();
    }
}

// ---- Friends' table: guest ----

void StayFoldSession::applyHostState(const Bytes& data)
{
    if (!net_.isGuest()) {
        return;
    }
    const auto decoded = decodeStayFoldSnapshot(data);
    if (!decoded) {
        return;
    }
    const StayFoldSnapshot& s = *decoded;
    // These four must be read before the snapshot overwrites them; the cues further down play on
    // the difference between old and new.
    const Stage before = stage_;
    const auto boardBefore = hand_.board.size();
    const auto saidBefore = said_;
    const auto burstBefore = allInBurst_;

    guestWatcher_ = s.watching.value_or(false);
    game_.names = s.game.names;
    game_.stars = s.game.stars;
    game_.handNumber = s.game.handNumber;
    game_.button = s.game.button;
    game_.peeksLeft = s.game.peeksLeft;
    game_.wins = s.game.wins;
    game_.outAfter = s.game.outAfter;
    hand_.seats = s.hand.seats;
    hand_.board = s.hand.board;
    hand_.street = s.hand.street;
    hand_.result = s.hand.result;
    hand_.streetLevel = s.hand.streetLevel;
    hand_.button = s.hand.button;
    // The snapshot supplies no deck, so the one held here is emptied instead of keeping cards
    // unrelated to the host's hand.
    hand_.deck = Deck{};
    hand_.turn = s.hand.turn;
    // Stays in force when the stage name is not recognised, so an unknown stage never lets the
    // guest act.
    stage_ = Stage::waiting;
    for (std::size_t i = 0; i < kStageNames.size(); ++i) {
        if (kStageNames[i] == s.stage) {
            stage_ = static_cast<Stage>(i);
        }
    }
    said_.clear();
    for (const auto& key : s.said) {
        said_.push_back(saidLabel(key));
    }
    lastDeltas_ = s.lastDeltas;
    thinking_ = s.thinking;
    allInSeat_ = s.allInSeat;
    allInBurst_ = s.allInBurst;
    seatIsBot_ = s.bots;
    reactions_.clear();
    for (std::size_t i = 0; i < s.reactions.size(); ++i) {
        if (s.reactions[i]) {
            reactions_[static_cast<std::int64_t>(i)] = *s.reactions[i] != 0 ? Reaction::pleased : Reaction::surprised;
        }
    }
    // A new serial means a new game, so the card peeked at in the previous one is forgotten. The
    // field starts at -1, which makes the first snapshot count as new.
    if (s.gameSerial != lastSerial_) {
        lastSerial_ = s.gameSerial;
        peeked_.reset();
    }
    if (s.banner) {
        // The same banner arrives with every snapshot while the host's note stands. Comparing ids
        // shows it once; otherwise each snapshot would restart its timer or bring back a banner
        // that had already faded.
        if (s.bannerID != lastBannerID_) {
            lastBannerID_ = s.bannerID;
            showBanner(*s.banner);
        }
    } else {
        banner_.reset();
    }
    const bool mine = !watch_ && !guestWatcher_;
    if (stage_ == Stage::yourTurn && mine) {
        // Recomputed for each snapshot during the turn, while the sound plays only on entering it.
        updateHint();
        if (before != Stage::yourTurn) {
            play(SoundCue::turn);
        }
    } else {
        hint_.reset();
    }
    runGuestClock(s.turnSeconds);
    if (hand_.board.size() > boardBefore) {
        // Going from no cards to three plays the deal sound; growing to four or five plays a flip.
        play(hand_.board.size() == 3 ? SoundCue::deal : SoundCue::flip);
    }
    if (stage_ == Stage::dealing && before != Stage::dealing && hand_.board.empty()) {
        play(SoundCue::shuffle);
    }
    for (std::size_t i = 0; i < said_.size() && i < saidBefore.size(); ++i) {
        // Only a label that changed to something makes a sound, so repeated snapshots stay quiet.
        // "ALL IN!" has no sound here because the burst counter below handles it.
        if (said_[i] == saidBefore[i] || !said_[i]) {
            continue;
        }
        if (*said_[i] == tr("Stayed")) play(SoundCue::check);
        else if (*said_[i] == tr("Fold")) play(SoundCue::fold);
        else if (*said_[i] == tr("Bold!")) play(SoundCue::chips);
    }
    // A counter rather than a flag, so a second all-in soon after the first is still noticed.
    if (allInBurst_ != burstBefore) {
        play(SoundCue::allIn);
        if (settings_.hapticsOn()) {
            soundOutput().haptic(2);
        }
        playReactionCues();
    }
    const bool ended = stage_ == Stage::handDone || stage_ == Stage::gameOver;
    const bool endedBefore = before == Stage::handDone || before == Stage::gameOver;
    // Plays once, on the step into an ended stage; moving from handDone to gameOver stays silent.
    // The front entry is this guest's own result, and the empty check protects front().
    if (lastDeltas_ && !lastDeltas_->empty() && !endedBefore && ended && mine) {
        const auto d = lastDeltas_->front();
        play(d > 0 ? SoundCue::win : d == 0 ? SoundCue::chipsPush : SoundCue::lose);
    }
    // Snapshots can repeat during gameOver. With countedSerial_ at 2, the first one for serial 3
    // books the game and raises it to 3, and later ones fail the comparison.
    if (stage_ == Stage::gameOver && mine && s.gameSerial > countedSerial_) {
        countedSerial_ = s.gameSerial;
        const auto leaders = game_.leaders();
        const bool won = std::find(leaders.begin(), leaders.end(), 0) != leaders.end() && !localPlayerOut();
        recordProgress(won);
    }
    notify();
}

void StayFoldSession::runGuestClock(std::optional<std::int64_t> secondsLeft)
{
    // Every snapshot restarts the countdown from the host's figure, so the local ticks cannot
    // drift far. Zero seconds is shown but starts no tick.
    guestClock_.cancel();
    if (secondsLeft && stage_ == Stage::yourTurn) {
        turnSecondsLeft_ = *secondsLeft;
        if (*secondsLeft >= 1) {
            guestTick(*secondsLeft);
        }
    } else {
        turnSecondsLeft_.reset();
    }
}

// Each tick schedules the next: from 3 it shows 2, 1, 0 and then stops. Reaching zero only updates
// the display; no move is made here.
void StayFoldSession::guestTick(std::int64_t left)
{
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    guestClock_ = startTask(scheduler_, seconds(1), [weak, left] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        self->turnSecondsLeft_ = left - 1;
        self->notify();
        if (left - 1 > 0) {
            self->guestTick(left - 1);
        }
    });
}

void StayFoldSession::recordProgress(bool won)
{
    // Refreshed before anything is advanced, so the progress lands on the refreshed missions, and
    // saved last so that one write covers all of it.
    progress_.refreshMissions();
    progress_.addXP(won ? 24 : 8);
    progress_.advanceMissions(MissionKind::playHands, 1);
    if (won) {
        progress_.advanceMissions(MissionKind::winHands, 1);
    }
    progress_.save();
}

void StayFoldSession::showBanner(const BannerInfo& info)
{
    // Callers need not notify for the banner to vanish: the timer clears it after 2.2 seconds and
    // announces that itself. Showing it is left for the caller to announce.
    banner_ = GameBanner(info.text, info.icon, tintColor(info.tint));
    std::weak_ptr<StayFoldSession> weak = weak_from_this();
    bannerTask_ = startTask(scheduler_, seconds(2.2), [weak] {
        if (auto self = weak.lock()) {
            self->banner_.reset();
            self->notify();
        }
    });
}

CardSessionMakers stayFoldSessionMakers(Scheduler& scheduler, StayFoldSession::Services services,
                                        std::optional<std::uint64_t> seed)
{
    // Stay or Fold only: the program asks the makers of 21 for the other game.
    const auto make = [&scheduler, services, seed](CardGameKind kind, StayFoldSession::Options options)
        -> std::shared_ptr<CardSession> {
        if (kind != CardGameKind::stayFold) {
            return nullptr;
        }
        options.seed = seed;
        return StayFoldSession::make(scheduler, std::move(options), services);
    };
    CardSessionMakers makers;
    makers.host = [make](CardGameKind kind, CardTableSetup setup) {
        StayFoldSession::Options options;
        // Filling in table makes the session a host, while the guest maker below fills in port
        // instead. The constructor tells the roles apart by which one is set.
        options.table = std::move(setup);
        return make(kind, std::move(options));
    };
    makers.guest = [make](CardGameKind kind, CardGuestPort port) {
        StayFoldSession::Options options;
        options.port = std::move(port);
        return make(kind, std::move(options));
    };
    return makers;
}

} // namespace parlorix
