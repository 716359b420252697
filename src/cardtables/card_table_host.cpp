/*
 * Runs a card table for friends from the host's side, in two phases over one link. In the lobby,
 * greetings and the host's edits change slots_, and the result goes to the screen, the discovery
 * listing and the seated guests. start() turns the slots into names and seat kinds, has a session
 * made and reroutes the link to the table handlers; from then on slots_ stays frozen and the
 * session's core holds the seating. Seats of players who leave are held through passes_ and
 * holds_, so a later greeting can win them back. close() ends either phase for good.
 */
#include "cardtables/card_table_host.hpp"

#include "core/localizer.hpp"
#include "core/name_form.hpp"
#include "core/seeded_generator.hpp"
#include "core/text_cut.hpp"
#include "profile/settings_store.hpp"

#include <algorithm>

namespace parlorix {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The open slots after the host's, by game: 21 seats three, Stay or Fold four.
std::size_t openSlotsFor(CardGameKind kind)
{
    return kind == CardGameKind::blackjack ? 2 : 3;
}

} // namespace

const std::vector<std::string>& CardTableHost::computerNames()
{
    static const std::vector<std::string> names{"Mei", "Hao",  "Lin", "Jun",  "Tao",  "Yuki",
                                                "Ravi", "Sofia", "Kai", "Nora", "Ming", "Zoe"};
    return names;
}

std::shared_ptr<CardTableHost> CardTableHost::create(Scheduler& scheduler, CardGameKind kind,
                                                     std::shared_ptr<HostLink> link, const std::string& name,
                                                     CardSessionMakers makers)
{
    // The constructor is private, so make_shared cannot reach it. The callbacks are installed as a
    // second step because weak_from_this() yields an empty pointer until a shared_ptr owns the
    // object.
    std::shared_ptr<CardTableHost> host(
        new CardTableHost(scheduler, kind, std::move(link), name, std::move(makers)));
    host->installLobbyCallbacks();
    return host;
}

CardTableHost::CardTableHost(Scheduler& scheduler, CardGameKind kind, std::shared_ptr<HostLink> link,
                             const std::string& name, CardSessionMakers makers)
    : scheduler_(scheduler), kind_(kind), link_(std::move(link)), makers_(std::move(makers))
{
    // The name is cut before anything else uses it, so the table's name, the lobby picture and the
    // host's seat carry the same short form.
    hostName_ = cutToCharacters(name, kSeatNameLimit);
    tableName_ = trf("%@'s table", {hostName_});
    // The host sits at index 0 and stays there: moveSlot refuses indexes below 1, and the other
    // edits change only guest, computer or open slots.
    slots_.push_back(CardSlot::host());
    slots_.insert(slots_.end(), openSlotsFor(kind), CardSlot::open());
}

CardTableHost::~CardTableHost()
{
    // The link may outlive the host, as close() leaves a delayed task holding it, so the callbacks
    // are taken off here.
    if (link_) {
        link_->onMessage = nullptr;
        link_->onPeerDisconnected = nullptr;
        link_->returnsToHeldSeat = nullptr;
    }
}

void CardTableHost::installLobbyCallbacks()
{
    routeLinkTo(*link_, weak_from_this(), &CardTableHost::handleLobbyMessage, &CardTableHost::lobbyPeerDisconnected);
    std::weak_ptr<CardTableHost> weak = weak_from_this();
    // Unlike the two message routes, this hook is installed once and serves both phases; in the
    // lobby it answers false because there is no session.
    link_->returnsToHeldSeat = [weak](const std::string& peer, const NetMessage& greeting) {
        const auto self = weak.lock();
        const auto* hello = greeting.as<NetMessage::Hello>();
        // The session test has to come before heldSeatGreeted, which dereferences session_ without
        // checking it. A greeting that still needs a challenge counts as returning, since its
        // claim can be judged only after the answer.
        return self && self->session_ && hello &&
               (self->passes_.wantsChallenge(*hello) || self->heldSeatGreeted(peer, *hello).has_value());
    };
}

