#include "platform/nearby_tcp_links.hpp"

#include "core/localizer.hpp"
#include "net/nearby_advert.hpp"
#include "net/table_reasons.hpp"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <utility>

namespace parlorix {

namespace {

// The longest a closing socket may take to hand over what is queued before it is cut.
constexpr int kFlushWithinMs = 5000;
// Bytes the system may hold for a peer: a few pictures of the table.
constexpr int kSendBuffer = 64 * 1024;

// Lets a socket finish sending and close by itself, then frees it.
void retireSocket(QTcpSocket* socket)
{
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kFlushWithinMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    if (socket->state() == QAbstractSocket::ConnectedState) {
        socket->disconnectFromHost();
    } else if (socket->state() != QAbstractSocket::ClosingState) {
        socket->abort();
    }
}

// An address and port as both ends of a connection name them: an IPv4 peer of a dual-stack
// socket as plain IPv4, and without the interface scope, which each end names after its own.
std::string endpointText(const QHostAddress& address, quint16 port)
{
    QHostAddress plain = address;
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    if (v4) {
        plain = QHostAddress(ip);
    }
    plain.setScopeId(QString());
    return plain.toString().toStdString() + " " + std::to_string(port);
}

// Frees a connection after the callback that ended it has returned.
void retireLater(std::unique_ptr<NearbySocket> socket)
{
    if (!socket) {
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [s = socket.release()] { delete s; }, Qt::QueuedConnection);
}

} // namespace

NearbySocket::NearbySocket(Scheduler& scheduler, QTcpSocket* socket, const std::string& localName)
    : socket_(socket)
{
    socket_->setParent(nullptr);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Qt stops taking bytes from the system once this much is waiting, so a peer sending
    // faster than it is handled is slowed down by TCP instead of growing this process.
    socket_->setReadBufferSize(qint64(4 * NearbyConnection::kReadChunk));
    // The system holds little of what is written, so a peer that reads slowly finds few old
    // pictures of the table waiting in its socket: the newer ones wait here, one at a time.
    socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBuffer);
    NearbyConnection::Io io;
    io.write = [this](std::string_view bytes) {
        socket_->write(bytes.data(), qint64(bytes.size()));
        // Handed to the system at once when it takes it: what stays queued here is only what
        // a slow reader has not made room for.
        socket_->flush();
    };
    io.read = [this](std::size_t max) {
        const QByteArray bytes = socket_->read(qint64(max));
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    };
    io.moreToRead = [this] { return socket_->bytesAvailable() > 0; };
    io.queuedBytes = [this] { return std::size_t(std::max<qint64>(0, socket_->bytesToWrite())); };
    io.finish = [this] {
        if (socket_->state() == QAbstractSocket::ConnectedState) {
            socket_->disconnectFromHost();
        }
    };
    io.abort = [this] { socket_->abort(); };
    connection_ = std::make_unique<NearbyConnection>(scheduler, std::move(io), localName);
    QObject::connect(socket_, &QIODevice::readyRead, &context_, [this] { connection_->readable(); });
    QObject::connect(socket_, &QIODevice::bytesWritten, &context_, [this](qint64) { connection_->written(); });
    QObject::connect(socket_, &QAbstractSocket::disconnected, &context_, [this] { connection_->transportClosed(); });
    QObject::connect(socket_, &QAbstractSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError) {
        connection_->transportClosed();
    });
}

NearbySocket::~NearbySocket()
{
    QObject::disconnect(socket_, nullptr, &context_, nullptr);
    if (connection_->isOpen()) {
        connection_->close();
    }
    retireSocket(socket_);
}

void NearbySocket::start()
{
    // A guest's socket takes no options before it is connected: without these here its small
    // frames (a greeting, then the answer to the host's challenge) would wait for the host's
    // delayed acknowledgement of the one before.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kSendBuffer);
    connection_->start();
}

// ---- host ----

