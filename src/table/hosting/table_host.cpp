/*
 * Runs the lobby of a hosted table until a game session takes over, and shuts the table down when
 * the host closes it. Link messages and disconnects change the guest list, and the results go out
 * through notify() to the screen, advertise() to the link and broadcastLobby() to the guests.
 * session_ marks the phase: once start() or resume() passes a session to installSession(),
 * advertise(), broadcastLobby() and guestLeft() do nothing. closed_ is final and blocks a later
 * start or resume. An automatic start needs both applyWaitMinutes(), which sets the deadline, and
 * startTicker(), which checks it about once a second.
 */
#include "table/hosting/table_host.hpp"

#include "core/app_lifecycle.hpp"
#include "core/localizer.hpp"
#include "core/name_form.hpp"
#include "core/seeded_generator.hpp"
#include "core/text_cut.hpp"
#include "profile/settings_store.hpp"
#include "table/bot_pick.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace parlorix {

// The prefix constant ends with an opening quote, so the closing quote and full stop are added
// here.
std::string TableHost::noEmptySeatReason(const std::string& name)
{
    return std::string(kNoEmptySeatPrefix) + name + "\".";
}

std::string TableHost::nameTakenReason(const std::string& name)
{
    return std::string(kNameTakenPrefix) + name + kNameTakenSuffix;
}

std::shared_ptr<TableHost> TableHost::create(Scheduler& scheduler, std::shared_ptr<HostLink> link,
                                             const std::string& hostName, std::optional<std::string> tableName,
                                             Options options)
{
    // Plain new is used because the constructor is private and std::make_shared could not reach
    // it.
    std::shared_ptr<TableHost> host(
        new TableHost(scheduler, std::move(link), hostName, std::move(tableName), std::move(options)));
    // Must wait until the shared_ptr owns the host: weak_from_this() yields an empty pointer
    // inside the constructor, and the callbacks would then never find the host.
    host->installLobbyCallbacks();
    std::weak_ptr<TableHost> weak = host;
    // The namespace is spelled out because the member function of the same name would hide the
    // free one here. The weak capture keeps the subscription from holding the host alive.
    host->activeConnection_ = parlorix::appBecameActive().connect([weak] {
        if (auto self = weak.lock()) {
            self->appBecameActive();
        }
    });
    return host;
}

std::shared_ptr<TableHost> TableHost::create(Scheduler& scheduler, std::shared_ptr<HostLink> link,
                                             const std::string& hostName, std::optional<std::string> tableName)
{
    return create(scheduler, std::move(link), hostName, std::move(tableName), Options{});
}

TableHost::TableHost(Scheduler& scheduler, std::shared_ptr<HostLink> link, const std::string& hostName,
                     std::optional<std::string> tableName, Options options)
    : scheduler_(scheduler), options_(std::move(options)), link_(std::move(link))
{
    // The name is cut first, since the default table name below is built from the shortened
    // hostName_.
    hostName_ = cutToCharacters(hostName, kNameLimit);
    tableNameCustom_ = tableName.has_value();
    tableName_ = tableName ? *tableName : trf("%@'s table", {hostName_});
}

// The link and the session are shared and can outlive the host; close(), for one, leaves a
// scheduled task holding the link. Their callbacks are cleared so that neither goes on calling
// handlers set up for this host.
TableHost::~TableHost()
{
    if (link_) {
        link_->onMessage = nullptr;
        link_->onPeerDisconnected = nullptr;
        link_->returnsToHeldSeat = nullptr;
    }
    if (session_) {
        session_->onState = nullptr;
        session_->onMessage = nullptr;
        session_->onVacatedChange = nullptr;
    }
}

void TableHost::installLobbyCallbacks()
{
    // installSession() later replaces only the message handler. The disconnect handler stays for
    // the running game, which is why peerDisconnected() has to deal with both phases.
    routeLinkTo(*link_, weak_from_this(), &TableHost::handleLobbyMessage, &TableHost::peerDisconnected);
    std::weak_ptr<TableHost> weak = weak_from_this();
    link_->returnsToHeldSeat = [weak](const std::string& peer, const NetMessage& greeting) {
        const auto self = weak.lock();
        const auto* hello = greeting.as<NetMessage::Hello>();
        // The order of the tests matters: heldSeatGreeted() dereferences session_, so a missing
        // session must end the expression first. Before the start, or for a message that is not a
        // greeting, the answer is false.
        return self && self->session_ && hello &&
               (self->passes_.wantsChallenge(*hello) || self->heldSeatGreeted(peer, *hello).has_value());
    };
}