void CardTableHost::setWarning(std::string text)
{
    warning_ = std::move(text);
    notify();
}

void CardTableHost::appBecameActive()
{
    std::weak_ptr<CardTableHost> weak = weak_from_this();
    scheduler_.schedule(Duration::zero(), [weak] {
        if (auto self = weak.lock()) {
            self->link_->refresh();
        }
    });
}

// ---- Lobby ----

HostLink::DiscoveryInfo CardTableHost::lobbyDiscovery() const
{
    // Computers count as joined here, unlike in advertiseLive. A 21 lobby with the host, one
    // computer and one open slot gives seats 3, joined 2.
    const auto joined = std::count_if(slots_.begin(), slots_.end(),
                                      [](const CardSlot& s) { return s.kind != CardSlot::Case::open; });
    return {{"table", tableName_},
            {"host", hostName_},
            {"mode", "card"},
            {"game", std::string(rawValue(kind_))},
            {"seats", std::to_string(slots_.size())},
            {"joined", std::to_string(joined)}};
}

void CardTableHost::advertise()
{
    if (session_ || closed_) {
        return;
    }
    auto info = lobbyDiscovery();
    // The link is told only when the picture differs from the last one published, so callers may
    // call this after any change without causing needless announcements.
    if (info != lastInfo_) {
        lastInfo_ = info;
        link_->setOpen(true, info);
    }
}

CardLobbyInfo CardTableHost::lobbyInfo() const
{
    CardLobbyInfo info;
    info.game = std::string(rawValue(kind_));
    info.tableName = tableName_;
    info.hostName = hostName_;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        CardLobbySeat seat;
        // The seat id is the slot's index, the same number that moveSlot, removeGuest and the
        // other edits take. Computer and open slots get no name, because computers are named only
        // in start().
        seat.id = static_cast<std::int64_t>(i);
        switch (slots_[i].kind) {
        case CardSlot::Case::host: seat.name = hostName_; seat.kind = CardLobbySeat::Kind::host; break;
        case CardSlot::Case::guest: seat.name = slots_[i].name; seat.kind = CardLobbySeat::Kind::guest; break;
        case CardSlot::Case::bot: seat.kind = CardLobbySeat::Kind::bot; break;
        case CardSlot::Case::open: seat.kind = CardLobbySeat::Kind::open; break;
        }
        info.seats.push_back(std::move(seat));
    }
    return info;
}

void CardTableHost::broadcastLobby()
{
    if (session_) {
        return;
    }
    const NetMessage message{NetMessage::CardLobby{lobbyInfo()}};
    for (const auto& guest : guestSlots()) {
        link_->send(message, guest.peer);
    }
}

std::int64_t CardTableHost::openSlotCount() const
{
    return std::count_if(slots_.begin(), slots_.end(), [](const CardSlot& s) { return s.kind == CardSlot::Case::open; });
}

// The result holds copies, so callers can send messages or change slots_ while walking it.
std::vector<CardTableHost::GuestSlot> CardTableHost::guestSlots() const
{
    std::vector<GuestSlot> out;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].isGuest()) {
            out.push_back({static_cast<std::int64_t>(i), slots_[i].peer, slots_[i].name});
        }
    }
    return out;
}

std::string CardTableHost::uniqueGuestName(const std::string& name) const
{
    // Computers need no entry in this list: they are unnamed in the lobby, and start() later picks
    // their names around those of the people.
    std::vector<std::string> taken{hostName_};
    for (const auto& guest : guestSlots()) {
        taken.push_back(guest.name);
    }
    return uniqueSeatName(name, taken);
}

void CardTableHost::refuse(const std::string& peer, const char* reason)
{
    link_->send(NetMessage{NetMessage::Rejected{reason}}, peer);
}

