#include "platform/xmpp_transport.hpp"

#include <QTimer>

#include <charconv>

namespace parlorix {

QtXmppConnection::QtXmppConnection(gloox::ConnectionDataHandler* handler, const std::string& host, int port)
    : gloox::ConnectionBase(handler), socket_(new QTcpSocket(this))
{
    setServer(host, port);
    // Read a piece at a time (below), the socket holds at most this much more: a server that
    // sends faster than that is held back by TCP instead of filling our memory.
    socket_->setReadBufferSize(256 * 1024);
    QObject::connect(socket_, &QTcpSocket::connected, this, [this] {
        m_state = gloox::StateConnected;
        if (m_handler) {
            m_handler->handleConnect(this);
        }
    });
    QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { readSome(); });
    QObject::connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            failed(gloox::ConnConnectionRefused);
            break;
        case QAbstractSocket::HostNotFoundError:
            failed(gloox::ConnDnsError);
            break;
        case QAbstractSocket::RemoteHostClosedError:
            closedByPeer();
            break;
        default:
            failed(gloox::ConnIoError);
            break;
        }
    });
    QObject::connect(socket_, &QTcpSocket::disconnected, this, [this] { closedByPeer(); });
}

QtXmppConnection::~QtXmppConnection()
{
    m_handler = nullptr;
    socket_->disconnect(this);
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        return;
    }
    // What was written last (a table's closing words, the stream's end) still goes out: the
    // socket lives on alone until it has flushed and closed, or for a few seconds at most.
    QTcpSocket* socket = socket_;
    socket->setParent(nullptr);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); socket->deleteLater(); });
    socket->disconnectFromHost();
}

void QtXmppConnection::deliverPiece()
{
    // However much arrived while the program was busy, one piece is decrypted and parsed at a
    // time (with the stanza it completes).
    constexpr qint64 kPiece = 16 * 1024;
    const QByteArray data = socket_->read(kPiece);
    in_ += data.size();
    if (m_handler && m_state == gloox::StateConnected && !data.isEmpty()) {
        m_handler->handleReceivedData(this, std::string(data.constData(), static_cast<std::size_t>(data.size())));
    }
}

void QtXmppConnection::readSome()
{
    deliverPiece();
    // The rest on the next turn of the event loop (readyRead does not come again for it).
    if (!moreQueued_ && m_state == gloox::StateConnected && socket_->bytesAvailable() > 0) {
        moreQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            moreQueued_ = false;
            readSome();
        });
    }
}

void QtXmppConnection::closedByPeer()
{
    // What the server sent before it closed is read first (its last words, a stream error).
    while (m_state == gloox::StateConnected && socket_->bytesAvailable() > 0) {
        deliverPiece();
    }
    failed(gloox::ConnStreamClosed);
}

void QtXmppConnection::failed(gloox::ConnectionError error)
{
    if (m_state == gloox::StateDisconnected) {
        return;
    }
    m_state = gloox::StateDisconnected;
    if (m_handler) {
        m_handler->handleDisconnect(this, error);
    }
}

gloox::ConnectionError QtXmppConnection::connect()
{
    if (m_state != gloox::StateDisconnected) {
        return gloox::ConnNoError;
    }
    m_state = gloox::StateConnecting;
    socket_->connectToHost(QString::fromStdString(m_server), static_cast<quint16>(m_port > 0 ? m_port : 5222));
    return gloox::ConnNoError;
}

bool QtXmppConnection::send(const std::string& data)
{
    if (m_state != gloox::StateConnected) {
        return false;
    }
    out_ += static_cast<long int>(data.size());
    return socket_->write(data.data(), static_cast<qint64>(data.size())) == static_cast<qint64>(data.size());
}

void QtXmppConnection::disconnect()
{
    if (m_state == gloox::StateConnected && beforeClose) {
        beforeClose();
    }
    // gloox already knows: no disconnect report back to it.
    m_state = gloox::StateDisconnected;
    socket_->disconnectFromHost();
}

void QtXmppConnection::abort()
{
    socket_->abort();
}

void QtXmppConnection::breakOff()
{
    failed(gloox::ConnIoError);
    socket_->abort();
}

gloox::ConnectionBase* QtXmppConnection::newInstance() const
{
    return new QtXmppConnection(m_handler, m_server, m_port);
}

void QtXmppConnection::getStatistics(long int& totalIn, long int& totalOut)
{
    totalIn = in_;
    totalOut = out_;
}

namespace {

template <typename T>
std::optional<T> number(const std::string& text)
{
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

EnvelopeExtension::EnvelopeExtension(const gloox::Tag* tag) : gloox::StanzaExtension(kType)
{
    if (!tag || tag->name() != "table" || tag->xmlns() != kNamespace) {
        return;
    }
    const auto kind = onlineKindFromName(tag->findAttribute("kind"));
    const std::string match = tag->findAttribute("match");
    if (!kind || match.empty() || match.size() > 64) {
        return;
    }
    OnlineEnvelope e;
    e.kind = *kind;
    e.match = match;
    e.accept = tag->findAttribute("accept") == "1";
    e.name = cutPeerText(tag->findAttribute("name"));
    if (e.kind == OnlineEnvelope::Kind::data) {
        const auto seq = number<std::uint64_t>(tag->findAttribute("seq"));
        const auto index = number<std::uint32_t>(tag->findAttribute("part"));
        const auto count = number<std::uint32_t>(tag->findAttribute("parts"));
        const std::string& text = tag->cdata();
        if (!seq || !index || !count || text.size() > kOnlinePartChars) {
            // Counted as undecodable by the link through the reassembler's checks.
            e.part = OnlinePart{seq.value_or(0), 0, 0, {}};
        } else {
            e.part = OnlinePart{*seq, *index, *count, text};
        }
    }
    envelope_ = std::move(e);
}

EnvelopeExtension::EnvelopeExtension(OnlineEnvelope envelope)
    : gloox::StanzaExtension(kType), envelope_(std::move(envelope))
{
}

const std::string& EnvelopeExtension::filterString() const
{
    static const std::string filter = "/message/table[@xmlns='" + std::string(kNamespace) + "']";
    return filter;
}

gloox::Tag* EnvelopeExtension::tag() const
{
    if (!envelope_) {
        return nullptr;
    }
    const OnlineEnvelope& e = *envelope_;
    auto* t = new gloox::Tag("table");
    t->setXmlns(kNamespace);
    t->addAttribute("kind", std::string(onlineKindName(e.kind)));
    t->addAttribute("match", e.match);
    if (e.kind == OnlineEnvelope::Kind::answer) {
        t->addAttribute("accept", e.accept ? "1" : "0");
    }
    if (!e.name.empty()) {
        t->addAttribute("name", e.name);
    }
    if (e.kind == OnlineEnvelope::Kind::data) {
        t->addAttribute("seq", std::to_string(e.part.seq));
        t->addAttribute("part", std::to_string(e.part.index));
        t->addAttribute("parts", std::to_string(e.part.count));
        t->setCData(e.part.text);
    }
    return t;
}

} // namespace parlorix