NearbyHostLink::NearbyHostLink(Scheduler& scheduler, std::string localName,
                               std::unique_ptr<NearbyAdvertiser> advertiser, QHostAddress listenOn)
    : scheduler_(scheduler), localName_(std::move(localName)), advertiser_(std::move(advertiser)),
      listenOn_(std::move(listenOn))
{
    QObject::connect(&server_, &QTcpServer::newConnection, &context_, [this] { accept(); });
    if (advertiser_) {
        advertiser_->onFailed = [this] { problem(); };
    }
}

NearbyHostLink::~NearbyHostLink()
{
    close();
}

std::uint16_t NearbyHostLink::port() const
{
    return server_.isListening() ? server_.serverPort() : 0;
}

std::vector<std::string> NearbyHostLink::connectedPeers() const
{
    std::vector<std::string> peers;
    for (const auto& [serial, guest] : guests_) {
        if (!guest.id.empty() && !guest.letGo) {
            peers.push_back(guest.id);
        }
    }
    return peers;
}

std::string NearbyHostLink::deviceOf(const std::string& peer) const
{
    for (const auto& [serial, guest] : guests_) {
        if (guest.id == peer && guest.socket) {
            return guest.socket->connection().peerName();
        }
    }
    return {};
}

std::string NearbyHostLink::addressOf(const std::string& peer) const
{
    for (const auto& [serial, guest] : guests_) {
        if (guest.id == peer) {
            return guest.address;
        }
    }
    return {};
}

std::string NearbyHostLink::hostEndOf(const std::string& peer) const
{
    for (const auto& [serial, guest] : guests_) {
        if (guest.id == peer && guest.socket) {
            const QTcpSocket* socket = guest.socket->socket();
            return endpointText(socket->localAddress(), socket->localPort());
        }
    }
    return {};
}

bool NearbyHostLink::listen()
{
    return server_.isListening() || server_.listen(listenOn_, 0);
}

void NearbyHostLink::problem()
{
    if (onProblem) {
        onProblem(tr(kCannotAdvertise));
    }
}

void NearbyHostLink::setOpen(bool open, const DiscoveryInfo& info)
{
    open_ = open;
    if (!open) {
        if (advertiser_) {
            advertiser_->withdraw();
        }
        return;
    }
    lastInfo_ = info;
    if (!listen()) {
        problem();
        return;
    }
    if (advertiser_) {
        advertiser_->publish(localName_, port(), advertisedInfo(info));
    }
}

void NearbyHostLink::refresh()
{
    if (open_) {
        setOpen(true, lastInfo_);
    }
}

void NearbyHostLink::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Connections still saying hello are few at any time, so a peer opening them in a loop
        // runs out of places instead of this process running out of descriptors. A full set
        // of them makes room for the newcomer: a peer on the network introduces itself at
        // once, so the connection that gives way is a silent one of the computer that keeps
        // most of them, and connections opened and left silent cannot keep anyone else out.
        if (!open_ || shutOut_.contains(addressKey(socket->peerAddress().toString().toStdString()))) {
            socket->setParent(nullptr);
            retireSocket(socket);
            continue;
        }
        if (silentCount() >= kMaxSilent) {
            if (Guest* silent = givingWay(false)) {
                letGo(*silent);
            }
        }
        const std::uint64_t serial = nextSerial_++;
        Guest& guest = guests_[serial];
        guest.since = scheduler_.now();
        guest.address = socket->peerAddress().toString().toStdString();
        guest.socket = std::make_unique<NearbySocket>(scheduler_, socket, localName_);
        NearbyConnection& connection = guest.socket->connection();
        connection.onIntroduced = [this, serial](const std::string& name) { introduced(serial, name); };
        connection.onMessage = [this, serial](const NetMessage& message) { received(serial, message); };
        connection.onEnded = [this, serial] { ended(serial); };
        guest.socket->start();
    }
    watchIdle();
}