void CardTableHost::handleLobbyMessage(const std::string& peer, const NetMessage& message)
{
    if (const auto* v = message.as<NetMessage::Version>()) {
        peerVersions_.record(peer, v->version);
    } else if (const auto* hello = message.as<NetMessage::Hello>()) {
        // The greeting is judged by the version recorded from an earlier Version message, so a
        // peer has to send that one first.
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, kVersionsDiffer);
            return;
        }
        if (session_) {
            refuse(peer, kStarted);
            return;
        }
        const auto seated = guestSlots();
        if (std::any_of(seated.begin(), seated.end(), [&](const GuestSlot& g) { return g.peer == peer; })) {
            return; // guests repeat their greeting until they hear from the host
        }
        // Open slots are used up before a computer gives way. With host, computer, open, the first
        // newcomer takes index 2, the second replaces the computer at index 1, and the third is
        // refused as full.
        auto it = std::find_if(slots_.begin(), slots_.end(), [](const CardSlot& s) { return s.kind == CardSlot::Case::open; });
        if (it == slots_.end()) {
            it = std::find_if(slots_.begin(), slots_.end(), [](const CardSlot& s) { return s.kind == CardSlot::Case::bot; });
        }
        if (it == slots_.end()) {
            refuse(peer, kFull);
            return;
        }
        *it = CardSlot::guest(peer, uniqueGuestName(hello->name));
        notify();
        advertise();
        broadcastLobby();
    } else if (message.as<NetMessage::Spectate>()) {
        // There is nothing to watch before the game runs, so both outcomes are refusals; a version
        // mismatch is reported first because waiting for the start would not cure it.
        refuse(peer, peerVersions_.runsCurrentVersion(peer) ? kNotStarted : kVersionsDiffer);
    } else if (message.as<NetMessage::Leave>()) {
        guestLeft(peer);
    }
}

void CardTableHost::lobbyPeerDisconnected(const std::string& peer)
{
    // The recorded version belongs to this connection; a peer that connects again has to state its
    // version anew.
    peerVersions_.forget(peer);
    guestLeft(peer);
}

void CardTableHost::guestLeft(const std::string& peer)
{
    if (session_) {
        return;
    }
    // A peer has at most one slot, since a repeated greeting from a seated guest is ignored, so
    // the search can stop at the first match.
    for (auto& slot : slots_) {
        if (slot.isGuest() && slot.peer == peer) {
            slot = CardSlot::open();
            notify();
            advertise();
            broadcastLobby();
            return;
        }
    }
}

void CardTableHost::turnSlot(std::int64_t slot, CardSlot::Case from, CardSlot to)
{
    if (session_ || slot < 0 || slot >= static_cast<std::int64_t>(slots_.size())) {
        return;
    }
    auto& s = slots_[static_cast<std::size_t>(slot)];
    // The expected kind protects against a request that arrives late: if a guest took the open
    // slot in the meantime, addComputer leaves that guest seated.
    if (s.kind != from) {
        return;
    }
    s = std::move(to);
    notify();
    advertise();
    broadcastLobby();
}

void CardTableHost::addComputer(std::int64_t slot)
{
    turnSlot(slot, CardSlot::Case::open, CardSlot::bot());
}

void CardTableHost::removeComputer(std::int64_t slot)
{
    turnSlot(slot, CardSlot::Case::bot, CardSlot::open());
}

void CardTableHost::fillWithComputers()
{
    if (session_) {
        return;
    }
    for (auto& s : slots_) {
        if (s.kind == CardSlot::Case::open) {
            s = CardSlot::bot();
        }
    }
    notify();
    advertise();
    broadcastLobby();
}

void CardTableHost::moveSlot(std::int64_t a, std::int64_t b)
{
    const auto n = static_cast<std::int64_t>(slots_.size());
    // Index 0 is the host's and cannot take part. At a table of four, moveSlot(1, 3) swaps the
    // second and last slots, while moveSlot(0, 2) and moveSlot(1, 4) do nothing.
    if (session_ || a < 1 || b < 1 || a == b || a >= n || b >= n) {
        return;
    }
    std::swap(slots_[static_cast<std::size_t>(a)], slots_[static_cast<std::size_t>(b)]);
    // No advertise() is needed here: a swap leaves both the number of seats and the number joined
    // unchanged.
    notify();
    broadcastLobby();
}

