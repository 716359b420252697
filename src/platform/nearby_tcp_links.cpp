#include "platform/nearby_tcp_links.hpp"

#include "core/localizer.hpp"
#include "net/nearby_advert.hpp"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <utility>

namespace parlorix {

namespace {

// The longest a closing socket may take to hand over what is queued before it is cut.
constexpr int kFlushWithinMs = 5000;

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
    NearbyConnection::Io io;
    io.write = [this](std::string_view bytes) { socket_->write(bytes.data(), qint64(bytes.size())); };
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
        if (!guest.id.empty()) {
            peers.push_back(guest.id);
        }
    }
    return peers;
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
        // Only people who introduced themselves take a guest's place; connections still saying
        // hello are few at any time, so a peer opening them in a loop runs out of places
        // instead of this process running out of descriptors.
        if (!open_ || connectedPeers().size() >= kMaxGuests || silentCount() >= kMaxSilent) {
            socket->setParent(nullptr);
            retireSocket(socket);
            continue;
        }
        const std::uint64_t serial = nextSerial_++;
        Guest& guest = guests_[serial];
        guest.socket = std::make_unique<NearbySocket>(scheduler_, socket, localName_);
        NearbyConnection& connection = guest.socket->connection();
        connection.onIntroduced = [this, serial](const std::string& name) { introduced(serial, name); };
        connection.onMessage = [this, serial](const NetMessage& message) {
            const auto it = guests_.find(serial);
            if (it != guests_.end() && !it->second.id.empty() && onMessage) {
                onMessage(it->second.id, message);
            }
        };
        connection.onEnded = [this, serial] { ended(serial); };
        guest.socket->start();
    }
}

std::size_t NearbyHostLink::silentCount() const
{
    return static_cast<std::size_t>(
        std::count_if(guests_.begin(), guests_.end(), [](const auto& entry) { return entry.second.id.empty(); }));
}

void NearbyHostLink::introduced(std::uint64_t serial, const std::string& name)
{
    const auto it = guests_.find(serial);
    if (it == guests_.end()) {
        return;
    }
    // The guest cap holds when a burst of connections introduce themselves together, not only
    // when they were accepted: the late ones are let go unnamed.
    if (connectedPeers().size() >= kMaxGuests) {
        it->second.socket->connection().drop();
        return;
    }
    std::string id = name + " #" + std::to_string(serial);
    if (id == localName_) {
        id += " (guest)";
    }
    it->second.id = id;
    if (onPeerConnected) {
        onPeerConnected(id);
    }
}

void NearbyHostLink::ended(std::uint64_t serial)
{
    const auto it = guests_.find(serial);
    if (it == guests_.end()) {
        return;
    }
    const std::string id = it->second.id;
    retireLater(std::move(it->second.socket));
    guests_.erase(it);
    if (!id.empty() && onPeerDisconnected) {
        onPeerDisconnected(id); // may destroy this link: nothing after it
    }
}

void NearbyHostLink::send(const NetMessage& message, const std::string& to)
{
    for (auto& [serial, guest] : guests_) {
        if (guest.id == to) {
            guest.socket->connection().send(message);
            // A peer that keeps asking for what it is refused is not a guest: let it go.
            if (message.kind() == NetMessage::Kind::rejected && ++guest.refusals > kMaxRefusals) {
                guest.socket->connection().drop();
            }
            return;
        }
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

void NearbyGuestLink::close()
{
    over_ = true;
    connected_ = false;
    timeout_.cancel();
    socket_.reset();
}

} // namespace parlorix
