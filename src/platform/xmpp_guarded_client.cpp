#include "platform/xmpp_guarded_client.hpp"

#include <gloox/connectionbase.h>

namespace parlorix {

void GuardedXmppClient::handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data)
{
    if (onReceived) {
        onReceived();
    }
    if ((m_encryption && m_encryptionActive) || (m_compression && m_compressionActive)) {
        // Not XML yet: checked once decrypted or decompressed.
        gloox::Client::handleReceivedData(connection, data);
        return;
    }
    guarded(data, [&](const std::string& bytes) { gloox::Client::handleReceivedData(connection, bytes); });
}

void GuardedXmppClient::handleDecryptedData(const gloox::TLSBase* base, const std::string& data)
{
    if (m_compression && m_compressionActive) {
        gloox::Client::handleDecryptedData(base, data);
        return;
    }
    guarded(data, [&](const std::string& bytes) { gloox::Client::handleDecryptedData(base, bytes); });
}

void GuardedXmppClient::handleDecompressedData(const std::string& data)
{
    guarded(data, [&](const std::string& bytes) { gloox::Client::handleDecompressedData(bytes); });
}

template <typename Pass>
void GuardedXmppClient::guarded(const std::string& data, Pass pass)
{
    if (ended_) {
        return;
    }
    const std::size_t accepted = guard_.feed(data);
    if (accepted == data.size()) {
        pass(data);
    } else if (accepted > 0) {
        pass(data.substr(0, accepted));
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
    case XmlStreamGuard::Verdict::tooDeep:
    case XmlStreamGuard::Verdict::tooLarge:
        send("<stream:error><policy-violation xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>");
        break;
    }
    gloox::ClientBase::disconnect(gloox::ConnParseError);
}

} // namespace parlorix