void CardTableHost::removeGuest(std::int64_t slot)
{
    if (session_ || slot < 0 || slot >= static_cast<std::int64_t>(slots_.size())) {
        return;
    }
    auto& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.isGuest()) {
        return;
    }
    // The removed peer is kept out by what the host saw: the link refuses its connection and
    // address, and any secret it was handed opens nothing. Never by the device name it gave,
    // which the next peer may give as well.
    passes_.revoke(s.peer);
    // The message has to go out before the slot is reopened, because the peer's id is read from
    // that slot.
    link_->send(NetMessage{NetMessage::HostClosed{kRemoved}}, s.peer);
    s = CardSlot::open();
    notify();
    advertise();
    broadcastLobby();
}

// ---- Running table ----

void CardTableHost::start()
{
    if (session_ || closed_) {
        return;
    }
    // This also sends the guests a last lobby picture with the computers in place. If no session
    // can be made below, the lobby goes on with those computers still seated.
    fillWithComputers();
    // Forgetting the last published picture makes the next advertise() or advertiseLive() publish,
    // whatever it holds.
    lastInfo_.clear();

    std::vector<std::string> inUse{hostName_};
    for (const auto& g : guestSlots()) {
        inUse.push_back(g.name);
    }
    std::vector<std::string> shuffled = computerNames();
    SystemGenerator system;
    system.shuffle(shuffled);
    std::vector<std::string> kept;
    for (const auto& n : shuffled) {
        // Names already used by people are dropped. With a host called Mei and a guest called Kai,
        // ten of the twelve names remain for the computers.
        if (!contains(inUse, n)) {
            kept.push_back(n);
        }
    }

    CardTableSetup setup;
    std::size_t computer = 0;
    // Names and kinds grow together, one entry per slot, so a slot's index becomes its seat index
    // in the session. Skipping a slot here would shift the seats after it.
    for (const auto& slot : slots_) {
        switch (slot.kind) {
        case CardSlot::Case::host:
            setup.names.push_back(hostName_);
            setup.kinds.push_back(CardSeatKind::local());
            break;
        case CardSlot::Case::guest:
            setup.names.push_back(slot.name);
            setup.kinds.push_back(CardSeatKind::remote(slot.peer));
            break;
        case CardSlot::Case::bot:
        // fillWithComputers has already turned open slots into computers; sharing the branch keeps
        // both lists complete even if one were left.
        case CardSlot::Case::open:
            // At most four people's names can be taken out of twelve, so at least eight remain for
            // at most three computers. The remainder therefore does not wrap and no two computers
            // share a name.
            setup.names.push_back(kept.empty() ? std::string("Bot") : kept[computer % kept.size()]);
            setup.kinds.push_back(CardSeatKind::bot());
            ++computer;
            break;
        }
    }
    // The session's senders hold the link weakly, so they do not keep it alive; once the link is
    // gone, what they would send is dropped.
    std::weak_ptr<HostLink> weakLink = link_;
    setup.send = [weakLink](const std::string& peer, const Bytes& data) {
        if (auto link = weakLink.lock()) {
            link->send(NetMessage{NetMessage::CardState{data}}, peer);
        }
    };
    setup.message = [weakLink](const std::string& peer, const NetMessage& message) {
        if (auto link = weakLink.lock()) {
            link->send(message, peer);
        }
    };

    std::shared_ptr<CardSession> made = makers_.host ? makers_.host(kind_, std::move(setup)) : nullptr;
    if (!made) {
        return; // the program knows no session for this game: the lobby stays open
    }
    installSession(HostedCardSession{kind_, std::move(made)});
}

