#include "platform/xmpp_guarded_client.hpp"

#include <gloox/connectionbase.h>

namespace parlorix {

void GuardedXmppClient::handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data)
{
    if (onReceived) {
        onReceived();
    }
    if ((m_encryption && m_encryptionActive) || (m_compression && m_compressionActive)) {
        // Not XML yet: read once decrypted or decompressed.
        gloox::Client::handleReceivedData(connection, data);
        return;
    }
    guarded(data, [&](const std::string& xml) { gloox::Client::handleReceivedData(connection, xml); });
}

void GuardedXmppClient::handleDecryptedData(const gloox::TLSBase* base, const std::string& data)
{
    if (m_compression && m_compressionActive) {
        gloox::Client::handleDecryptedData(base, data);
        return;
    }
    guarded(data, [&](const std::string& xml) { gloox::Client::handleDecryptedData(base, xml); });
}

void GuardedXmppClient::handleDecompressedData(const std::string& data)
{
    guarded(data, [&](const std::string& xml) { gloox::Client::handleDecompressedData(xml); });
}

template <typename Pass>
void GuardedXmppClient::guarded(const std::string& data, Pass pass)
{
    if (ended_) {
        return;
    }
    // gloox's parser reads only the guard's own copy of what it kept.
    std::string xml;
    const std::size_t dropped = guard_.dropped();
    guard_.feed(data, xml);
    if (!xml.empty()) {
        pass(xml);
    }
    if (guard_.dropped() != dropped && onDropped) {
        onDropped();
    }
    if (guard_.verdict() != XmlStreamGuard::Verdict::fine) {
        endStream();
    }
}

void GuardedXmppClient::endStream()
{
    if (ended_) {
        return;
    }
    ended_ = true;
    if (!m_connection || m_connection->state() != gloox::StateConnected) {
        return; // the parser already ended it (a stream error in what passed)
    }
    switch (guard_.verdict()) {
    case XmlStreamGuard::Verdict::fine:
        return;
    case XmlStreamGuard::Verdict::closed:
        // Our own end of the stream answers the server's; then the connection closes.
        gloox::ClientBase::disconnect(gloox::ConnStreamClosed);
        return;
    case XmlStreamGuard::Verdict::malformed:
        send("<stream:error><not-well-formed xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>");
        break;
    case XmlStreamGuard::Verdict::tooLarge:
        send("<stream:error><policy-violation xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>");
        break;
    }
    gloox::ClientBase::disconnect(gloox::ConnParseError);
}

} // namespace parlorix