std::size_t NearbyHostLink::silentCount() const
{
    return static_cast<std::size_t>(std::count_if(guests_.begin(), guests_.end(), [](const auto& entry) {
        return entry.second.id.empty() && !entry.second.letGo;
    }));
}

NearbyHostLink::Guest* NearbyHostLink::givingWay(bool pendingOnes)
{
    const auto waiting = [pendingOnes](const Guest& g) {
        return !g.letGo && (pendingOnes ? g.pending : g.id.empty());
    };
    std::map<std::string, std::size_t> perAddress;
    for (const auto& [serial, guest] : guests_) {
        if (waiting(guest)) {
            ++perAddress[guest.address];
        }
    }
    Guest* found = nullptr;
    std::size_t foundCount = 0;
    // Serials rise with the connections' age, so the first one met of an address is its oldest.
    for (auto& [serial, guest] : guests_) {
        if (!waiting(guest)) {
            continue;
        }
        const std::size_t count = perAddress[guest.address];
        if (!found || count > foundCount) {
            found = &guest;
            foundCount = count;
        }
    }
    return found;
}

void NearbyHostLink::letGo(Guest& guest)
{
    if (!guest.letGo && guest.wish == Wish::none && !guest.device.empty()) {
        // Its idleness is remembered: coming back on a new connection does not start it anew.
        ledger_.noteIdle(ledgerKeys(guest), guest.since, scheduler_.now());
    }
    guest.letGo = true;
    guest.socket->connection().drop();
}

void NearbyHostLink::turnAway(Guest& guest)
{
    if (guest.letGo) {
        return;
    }
    guest.socket->connection().send(NetMessage{NetMessage::Rejected{kFull}});
    if (guest.wish == Wish::none && !guest.device.empty()) {
        ledger_.noteIdle(ledgerKeys(guest), guest.since, scheduler_.now());
    }
    guest.letGo = true;
    guest.socket->connection().drop(true);
}

std::string NearbyHostLink::addressKey(const std::string& address)
{
    return "address " + address;
}

std::vector<std::string> NearbyHostLink::ledgerKeys(const Guest& guest) const
{
    return {addressKey(guest.address)};
}

void NearbyHostLink::shutOut(Guest& guest)
{
    // Only what the host saw is kept out: the device name is what the peer said, and anybody
    // may say a friend's.
    shutOut_.insert(addressKey(guest.address));
    guest.letGo = true;
    guest.socket->connection().drop(true);
}

void NearbyHostLink::introduced(std::uint64_t serial, const std::string& name)
{
    const auto it = guests_.find(serial);
    if (it == guests_.end()) {
        return;
    }
    Guest& guest = it->second;
    guest.device = name;
    // A peer whose place fell idle on an earlier connection is as idle on this one.
    const TimePoint now = scheduler_.now();
    guest.since = ledger_.idleSince(ledgerKeys(guest), now).value_or(now);
    // The guest cap holds when a burst of connections introduce themselves together. A
    // newcomer finding the places full takes the place of a peer that holds one without
    // having asked for a seat (or whose asking was refused); with none such, it waits past
    // the places until it says what it wants, or, when too many wait already, it is told the
    // table is full.
    if (placesTaken() >= kMaxGuests && !dropIdle()) {
        // A peer waits on one connection at a time: its newest replaces an older one, so one
        // computer opening connection after connection cannot keep others from waiting. With
        // every waiting place taken, the longest waiting gives way: a peer that means to play
        // or watch asks at once, and one that only says who it is costs nobody his place.
        for (auto& [other, waiting] : guests_) {
            if (other != serial && waiting.pending && waiting.address == guest.address) {
                turnAway(waiting);
            }
        }
        if (pendingCount() >= kMaxPending) {
            if (Guest* waiting = givingWay(true)) {
                turnAway(*waiting);
            }
        }
        guest.pending = true;
    }
    std::string id = name + " #" + std::to_string(serial);
    if (id == localName_) {
        id += " (guest)";
    }
    guest.id = id;
    if (onPeerConnected) {
        onPeerConnected(id);
    }
}