void TableHost::setWarning(std::string text)
{
    warning_ = std::move(text);
    notify();
}

void TableHost::appBecameActive()
{
    std::weak_ptr<TableHost> weak = weak_from_this();
    // The refresh runs as its own scheduler task instead of inside the signal's call, and the weak
    // pointer skips it if the host is gone by then.
    scheduler_.schedule(Duration::zero(), [weak] {
        if (auto self = weak.lock()) {
            self->link_->refresh();
        }
    });
}

// ---- Setup ----

void TableHost::changeStep()
{
    notify();
    advertise();
    broadcastLobby();
}

void TableHost::setTableName(std::string name)
{
    tableName_ = std::move(name);
    // renameHost() raises this flag while it writes the default name, so only other callers mark
    // the name as custom.
    if (!updatingTableName_) {
        tableNameCustom_ = true;
    }
    changeStep();
}

void TableHost::setTournament(bool value)
{
    tournament_ = value;
    changeStep();
}

void TableHost::setStructure(TournamentStructure value)
{
    structure_ = value;
    changeStep();
}

void TableHost::setVariant(PokerVariant value)
{
    variant_ = value;
    changeStep();
}

// Stores the name exactly as given. Trimming, cutting and updating the default table name happen
// in renameHost().
void TableHost::setHostName(std::string name)
{
    hostName_ = std::move(name);
    notify();
}

void TableHost::setSeatCount(std::int64_t count)
{
    seatCount_ = count;
    notify();
}

void TableHost::setBotCount(std::int64_t count)
{
    botCount_ = count;
    notify();
}

void TableHost::setWaitMinutes(std::int64_t minutes)
{
    waitMinutes_ = minutes;
    notify();
}

void TableHost::setOnline(bool online)
{
    isOnline_ = online;
    notify();
}

// Trims before cutting, so leading spaces do not use up the limit; a name of spaces alone becomes
// "Player". A table name that was never customised follows the new host name.
void TableHost::renameHost(const std::string& name)
{
    std::string cut = cutToCharacters(trimWhitespace(name), kNameLimit);
    hostName_ = cut.empty() ? "Player" : cut;
    notify();
    if (!tableNameCustom_) {
        updatingTableName_ = true;
        setTableName(trf("%@'s table", {hostName_}));
        updatingTableName_ = false;
    }
    // Needed for a custom table name, where setTableName() was not called and nothing has gone out
    // yet.
    advertise();
    broadcastLobby();
}

// Rounds to the nearest second and never goes below zero: 59.6 seconds left gives 60, 0.4 gives 0.
// Without a deadline there is no value, which is different from zero.
std::optional<std::int64_t> TableHost::roundedSecondsLeft() const
{
    if (!deadline_) {
        return std::nullopt;
    }
    const double s = std::chrono::duration<double>(*deadline_ - scheduler_.now()).count();
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::round(s)));
}

// The deadline counts from the moment of this call, so applying 5 minutes again restarts the full
// 300 seconds. A value below 1 removes the deadline, and the table then waits for an explicit
// start.
void TableHost::applyWaitMinutes()
{
    if (waitMinutes_ < 1) {
        deadline_.reset();
    } else {
        deadline_ = scheduler_.now() + seconds(static_cast<double>(waitMinutes_) * 60);
    }
    secondsLeft_ = roundedSecondsLeft();
    notify();
    broadcastLobby();
}

void TableHost::addBot()
{
    // Counts everybody, not only computer players: with 6 seats, the host, one guest and 4 bots
    // make 6, so a fifth bot is not added.
    if (seatedCount() >= seatCount_) {
        return;
    }
    ++botCount_;
    notify();
    advertise();
    broadcastLobby();
}

std::int64_t TableHost::seatedCount() const
{
    // The leading 1 is the host, who is not in guests_.
    return 1 + static_cast<std::int64_t>(guests_.size()) + botCount_;
}

