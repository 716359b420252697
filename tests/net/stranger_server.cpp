/*
 * Joins a local Prosody as a component over plain TCP and records what the server sends back.
 * connect() opens the stream, answers the stream id with a digest and waits for acceptance, while
 * read(), called by the socket, gathers bytes in heard_ for connect() and heardPresence() to
 * search. Both need a running event loop, and stanzas belong after a successful connect().
 */
#include "stranger_server.hpp"

#include "event_loop_wait.hpp"
#include "prosody_fixture.hpp"

#include <QCryptographicHash>
#include <QHostAddress>

namespace parlorix::test {

StrangerServer::StrangerServer(const ProsodyFixture& prosody) : prosody_(prosody)
{
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { read(); });
}

std::string StrangerServer::domain()
{
    return ProsodyFixture::strangerDomain();
}

bool StrangerServer::connect()
{
    socket_.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(prosody_.componentPort()));
    if (!waitFor([&] { return socket_.state() == QAbstractSocket::ConnectedState; })) {
        return false;
    }
    send("<stream:stream xmlns='jabber:component:accept' xmlns:stream='http://etherx.jabber.org/streams' to='"
         + domain() + "'>");
    // The handshake: the SHA-1 of the stream's id and the shared secret, in hexadecimal.
    QByteArray id;
    // The reply may arrive in pieces, so the id counts only once its closing quote is there. In "
    // id='ab'" the mark is at 0, the quote at 7, and mid(5, 2) gives ab.
    if (!waitFor([&] {
            const qsizetype at = heard_.indexOf(" id='");
            const qsizetype quote = at < 0 ? -1 : heard_.indexOf('\'', at + 5);
            if (quote > 0) {
                id = heard_.mid(at + 5, quote - at - 5);
            }
            return quote > 0;
        })) {
        return false;
    }
    const QByteArray digest = QCryptographicHash::hash(id + QByteArray::fromStdString(ProsodyFixture::componentSecret()),
                                                       QCryptographicHash::Sha1)
                                  .toHex();
    send("<handshake>" + digest.toStdString() + "</handshake>");
    return waitFor([&] { return accepted_; });
}

void StrangerServer::read()
{
    heard_ += socket_.readAll();
    if (!accepted_ && heard_.contains("<handshake/>")) {
        accepted_ = true;
        // Drops the stream header and the handshake, so that heardPresence() does not search them.
        heard_.clear();
    }
}

bool StrangerServer::heardPresence(const std::string& to, const std::string& type) const
{
    // Cutting at each '<' keeps a start tag and its attributes in one piece, so type and address
    // must match on the same presence.
    for (const QByteArray& stanza : heard_.split('<')) {
        if (stanza.startsWith("presence ") && stanza.contains(QByteArray::fromStdString("to='" + to + "'"))
            && stanza.contains(QByteArray::fromStdString("type='" + type + "'"))) {
            return true;
        }
    }
    return false;
}

void StrangerServer::send(const std::string& xml)
{
    socket_.write(xml.data(), static_cast<qint64>(xml.size()));
}

bool StrangerServer::flush()
{
    return waitFor([&] { return socket_.bytesToWrite() == 0; }, 30'000);
}

} // namespace parlorix::test
