#include "table/hosting/table_host.hpp"

#include "core/name_form.hpp"
#include "profile/settings_store.hpp"
#include "table/saved_poker_store.hpp"

#include <algorithm>

namespace parlorix {

namespace {

bool isWatching(const TableSession& session, const std::string& peer)
{
    return std::find(session.spectators.begin(), session.spectators.end(), peer) != session.spectators.end();
}

} // namespace

void TableHost::installSession(std::shared_ptr<TableSession> session)
{
    session->onlineTable = isOnline_;
    if (!isOnline_ && options_.saveStore) {
        session->autosaveStore = options_.saveStore;
        session->saveIdentity = TableSession::SaveIdentity{tableName_, hostName_};
    }
    std::weak_ptr<HostLink> weakLink = link_;
    session->onState = [weakLink](const std::string& peer, const TableState& state) {
        if (auto link = weakLink.lock()) {
            link->send(NetMessage{NetMessage::State{state}}, peer);
        }
    };
    std::weak_ptr<TableHost> weak = weak_from_this();
    link_->onMessage = [weak](const std::string& peer, const NetMessage& message) {
        if (auto self = weak.lock()) {
            self->handleTableMessage(peer, message);
        }
    };
    session->onVacatedChange = [weak] {
        if (auto self = weak.lock()) {
            self->advertiseLive();
        }
    };
    session->onMessage = [weakLink](const std::string& peer, const NetMessage& message) {
        if (auto link = weakLink.lock()) {
            link->send(message, peer);
        }
    };
    session_ = session;
    notify();
    for (const auto& g : guests_) {
        sendStarted(g.id);
    }
    if (!session->started) {
        session->started = true;
        session->startHand();
    }
    advertiseLive();
}

void TableHost::advertiseLive()
{
    if (!session_ || closed_) {
        return;
    }
    const auto& players = session_->players;
    const auto people = std::count_if(players.begin(), players.end(), [](const TablePlayer& p) { return !p.kind.isBot(); });
    const auto held = static_cast<std::int64_t>(session_->vacated.size());
    HostLink::DiscoveryInfo info{{"table", tableName_},
                                 {"host", hostName_},
                                 {"mode", tournament_ ? "sng" : "cash"},
                                 {"struct", std::string(rawValue(structure_))},
                                 {"variant", std::string(rawValue(variant_))},
                                 {"seats", std::to_string(players.size())},
                                 {"joined", std::to_string(std::max<std::int64_t>(0, people - held))},
                                 {"live", "1"},
                                 {"vacant", held > 0 ? "1" : "0"},
                                 {"bots", std::to_string(session_->openSeats().size())}};
    if (info == lastInfo_) {
        return;
    }
    lastInfo_ = info;
    link_->setOpen(true, info);
}

void TableHost::sendStarted(const std::string& peer)
{
    holds_.note(peer, link_->addressOf(peer));
    link_->send(NetMessage{NetMessage::Started{passes_.issue(peer, SeatPasses::seen(*link_, peer))}}, peer);
}

void TableHost::seatLeft(const std::string& peer)
{
    const std::shared_ptr<TableSession> session = session_;
    const auto seat = session->seatOfPeer(peer);
    if (seat) {
        passes_.hold(peer, *seat);
    }
    session->playerLeft(peer);
    if (!seat) {
        return;
    }
    const auto heldSince = [&session](std::int64_t s) -> std::optional<TimePoint> {
        const auto at = session->vacatedAt.find(s);
        return session->vacated.contains(s) && at != session->vacatedAt.end() ? std::optional(at->second) : std::nullopt;
    };
    for (const auto earlier : holds_.held(peer, *seat, heldSince)) {
        passes_.release(earlier);
        session->clearVacated(earlier);
    }
}

std::optional<std::int64_t> TableHost::heldSeatGreeted(const std::string& peer, const NetMessage::Hello& hello) const
{
    const TableSession& session = *session_;
    if (const auto held = passes_.heldSeatFor(peer, hello, SeatPasses::seen(*link_, peer)); held && session.vacated.contains(*held)) {
        return held;
    }
    // A seat held without a secret goes back by name, as in handleHello.
    const std::string asked = trimWhitespace(hello.name);
    for (const auto& name : {cleanName(asked, kNameLimit),
                             cleanName(asked, kNameLimit + kNumberRoom, kNameLimit * kNameBytesPerCharacter + kNumberRoom)}) {
        const auto it = std::find_if(session.vacated.begin(), session.vacated.end(),
                                     [&](const auto& kv) { return sameName(kv.second, name); });
        if (it != session.vacated.end() && !passes_.holdsPass(it->first)) {
            return it->first;
        }
    }
    return std::nullopt;
}

void TableHost::handleHello(const std::string& peer, const NetMessage::Hello& hello)
{
    TableSession& session = *session_;
    const std::string asked = trimWhitespace(hello.name);
    const std::string name = cleanName(asked, kNameLimit);
    // A seat held for a friend who dropped goes back only to the device it was held for, and
    // only when the greeting proves it holds the secret handed with the seat: a name proves
    // nothing. A guest that holds a secret answers the challenge of its connection first.
    if (passes_.wantsChallenge(hello)) {
        link_->send(NetMessage{NetMessage::Challenge{passes_.challengeFor(peer)}}, peer);
        return;
    }
    if (const auto held = passes_.heldSeatFor(peer, hello, SeatPasses::seen(*link_, peer))) {
        const auto it = session.vacated.find(*held);
        // The name is copied: reclaiming the seat erases its entry.
        const bool back = it != session.vacated.end() && session.reclaimSeat(std::string(it->second), peer);
        passes_.release(*held);
        if (back) {
            sendStarted(peer);
            return;
        }
    }
    // A seat held without a secret (a game resumed from a save, whose players were handed
    // none) goes back by name. A seat name the lobby numbered may run past the cut
    // ("…twenty-fiv 2"); its owner greets again under it.
    const auto byName = [&](const std::string& n) {
        const auto it = std::find_if(session.vacated.begin(), session.vacated.end(),
                                     [&](const auto& kv) { return sameName(kv.second, n); });
        return it != session.vacated.end() && !passes_.holdsPass(it->first) && session.reclaimSeat(n, peer);
    };
    const std::string seatName =
        cleanName(asked, kNameLimit + kNumberRoom, kNameLimit * kNameBytesPerCharacter + kNumberRoom);
    if ((seatName != name && byName(seatName)) || byName(name)) {
        sendStarted(peer);
        return;
    }
    if (nameConnectedElsewhere(name, peer)) {
        refuse(peer, nameTakenReason(name));
        return;
    }
    // Anybody else gets a seat of their own; its name is numbered against the seats held
    // under the same name.
    const auto open = session.pickOpenSeat();
    if (!open) {
        // A watcher who pressed "Take a seat" is told why and goes on watching; only a
        // newcomer's greeting is refused.
        if (isWatching(session, peer)) {
            link_->send(NetMessage{NetMessage::SeatDeclined{noEmptySeatReason(name)}}, peer);
        } else {
            refuse(peer, noEmptySeatReason(name));
        }
        return;
    }
    session.seatPlayer(*open, Person::remote(peer), name);
    sendStarted(peer);
}

void TableHost::handleTableMessage(const std::string& peer, const NetMessage& message)
{
    const std::shared_ptr<TableSession> session = session_;
    if (!session) {
        return;
    }
    const auto seat = session->seatOfPeer(peer);
    switch (message.kind()) {
    case NetMessage::Kind::hello: {
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, TableReasons::versionsDiffer);
            return;
        }
        // A greeting repeated by a guest already seated (its retry crossed the host's answer)
        // gets the answer the first one got.
        if (seat) {
            sendStarted(peer);
            return;
        }
        handleHello(peer, *message.as<NetMessage::Hello>());
        return;
    }
    case NetMessage::Kind::spectate: {
        if (!peerVersions_.runsCurrentVersion(peer)) {
            refuse(peer, TableReasons::versionsDiffer);
            return;
        }
        const auto& players = session->players;
        const auto people = std::count_if(players.begin(), players.end(),
                                          [](const TablePlayer& p) { return !p.kind.isBot(); }) +
                            static_cast<std::int64_t>(session->spectators.size());
        if (people > kMaxPeopleWatching) {
            refuse(peer, TableReasons::full);
            return;
        }
        session->addSpectator(peer);
        sendStarted(peer);
        return;
    }
    case NetMessage::Kind::action:
        if (seat && session->hand && session->hand->toAct == *seat && !session->hand->result) {
            session->applyAction(message.as<NetMessage::Action>()->action);
        }
        return;
    case NetMessage::Kind::emote:
        if (seat) {
            session->postEmote(*seat, message.as<NetMessage::Emote>()->code);
        }
        return;
    case NetMessage::Kind::rebuy:
        if (seat) {
            session->rebuy(*seat);
        }
        return;
    case NetMessage::Kind::timeBank:
        if (seat) {
            session->useTimeBank(*seat);
        }
        return;
    case NetMessage::Kind::tip:
        if (seat) {
            session->tipDealer(*seat);
        }
        return;
    case NetMessage::Kind::leave:
        seatLeft(peer);
        return;
    case NetMessage::Kind::askSeat: {
        // Only somebody who greeted this table (a watcher or a player, on this version) may
        // ask: a stranger's request would hand out seats held for people who dropped.
        if (!peerVersions_.runsCurrentVersion(peer) || (!seat && !isWatching(*session, peer))) {
            return;
        }
        const auto* ask = message.as<NetMessage::AskSeat>();
        session->desk.requestSeat(Person::remote(peer), cleanName(ask->name, kNameLimit), ask->seat);
        return;
    }
    case NetMessage::Kind::seatReply:
        session->desk.answerGuest(peer, message.as<NetMessage::SeatReply>()->accept);
        return;
    case NetMessage::Kind::version:
        peerVersions_.record(peer, message.as<NetMessage::Version>()->version);
        return;
    default:
        return;
    }
}

} // namespace parlorix