GameMode TableHost::mode() const
{
    // Uses the number of seats chosen in the lobby; start() builds its own mode from the number of
    // players who really sit down.
    return tournament_ ? GameMode::sitAndGo(seatCount_, structure_, variant_) : GameMode::cash(seatCount_, variant_);
}

LobbyInfo TableHost::lobbyInfo() const
{
    LobbyInfo info{tableName_, hostName_, mode(), seatCount_, {}, secondsLeft_};
    info.players.push_back(LobbyPlayer{0, hostName_, false, true});
    // A guest's number is its list position plus one, so it shifts down when an earlier guest
    // leaves. Bots count from 100, well clear of the guests, whom the greeting handler limits to
    // kMaxGuests.
    for (std::size_t i = 0; i < guests_.size(); ++i) {
        info.players.push_back(LobbyPlayer{static_cast<std::int64_t>(i) + 1, guests_[i].name, false, false});
    }
    for (std::int64_t b = 0; b < botCount_; ++b) {
        info.players.push_back(LobbyPlayer{100 + b, "Bot", true, false});
    }
    return info;
}

void TableHost::advertise()
{
    if (session_ || closed_) {
        return;
    }
    HostLink::DiscoveryInfo info{{"table", tableName_},
                                 {"host", hostName_},
                                 {"mode", tournament_ ? "sng" : "cash"},
                                 {"struct", std::string(rawValue(structure_))},
                                 {"variant", std::string(rawValue(variant_))},
                                 {"seats", std::to_string(seatCount_)},
                                 {"joined", std::to_string(seatedCount())}};
    // Callers may advertise after any change, because an unchanged record stops here. start() and
    // resume() clear lastInfo_ when they close the link to newcomers, so the next record is sent
    // even if it is equal.
    if (info == lastInfo_) {
        return;
    }
    lastInfo_ = info;
    link_->setOpen(true, info);
}

void TableHost::broadcastLobby()
{
    if (session_) {
        return;
    }
    const NetMessage message{NetMessage::Lobby{lobbyInfo()}};
    for (const auto& g : guests_) {
        link_->send(message, g.id);
    }
}

void TableHost::startTicker()
{
    // Cancelling first keeps a second call from running two chains of ticks side by side.
    ticker_.cancel();
    tickCount_ = 0;
    std::weak_ptr<TableHost> weak = weak_from_this();
    ticker_ = scheduler_.schedule(seconds(1), [weak] {
        if (auto self = weak.lock()) {
            self->tick();
        }
    });
}

// Each tick schedules the next one, so the chain ends by itself once a tick returns early to start
// the game.
void TableHost::tick()
{
    secondsLeft_ = roundedSecondsLeft();
    notify();
    // secondsLeft_ has a value whenever deadline_ does, since both are updated together. Because
    // of the rounding, the game can start just under half a second before the deadline.
    if (deadline_ && *secondsLeft_ < 1) {
        start(true);
        return;
    }
    // tickCount_ starts at 0, so the lobby goes out on the 5th tick (4 + 1), the 10th and so on.
    // This refreshes the countdown guests see even when nothing else changes.
    if ((tickCount_ + 1) % kLobbyResendTicks == 0 && !session_) {
        broadcastLobby();
    }
    ++tickCount_;
    std::weak_ptr<TableHost> weak = weak_from_this();
    ticker_ = scheduler_.schedule(seconds(1), [weak] {
        if (auto self = weak.lock()) {
            self->tick();
        }
    });
}

std::string TableHost::uniqueSeatName(const std::string& name) const
{
    std::string base = cleanName(name, kNameLimit);
    if (base.empty()) {
        base = "Player";
    }
    // Look-alikes count as taken: a guest named like the host or another guest would pass
    // for that person.
    std::vector<std::string> forms{nameForm(hostName_)};
    for (const auto& g : guests_) {
        forms.push_back(nameForm(g.name));
    }
    const auto taken = [&](const std::string& n) { return std::find(forms.begin(), forms.end(), nameForm(n)) != forms.end(); };
    std::string candidate = base;
    // Numbering starts at 2: with a host "Ann" and a guest "Ann 2", another "Ann" becomes "Ann 3".
    // The number is added after the cut, so a 20-character name grows to 22.
    for (std::int64_t k = 2; taken(candidate); ++k) {
        candidate = base + " " + std::to_string(k);
    }
    return candidate;
}