void CardTableHost::installSession(HostedCardSession session)
{
    std::weak_ptr<CardTableHost> weak = weak_from_this();
    // From here on messages and disconnects go to the table handlers. The route changes before
    // session_ is set, which is one reason handleTableMessage checks for a session.
    routeLinkTo(*link_, weak, &CardTableHost::handleTableMessage, &CardTableHost::livePeerDisconnected);
    session_ = std::move(session);
    notify();
    // The callback is in place before start(), so a change made while the game starts is
    // advertised too. It holds the host weakly because the host owns the session, and a strong
    // pointer would keep both alive forever.
    session_->session->tableChanged = [weak] {
        if (auto self = weak.lock()) {
            self->advertiseLive();
        }
    };
    session_->session->start();
    for (const auto& guest : guestSlots()) {
        sendStarted(guest.peer);
    }
    advertiseLive();
}

void CardTableHost::livePeerDisconnected(const std::string& peer)
{
    peerVersions_.forget(peer);
    if (session_) {
        // The order matters: seatLeft looks the peer up in passes_ and holds_ to hold its seat, so
        // both must still know the peer. Forgetting comes last.
        seatLeft(peer);
        passes_.forget(peer);
        holds_.forget(peer);
    }
}

void CardTableHost::sendStarted(const std::string& peer)
{
    // The address is noted while the peer is connected, so that seatLeft can later match seats
    // held for the same address. Watchers pass through here as well as players.
    holds_.note(peer, link_->addressOf(peer));
    link_->send(NetMessage{NetMessage::Started{passes_.issue(peer, SeatPasses::seen(*link_, peer))}}, peer);
}

void CardTableHost::seatLeft(const std::string& peer)
{
    const std::shared_ptr<CardSession> game = session_->session;
    CardTableCore& core = game->net();
    // The seat is looked up and held before remotePlayerLeft, which takes the peer out of the
    // game. The caller must have checked that a session exists. For a watcher there is no seat, so
    // the work ends after the game has been told.
    const auto seat = core.seatOfPeer(peer);
    if (seat) {
        passes_.hold(peer, *seat);
    }
    game->remotePlayerLeft(peer);
    if (!seat) {
        return;
    }
    // Tells holds_ when a seat was vacated, or nothing if the core no longer lists it as left.
    const auto heldSince = [&core](std::int64_t s) -> std::optional<TimePoint> {
        const auto it = core.vacated().find(s);
        return it != core.vacated().end() ? std::optional(it->second.time) : std::nullopt;
    };
    // Giving up an earlier seat takes both calls: release() drops the claim by pass, and
    // giveUpHeldSeat() lets the core offer the seat to newcomers. Doing just one would leave the
    // two records at odds.
    for (const auto earlier : holds_.held(peer, *seat, heldSince)) {
        passes_.release(earlier);
        core.giveUpHeldSeat(earlier);
    }
}

std::optional<std::int64_t> CardTableHost::heldSeatGreeted(const std::string& peer, const NetMessage::Hello& hello) const
{
    // This is a trial run of the first steps of handleHello and changes nothing: no seat is given
    // and no pass released. It needs a running session, and its rules have to be kept in step with
    // handleHello.
    CardTableCore& core = session_->session->net();
    if (const auto held = passes_.heldSeatFor(peer, hello, SeatPasses::seen(*link_, peer)); held && core.vacated().contains(*held)) {
        return held;
    }
    // A seat held without a secret goes back by name, as in handleHello.
    for (const auto& name : {cleanName(hello.name, kSeatNameLimit),
                             cleanName(hello.name, kSeatNameLimit + 4, kSeatNameLimit * kNameBytesPerCharacter + 4)}) {
        // A seat that is held with a pass is skipped, so knowing the name alone does not match it.
        // The order of the two names is of no weight here, since the caller asks only whether some
        // seat matches.
        if (const auto seat = core.vacatedSeat(name); seat && !passes_.holdsPass(*seat)) {
            return seat;
        }
    }
    return std::nullopt;
}

