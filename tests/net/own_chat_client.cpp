/*
 * Sets up the gloox client so that signing in needs an encrypted stream, then drives its socket by
 * hand until the server accepts the account.
 */
#include "own_chat_client.hpp"

#include "event_loop_wait.hpp"
#include "platform/xmpp_online_service_tls.hpp"

#include <memory>
#include <vector>

namespace parlorix::test {

OwnChatClient::OwnChatClient(const std::string& address, const std::string& password, int port,
                             const std::string& caFile)
    : gloox::Client(gloox::JID(address), password)
{
    setServer("127.0.0.1");
    setPort(port);
    setTls(gloox::TLSRequired);
    setCompression(false);
    setStreamManagement(false, false);
    setSASLMechanisms(gloox::SaslMechScramSha1 | gloox::SaslMechScramSha1Plus | gloox::SaslMechPlain);
    setEncryptionImpl(new XmppTls(this, "localhost",
                                  std::make_shared<const XmppTrustStore>(std::vector<std::string>{caFile})));
    registerConnectionListener(this);
}

bool OwnChatClient::signIn()
{
    // connect(false) returns without waiting, so each poll reads what has arrived until onConnect
    // sets `up`.
    return connect(false) && waitFor([&] {
               recv(0);
               return up;
           });
}

} // namespace parlorix::test