void TableHost::refuse(const std::string& peer, const std::string& reason)
{
    link_->send(NetMessage{NetMessage::Rejected{reason}}, peer);
}

bool TableHost::nameConnectedElsewhere(const std::string& name, const std::string& peer) const
{
    // Only the people playing now count: the lobby's guest list is not kept once the game
    // runs, and a player who dropped sits in a held computer seat, so neither names anybody
    // who is here.
    if (!session_) {
        return false;
    }
    return std::any_of(session_->players.begin(), session_->players.end(), [&](const TablePlayer& p) {
        // The asking peer's own seat is left out, so it cannot clash with itself.
        return p.kind.isRemote() && p.kind.peer != peer && p.name == name;
    });
}

void TableHost::handleLobbyMessage(const std::string& peer, const NetMessage& message)
{
    if (const auto* v = message.as<NetMessage::Version>()) {
        // A peer has to report its version before it greets, because the greeting below is checked
        // against this record.
        peerVersions_.record(peer, v->version);
    } else if (const auto* hello = message.as<NetMessage::Hello>()) {
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, TableReasons::versionsDiffer);
            return;
        }
        if (session_) {
            refuse(peer, TableReasons::started);
            return;
        }
        // A repeated greeting from a listed guest is ignored, otherwise it would take a second
        // seat.
        if (std::any_of(guests_.begin(), guests_.end(), [&](const Guest& g) { return g.id == peer; })) {
            return;
        }
        // A second friend with a name already in the lobby is numbered ("Player 2"), as the
        // host is numbered against: nobody is refused for a name before the start.
        if (static_cast<std::int64_t>(guests_.size()) >= kMaxGuests) {
            refuse(peer, TableReasons::full);
            return;
        }
        if (seatedCount() >= seatCount_) {
            // A computer player gives way to a person: with 6 seats, a host and 5 bots, the
            // newcomer brings the bots down to 4 and the table stays at 6. Only a table full of
            // people refuses.
            if (botCount_ <= 0) {
                refuse(peer, TableReasons::full);
                return;
            }
            --botCount_;
        }
        guests_.push_back(Guest{peer, uniqueSeatName(hello->name)});
        notify();
        advertise();
        broadcastLobby();
    } else if (message.as<NetMessage::Spectate>()) {
        refuse(peer, peerVersions_.runsCurrentVersion(peer) ? TableReasons::notStarted : TableReasons::versionsDiffer);
    } else if (message.as<NetMessage::Leave>()) {
        guestLeft(peer);
    }
}

void TableHost::guestLeft(const std::string& peer)
{
    if (session_) {
        return;
    }
    const auto before = guests_.size();
    std::erase_if(guests_, [&](const Guest& g) { return g.id == peer; });
    // An unknown peer changes nothing, so no updates are sent for it.
    if (guests_.size() == before) {
        return;
    }
    notify();
    advertise();
    broadcastLobby();
}

void TableHost::peerDisconnected(const std::string& peer)
{
    peerVersions_.forget(peer);
    if (session_) {
        // The seat is given up first, because seatLeft() still looks up the peer's pass and
        // address; forgetting them comes after.
        seatLeft(peer);
        passes_.forget(peer);
        holds_.forget(peer);
    } else {
        guestLeft(peer);
    }
}

void TableHost::removeGuest(const std::string& peer)
{
    // The removed peer is kept out by what the host saw: the link refuses its connection and
    // address, and any secret it was handed opens nothing. Never by the device name it gave,
    // which the next peer may give as well.
    passes_.revoke(peer);
    link_->send(NetMessage{NetMessage::HostClosed{TableReasons::removed}}, peer);
    std::erase_if(guests_, [&](const Guest& g) { return g.id == peer; });
    notify();
    advertise();
    broadcastLobby();
}

// ---- Start, resume, close ----