void CardTableHost::handleHello(const std::string& peer, const NetMessage::Hello& hello)
{
    // Expects a running session and a peer without a seat, both checked by handleTableMessage. The
    // steps run from the strongest claim to the weakest: pass, name, then a newcomer's seat.
    auto& game = *session_->session;
    CardTableCore& core = game.net();
    const auto& names = core.table()->names;
    // A seat held for a friend who dropped goes back only to the device it was held for, and
    // only when the greeting proves it holds the secret handed with the seat: a name proves
    // nothing. A guest that holds a secret answers the challenge of its connection first.
    if (passes_.wantsChallenge(hello)) {
        link_->send(NetMessage{NetMessage::Challenge{passes_.challengeFor(peer)}}, peer);
        return;
    }
    if (const auto held = passes_.heldSeatFor(peer, hello, SeatPasses::seen(*link_, peer))) {
        const auto i = static_cast<std::size_t>(*held);
        // The name is copied: seating the peer rewrites the table's names.
        const bool back =
            core.vacated().contains(*held) && i < names.size() && game.reclaimSeat(peer, std::string(names[i]));
        // The hold is released whether or not the seat could be given back, so it is used up by
        // one proven greeting. If reclaiming failed, the peer goes on below like anybody else.
        passes_.release(*held);
        if (back) {
            sendStarted(peer);
            return;
        }
    }
    const std::string name = cleanName(hello.name, kSeatNameLimit);
    // A seat held without a secret (its player never was handed one) goes back by name. A seat
    // name the lobby numbered may run past the cut; its owner greets again under it.
    const auto byName = [&](const std::string& n) {
        const auto seat = core.vacatedSeat(n);
        return seat && !passes_.holdsPass(*seat) && game.reclaimSeat(peer, n);
    };
    // Four characters are allowed beyond the normal limit, with four more bytes to match, as room
    // for the number added to a name that was already at full length.
    const std::string seatName =
        cleanName(hello.name, kSeatNameLimit + 4, kSeatNameLimit * kNameBytesPerCharacter + 4);
    // The longer form is tried first. Cut to the limit, a numbered name can equal the unnumbered
    // name of another seat, and trying that first could hand over the wrong one. When both forms
    // are equal, the second lookup is enough.
    if ((seatName != name && byName(seatName)) || byName(name)) {
        sendStarted(peer);
        return;
    }
    // Anybody else gets a seat of their own, under a name no seat has in any spelling.
    if (game.seatNewcomer(peer, uniqueSeatName(name, names))) {
        sendStarted(peer);
        return;
    }
    // A watcher who finds no seat gets a decline and goes on watching; a peer that is not yet at
    // the table is rejected instead.
    if (contains(core.watchers(), peer)) {
        link_->send(NetMessage{NetMessage::SeatDeclined{kNoComputer}}, peer);
    } else {
        refuse(peer, kFull);
    }
}