std::size_t NearbyHostLink::placesTaken() const
{
    return static_cast<std::size_t>(std::count_if(guests_.begin(), guests_.end(), [](const auto& entry) {
        return !entry.second.id.empty() && !entry.second.letGo && !entry.second.pending;
    }));
}

std::size_t NearbyHostLink::pendingCount() const
{
    return static_cast<std::size_t>(std::count_if(guests_.begin(), guests_.end(), [](const auto& entry) {
        return entry.second.pending && !entry.second.letGo;
    }));
}

bool NearbyHostLink::makeRoomForPlayer(const Guest& newcomer)
{
    if (dropIdle()) {
        return true;
    }
    Guest* watcher = nullptr;
    for (auto& [serial, guest] : guests_) {
        if (&guest != &newcomer && !guest.id.empty() && !guest.letGo && !guest.pending && guest.wish != Wish::play &&
            (!watcher || guest.since > watcher->since)) {
            watcher = &guest;
        }
    }
    if (!watcher) {
        return false;
    }
    turnAway(*watcher);
    return true;
}

bool NearbyHostLink::admit(Guest& guest, const NetMessage& message)
{
    const auto* hello = message.as<NetMessage::Hello>();
    if (placesTaken() < kMaxGuests) {
        guest.pending = false;
        return true;
    }
    // A friend coming back to the seat the table holds for him takes a place past the cap
    // rather than anybody else's: the people who came while he was away keep theirs, and he
    // is never kept from his seat until one of them leaves. Such places stay few, since a
    // held seat is given back once. A greeting that only says it holds a secret waits, still
    // without a place, for the host's challenge: the place goes to the answer that proves it.
    if (hello && returnsToHeldSeat && returnsToHeldSeat(guest.id, message)) {
        if (!hello->proof || !hello->proof->empty()) {
            guest.pending = false;
        }
        return true;
    }
    if (hello && makeRoomForPlayer(guest)) {
        guest.pending = false;
        return true;
    }
    turnAway(guest);
    return false;
}

bool NearbyHostLink::answering(const Guest& guest) const
{
    return guest.challenged && scheduler_.now() - *guest.challenged < kGrace;
}

NearbyHostLink::Guest* NearbyHostLink::idlest()
{
    Guest* found = nullptr;
    for (auto& [serial, guest] : guests_) {
        if (!guest.id.empty() && !guest.letGo && !guest.pending && guest.wish == Wish::none && !answering(guest) &&
            (!found || guest.since < found->since)) {
            found = &guest;
        }
    }
    return found && scheduler_.now() - found->since >= kGrace ? found : nullptr;
}

bool NearbyHostLink::dropIdle()
{
    Guest* guest = idlest();
    if (!guest) {
        return false;
    }
    letGo(*guest);
    return true;
}

void NearbyHostLink::received(std::uint64_t serial, const NetMessage& message)
{
    const auto it = guests_.find(serial);
    if (it == guests_.end() || it->second.id.empty() || it->second.letGo) {
        return;
    }
    Guest& guest = it->second;
    using K = NetMessage::Kind;
    const K kind = message.kind();
    if (kind == K::hello || kind == K::spectate || kind == K::askSeat || kind == K::leave) {
        // Every seat change makes the host redo the table and show it to everyone: one peer
        // may make only a few a second, counted by its address over all its connections, so
        // opening new ones buys nothing. Those beyond are not carried out, and a connection
        // that keeps sending them anyway is let go.
        std::vector<std::pair<std::string, PeerLedger::Budget>> budgets;
        for (auto& key : ledgerKeys(guest)) {
            budgets.emplace_back(std::move(key), PeerLedger::Budget{kSeatChangesBurst, kSeatChangesPerSecond});
        }
        const bool allowed = ledger_.takeSeatChange(budgets, scheduler_.now());
        if (!allowed) {
            if (++guest.seatChangesRefused > kMaxSeatChangesRefused) {
                letGo(guest);
            }
            return;
        }
        if (guest.pending && kind != K::leave && !admit(guest, message)) {
            return;
        }
        if (kind == K::leave) {
            // Leaving gives the seat up: a peer that stays on asks again in time or goes.
            guest.wish = guest.asked = Wish::none;
            guest.since = scheduler_.now();
        } else {
            // Only asked: what it holds is what the host grants (noted as the answer goes out),
            // so a request the host ignores or refuses leaves the peer as idle as before.
            guest.asked = kind == K::spectate ? Wish::watch : Wish::play;
        }
    }
    if (onMessage) {
        onMessage(guest.id, message); // may destroy this link: nothing after it
    }
}