void TableHost::start(bool fillWithBots)
{
    if (session_ || closed_) {
        return;
    }
    // The countdown stops and the link closes to newcomers before the guest list is turned into
    // players; installSession() advertises the running table afterwards.
    ticker_.cancel();
    link_->setOpen(false, {});
    lastInfo_.clear();

    const auto guestCount = static_cast<std::int64_t>(guests_.size());
    // Filling ignores the chosen bot count: 6 seats with 2 guests give 6 - 3 = 3 bots. Without
    // filling, empty seats are dropped and the table is only as large as its players.
    std::int64_t bots = fillWithBots ? std::max<std::int64_t>(0, seatCount_ - (guestCount + 1)) : botCount_;
    // A host alone still gets one opponent, so there are at least two players.
    if (guestCount == 0 && bots == 0) {
        bots = 1;
    }
    const std::int64_t n = guestCount + bots + 1;
    const GameMode gameMode = tournament_ ? GameMode::sitAndGo(n, structure_, variant_) : GameMode::cash(n, variant_);
    const std::int64_t stack = tournament_ ? startingStack(structure_) : 1000;

    std::vector<TablePlayer> players;
    players.push_back(TablePlayer{hostName_, TableSeatKind::local(), stack, std::nullopt});
    std::vector<std::string> names{hostName_};
    for (const auto& g : guests_) {
        players.push_back(TablePlayer{g.name, TableSeatKind::remote(g.id), stack, std::nullopt});
        names.push_back(g.name);
    }
    // Two 32-bit draws are joined into one 64-bit seed when none was given.
    const std::uint64_t seed = options_.seed ? *options_.seed : (std::uint64_t{std::random_device{}()} << 32 | std::random_device{}());
    SeededGenerator generator(seed);
    // One generator supplies the computer players, then the seating, then the session's seed.
    // Changing the order of these draws changes the game that a fixed seed produces.
    auto computers = pickSeeded(bots, names, stack, generator);
    players.insert(players.end(), computers.begin(), computers.end());
    // Fisher-Yates from the front.
    for (std::size_t i = 0; i + 1 < players.size(); ++i) {
        const std::size_t j = i + static_cast<std::size_t>(generator.nextBelow(players.size() - i));
        std::swap(players[i], players[j]);
    }
    auto session = TableSession::create(scheduler_, gameMode, std::move(players), true,
                                        options_.seed ? std::optional<std::uint64_t>(generator.next()) : std::nullopt,
                                        options_.services);
    installSession(std::move(session));
}

void TableHost::resume(const SavedPokerGame& saved)
{
    if (session_ || closed_) {
        return;
    }
    auto session = TableSession::resume(scheduler_, saved, options_.services);
    // Checked before anything is touched, so a save that yields no session leaves the lobby and
    // its countdown running.
    if (!session) {
        return;
    }
    ticker_.cancel();
    link_->setOpen(false, {});
    lastInfo_.clear();
    setTournament(saved.mode.isSitAndGo());
    // The saved structure is read only for a sit-and-go; a cash game falls back to the standard
    // one.
    setStructure(saved.mode.isSitAndGo() ? saved.mode.structure() : TournamentStructure::standard);
    setVariant(PokerVariant::holdem);
    seatCount_ = static_cast<std::int64_t>(saved.seats.size());
    installSession(std::move(session));
}

void TableHost::close()
{
    if (closed_) {
        return;
    }
    // Set before anything else, so that advertise() and advertiseLive() cannot reopen the table
    // while it shuts down.
    closed_ = true;
    ticker_.cancel();
    // A set, because a lobby guest who now plays is found both in guests_ and among the session's
    // players but should get one closing message.
    std::set<std::string> recipients;
    for (const auto& g : guests_) {
        recipients.insert(g.id);
    }
    if (session_) {
        for (const auto& p : session_->players) {
            if (p.kind.isRemote()) {
                recipients.insert(p.kind.peer);
            }
        }
        recipients.insert(session_->spectators.begin(), session_->spectators.end());
    }
    for (const auto& peer : recipients) {
        link_->send(NetMessage{NetMessage::HostClosed{TableReasons::closed}}, peer);
    }
    if (session_) {
        session_->stop();
    }
    link_->setOpen(false, {});
    notify();
    // The link closes a moment later so the closing messages can still leave; it closes even
    // if the host is gone by then.
    std::shared_ptr<HostLink> link = link_;
    scheduler_.schedule(seconds(kCloseDelay), [link] { link->close(); });
}

} // namespace parlorix
