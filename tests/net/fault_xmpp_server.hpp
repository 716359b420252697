#pragma once

// A chat server of the tests' own on 127.0.0.1 that misbehaves on purpose. It speaks just
// enough XMPP for one client to sign in (plain stream start, STARTTLS, the TLS handshake over
// GnuTLS, SASL PLAIN, resource binding, an empty roster, an empty answer to every other
// request, or a roster of the test's) and then lets a test break the stream: garbage bytes, a record that does not
// decrypt, a fatal alert, close_notify. It can also stall after <proceed/>, put a warning
// alert in the same segment as its handshake reply, or run with a protocol choice of the
// test's. It watches what the client sends back: an alert, close_notify, its XML. After the
// sign-in it can send any XML of the test's, stream one endless stanza, or go quiet (keep the
// connection open and never answer again).

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gnutls/gnutls.h>

#include <optional>
#include <string>

namespace parlorix::test {

class FaultXmppServer {
public:
    struct Options {
        std::string certificateFile;
        std::string keyFile;
        // GnuTLS priorities of the server (which protocols and exchanges it offers).
        std::string priorities = "NORMAL";
        // Says <proceed/> and then nothing more.
        bool stallAfterProceed = false;
        // A TLS 1.2 warning alert right after the ServerHello, in the same write.
        bool warningInReply = false;
        // The address the client is bound to.
        std::string jid = "ann@localhost/parlorix";
        // What the server says where the stream starts before TLS, and where it starts again
        // right after TLS, in place of its usual declaration and header (the features follow).
        std::optional<std::string> headerBeforeTls;
        std::optional<std::string> headerAfterTls;
        // The items of the roster it answers with.
        std::string rosterItems;
    };

    explicit FaultXmppServer(Options options);
    ~FaultXmppServer();
    FaultXmppServer(const FaultXmppServer&) = delete;
    FaultXmppServer& operator=(const FaultXmppServer&) = delete;

    int port() const { return listener_.serverPort(); }

    // What the client did.
    bool proceeded() const { return starttls_; }
    bool handshakeDone() const { return handshakeDone_; }
    bool bound() const { return bound_; }
    // The alert the client sent, if any (GnuTLS alert number).
    std::optional<int> alertFromClient() const { return alertFromClient_; }
    bool closeNotifyFromClient() const { return closeNotify_; }
    bool clientGone() const { return gone_; }

    // Faults after the handshake.
    void sendGarbage();
    void sendBadRecord();
    void sendFatalAlert();
    void sendCloseNotify();
    // Any XML over the TLS stream.
    void send(const std::string& xml);
    // One message stanza of this many bytes, written as fast as the client reads until the
    // client goes or all of it is out.
    void streamStanza(std::size_t bytes);
    // From now on nothing is answered nor sent; the connection stays open.
    void goQuiet() { quiet_ = true; }
    // The XML the client sent after the handshake (the first 64 KiB), and how many bytes this
    // server wrote after it.
    const std::string& heard() const { return heard_; }
    std::size_t written() const { return written_; }
    // How many clients connected so far.
    int connections() const { return connections_; }

private:
    static ssize_t pull(void* self, void* data, std::size_t size);
    static ssize_t push(void* self, const void* data, std::size_t size);
    void accept();
    void received();
    void plain();
    void tls();
    void script();
    void sendXml(const std::string& xml);
    void flush();
    void endSession();
    void streamMore();

    Options options_;
    QTcpServer listener_;
    QPointer<QTcpSocket> socket_;
    gnutls_certificate_credentials_t credentials_ = nullptr;
    gnutls_session_t session_ = nullptr;
    QByteArray plainIn_;
    QByteArray tlsIn_;
    QByteArray out_;
    std::string xmlIn_;
    bool starttls_ = false;
    bool handshakeDone_ = false;
    bool warned_ = false;
    bool authed_ = false;
    bool bound_ = false;
    bool closeNotify_ = false;
    bool gone_ = false;
    std::optional<int> alertFromClient_;
    std::string heard_;
    std::size_t written_ = 0;
    std::size_t streamLeft_ = 0;
    bool quiet_ = false;
    int connections_ = 0;
};

} // namespace parlorix::test