void NearbyHostLink::watchIdle()
{
    if (idleWatch_.isPending() || guests_.empty()) {
        return;
    }
    idleWatch_ = startTask(scheduler_, std::chrono::seconds(1), [this] {
        // A peer that introduced itself and then only keeps the connection warm, without
        // asking for a seat or to watch, gives its place up.
        const TimePoint now = scheduler_.now();
        for (auto& [serial, guest] : guests_) {
            if (guest.id.empty() || guest.letGo) {
                continue;
            }
            // A newcomer let in past the places says what it wants at once, or goes.
            if (guest.pending && now - guest.since >= kGrace) {
                turnAway(guest);
            } else if (guest.wish == Wish::none && now - guest.since >= kAskWithin && !answering(guest)) {
                letGo(guest);
            }
        }
        watchIdle();
    });
}

void NearbyHostLink::ended(std::uint64_t serial)
{
    const auto it = guests_.find(serial);
    if (it == guests_.end()) {
        return;
    }
    const std::string id = it->second.id;
    if (!it->second.letGo && it->second.wish == Wish::none && !it->second.device.empty()) {
        ledger_.noteIdle(ledgerKeys(it->second), it->second.since, scheduler_.now());
    }
    retireLater(std::move(it->second.socket));
    guests_.erase(it);
    if (!id.empty() && onPeerDisconnected) {
        onPeerDisconnected(id); // may destroy this link: nothing after it
    }
}

void NearbyHostLink::granted(Guest& guest)
{
    if (guest.asked == Wish::none || guest.wish == guest.asked) {
        return;
    }
    guest.wish = guest.asked;
    guest.since = scheduler_.now();
    ledger_.clearIdle(ledgerKeys(guest));
}

void NearbyHostLink::send(const NetMessage& message, const std::string& to)
{
    for (auto& [serial, guest] : guests_) {
        if (guest.id != to) {
            continue;
        }
        guest.socket->connection().send(message);
        if (endsPeerStay(message)) {
            // Once the goodbye has left, the connection closes, and the peer's device and
            // address stay refused while this link lives, so greeting again from a new
            // connection gets it nowhere.
            shutOut(guest);
            return;
        }
        using K = NetMessage::Kind;
        switch (message.kind()) {
        case K::started:
        case K::lobby:
        case K::cardLobby:
        case K::state:
        case K::cardState:
            // The host lets only the people at its table in and shows its table only to them:
            // what the peer asked for last is granted.
            granted(guest);
            break;
        case K::challenge:
            // The peer answers at once; the first challenge of a connection gives it the time.
            if (!guest.challenged) {
                guest.challenged = scheduler_.now();
            }
            break;
        case K::seatDeclined:
            // A watcher asked to play and was told no: it still only watches.
            if (guest.wish != Wish::none) {
                guest.wish = guest.asked = Wish::watch;
            }
            break;
        case K::rejected:
            // Refused, the peer holds nothing: it asks again in time or gives its place up. A
            // peer that held nothing is as idle as before the refusal.
            if (guest.wish != Wish::none) {
                guest.since = scheduler_.now();
            }
            guest.wish = guest.asked = Wish::none;
            // A peer that keeps asking for what it is refused is not a guest: let it go.
            if (++guest.refusals > kMaxRefusals) {
                letGo(guest);
            }
            break;
        default:
            break;
        }
        return;
    }
}

