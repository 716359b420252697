#pragma once

// Another account's own chat client, for tests that need one beside the player's program: gloox
// with its blocking socket, signed in to the throwaway server on 127.0.0.1 over TLS that trusts
// the test CA only. The test polls it (recv(0)) between its other steps.

#include <gloox/client.h>
#include <gloox/connectionlistener.h>

#include <string>

namespace parlorix::test {

class OwnChatClient : public gloox::Client, public gloox::ConnectionListener {
public:
    // `address` is the full one, with the resource the client signs in under.
    OwnChatClient(const std::string& address, const std::string& password, int port, const std::string& caFile);

    // Connects and waits on the event loop until the server has signed the client in.
    bool signIn();

    void onConnect() override { up = true; }
    void onDisconnect(gloox::ConnectionError) override { up = false; }
    bool onTLSConnect(const gloox::CertInfo& info) override { return info.status == gloox::CertOk; }
    bool up = false;
};

} // namespace parlorix::test
