#pragma once

// A stranger's chat server, as the player's own server meets it: an external component of the
// throwaway Prosody (see prosody_fixture) that speaks for every address of its domain, sending
// whatever the test writes, and keeps what comes back.

#include <QByteArray>
#include <QTcpSocket>

#include <string>

namespace parlorix::test {

class ProsodyFixture;

class StrangerServer {
public:
    explicit StrangerServer(const ProsodyFixture& prosody);

    // Connects and waits on the event loop until the server has taken the component in.
    bool connect();
    // Any stanzas, written as they stand; "from" must be an address of strangerDomain().
    void send(const std::string& xml);
    // Waits until everything written has left this side.
    bool flush();
    static std::string domain();
    // Whether a presence of this type to this address came, since the component was taken in.
    bool heardPresence(const std::string& to, const std::string& type) const;

private:
    void read();

    const ProsodyFixture& prosody_;
    QTcpSocket socket_;
    QByteArray heard_;
    bool accepted_ = false;
};

} // namespace parlorix::test