void NearbyHostLink::sendFrame(const std::string& frame, const std::vector<std::string>& to)
{
    for (auto& [serial, guest] : guests_) {
        if (guest.id.empty()) {
            continue;
        }
        for (const auto& peer : to) {
            if (guest.id == peer) {
                guest.socket->connection().sendFrame(frame);
                break;
            }
        }
    }
}

void NearbyHostLink::close()
{
    if (advertiser_) {
        advertiser_->withdraw();
    }
    server_.close();
    idleWatch_.cancel();
    // Each socket sends what is queued (the closing notice) and closes; nobody is told here,
    // the owner asked for it.
    guests_.clear();
}

// ---- guest ----

NearbyGuestLink::NearbyGuestLink(Scheduler& scheduler, std::string localName, std::string hostName,
                                 NearbyEndpoint endpoint)
    : scheduler_(scheduler), localName_(std::move(localName)), hostName_(std::move(hostName)),
      endpoint_(std::move(endpoint))
{
    timeout_ = startTask(scheduler_, kConnectTimeout, [this] { lost(); });
    // Connect from the event loop: the owner sets its callbacks right after creating the link.
    QTimer::singleShot(0, &context_, [this] { tryNext(); });
}

NearbyGuestLink::~NearbyGuestLink()
{
    over_ = true;
}

void NearbyGuestLink::tryNext()
{
    if (over_) {
        return;
    }
    if (nextAddress_ >= endpoint_.addresses.size()) {
        lost();
        return;
    }
    retireLater(std::move(socket_));
    const QHostAddress address = endpoint_.addresses[nextAddress_++];
    auto* socket = new QTcpSocket;
    socket_ = std::make_unique<NearbySocket>(scheduler_, socket, localName_);
    auto reached = std::make_shared<bool>(false);
    NearbyConnection& connection = socket_->connection();
    connection.onIntroduced = [this](const std::string&) {
        connected_ = true;
        timeout_.cancel();
        if (onPeerConnected) {
            onPeerConnected(hostName_);
        }
    };
    connection.onMessage = [this](const NetMessage& message) {
        if (connected_ && onMessage) {
            onMessage(hostName_, message);
        }
    };
    connection.onEnded = [this, reached] {
        // An address that cannot be reached: try the host's next one. Anything later (a
        // refusal, the host closing or falling silent) ends the link.
        if (!*reached) {
            QTimer::singleShot(0, &context_, [this] { tryNext(); });
        } else {
            lost();
        }
    };
    QObject::connect(socket, &QAbstractSocket::connected, &context_, [this, reached] {
        *reached = true;
        socket_->start();
    });
    socket->connectToHost(address, endpoint_.port);
}

void NearbyGuestLink::lost()
{
    if (over_) {
        return;
    }
    over_ = true;
    connected_ = false;
    timeout_.cancel();
    retireLater(std::move(socket_));
    if (onPeerDisconnected) {
        onPeerDisconnected(hostName_); // may destroy this link: nothing after it
    }
}

void NearbyGuestLink::send(const NetMessage& message, const std::string& to)
{
    if (connected_ && !over_ && socket_ && to == hostName_) {
        socket_->connection().send(message);
    }
}

std::string NearbyGuestLink::hostEndOf(const std::string& peer) const
{
    if (!socket_ || peer != hostName_) {
        return {};
    }
    const QTcpSocket* socket = socket_->socket();
    return endpointText(socket->peerAddress(), socket->peerPort());
}

void NearbyGuestLink::close()
{
    over_ = true;
    connected_ = false;
    timeout_.cancel();
    socket_.reset();
}

} // namespace parlorix