void CardTableHost::handleTableMessage(const std::string& peer, const NetMessage& message)
{
    if (!session_) {
        return;
    }
    auto& game = *session_->session;
    CardTableCore& core = game.net();
    if (const auto* v = message.as<NetMessage::Version>()) {
        peerVersions_.record(peer, v->version);
    } else if (const auto* hello = message.as<NetMessage::Hello>()) {
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, kVersionsDiffer);
            return;
        }
        // Greetings may be repeated, so one from a seated player is ignored. A watcher has no seat
        // and passes on to handleHello, where it can become a player.
        if (core.seatOfPeer(peer)) {
            return;
        }
        handleHello(peer, *hello);
    } else if (const auto* spectate = message.as<NetMessage::Spectate>()) {
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, kVersionsDiffer);
            return;
        }
        // Computers do not count towards the limit of eight. Three people seated and four watching
        // make 7, so one more watcher is let in; at 8 the next is refused.
        if (core.humanCount() + static_cast<std::int64_t>(core.watchers().size()) < kMaxPeople) {
            game.addWatcher(peer, spectate->name);
            sendStarted(peer);
        } else {
            refuse(peer, kFull);
        }
    } else if (const auto* action = message.as<NetMessage::CardAction>()) {
        game.applyRemoteAction(peer, action->data);
    } else if (const auto* ask = message.as<NetMessage::AskSeat>()) {
        // Only somebody who greeted this table on this version may ask for a seat.
        if (!peerVersions_.runsCurrentVersion(peer) || (!core.seatOfPeer(peer) && !contains(core.watchers(), peer))) {
            return;
        }
        // The name in the request comes from the peer, so it is cleaned and cut like the one in a
        // greeting before the desk sees it.
        core.desk().requestSeat(Person::remote(peer), cleanName(ask->name, kSeatNameLimit), ask->seat);
    } else if (const auto* reply = message.as<NetMessage::SeatReply>()) {
        core.desk().answerGuest(peer, reply->accept);
    } else if (message.as<NetMessage::Leave>()) {
        // The connection is still up after a Leave, so the recorded version, the pass and the
        // address note are kept, unlike in livePeerDisconnected; the peer can greet again without
        // repeating its version.
        seatLeft(peer);
    }
}

void CardTableHost::advertiseLive()
{
    if (!session_ || closed_) {
        return;
    }
    const CardTableCore& core = session_->session->net();
    // Here joined counts people only, bots counts computer seats free to newcomers, and vacant
    // covers a held seat of any age. With four seats, the host, one friend, one computer and a
    // seat left 30 seconds ago, this gives joined 2, bots 1, vacant 1.
    HostLink::DiscoveryInfo info{{"table", tableName_},
                                 {"host", hostName_},
                                 {"mode", "card"},
                                 {"game", std::string(rawValue(kind_))},
                                 {"seats", std::to_string(slots_.size())},
                                 {"joined", std::to_string(core.humanCount())},
                                 {"live", "1"},
                                 {"bots", std::to_string(core.freeBotSeats().size())},
                                 {"vacant", core.hasVacantSeat() ? "1" : "0"}};
    if (info != lastInfo_) {
        lastInfo_ = info;
        link_->setOpen(true, info);
    }
}

void CardTableHost::close()
{
    if (closed_) {
        return;
    }
    // Set before anything is sent or stopped: a table change reported while the session stops
    // would otherwise reach advertiseLive and open the listing again. It also makes a second
    // close() do nothing.
    closed_ = true;
    const NetMessage closing{NetMessage::HostClosed{kClosed}};
    // A lobby guest who still plays appears both in the slots and among the remote seats; this
    // list keeps such a peer from being told twice.
    std::vector<std::string> told;
    for (const auto& guest : guestSlots()) {
        link_->send(closing, guest.peer);
        told.push_back(guest.peer);
    }
    if (session_) {
        // Players who joined the running table and watchers are told too, not only the guests
        // who were in the lobby: otherwise they would only see the link drop.
        CardTableCore& core = session_->session->net();
        // The peers are copied out and told before the session stops, so the list does not depend
        // on what stopping does to the seats and watchers.
        std::vector<std::string> others;
        for (const auto seat : core.remoteSeats()) {
            others.push_back(core.table()->kinds[static_cast<std::size_t>(seat)].peer);
        }
        others.insert(others.end(), core.watchers().begin(), core.watchers().end());
        for (const auto& peer : others) {
            if (!contains(told, peer)) {
                link_->send(closing, peer);
                told.push_back(peer);
            }
        }
        session_->session->stop();
    }
    link_->setOpen(false, {});
    notify();
    // The link closes a moment later so the last messages can leave; it closes even if the
    // host is released meanwhile.
    std::shared_ptr<HostLink> link = link_;
    scheduler_.schedule(seconds(0.4), [link] { link->close(); });
}

} // namespace parlorix
