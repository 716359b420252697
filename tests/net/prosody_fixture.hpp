#pragma once

// A throwaway Prosody on 127.0.0.1 for the online service's tests: its own folder (config,
// data, log, a test CA and a localhost certificate made with openssl), a free port, no
// federation, Debian's default client rate limit, chat messages to an absent account stored
// until it signs in. A stranger's server is played by an external component on a second port:
// it speaks for every address of its own domain, as another server does over federation.
// Stopped and removed with the object.

#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace parlorix::test {

class ProsodyFixture {
public:
    ProsodyFixture();
    ~ProsodyFixture();

    // Empty when the server could not be started (then why() says what went wrong).
    bool running() const { return running_; }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    std::string domain() const { return "localhost"; }
    // The stranger's server: its domain, the port and the secret it connects with.
    static std::string strangerDomain() { return "stranger.localhost"; }
    int componentPort() const { return componentPort_; }
    static std::string componentSecret() { return "stranger-secret"; }
    // The test CA clients must trust, and a CA nobody trusts for the untrusted-certificate test.
    std::string caFile() const;
    std::string otherCaFile() const;
    // Creates an account from outside, as an administrator would.
    bool registerUser(const std::string& node, const std::string& password);

private:
    bool run(const QString& program, const QStringList& args, int timeoutMs = 15000);
    bool makeCertificates();
    bool start();

    QTemporaryDir dir_;
    std::unique_ptr<QProcess> server_;
    bool running_ = false;
    int port_ = 0;
    int componentPort_ = 0;
    std::string why_;
};

} // namespace parlorix::test
