#pragma once

#include <gloox/tlsbase.h>

#include <gnutls/gnutls.h>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The trusted certificates, parsed once and shared by every connection of one service: the
// system's bundle is several megabytes once parsed, too much to read again at every sign-in.
class XmppTrustStore {
public:
    explicit XmppTrustStore(std::vector<std::string> caFiles);
    ~XmppTrustStore();
    XmppTrustStore(const XmppTrustStore&) = delete;
    XmppTrustStore& operator=(const XmppTrustStore&) = delete;

    // nullptr when none could be made.
    gnutls_certificate_credentials_st* credentials() const { return credentials_; }
    // How many certificates were read (none means nothing can be verified).
    int certificateCount() const { return count_; }

private:
    gnutls_certificate_credentials_st* credentials_ = nullptr;
    int count_ = 0;
};

// gloox's TLS step over GnuTLS, written here because gloox's own GnuTLS client never frees its
// credentials (the parsed trust store with them) and ignores the client's certificate list.
// The handshake checks the chain against the shared trust store, the certificate's name
// against the account's domain and its purpose (a server's); a failed check fails the
// handshake, and the server is told with an alert. TLS 1.2 at least, forward-secret key
// exchanges only, no SHA-1 signatures. Everything it owns is released in cleanup() and on
// destruction.
//
// gloox ignores what its TLS step says after the handshake (a record that cannot be read, a
// send that failed, the server's close_notify): onBroken hears it instead, once, so that the
// connection can be ended like a lost one.
class XmppTls final : public gloox::TLSBase {
public:
    XmppTls(gloox::TLSHandler* handler, const std::string& domain, std::shared_ptr<const XmppTrustStore> trust);
    ~XmppTls() override;

    bool init(const std::string& clientKey = gloox::EmptyString, const std::string& clientCerts = gloox::EmptyString,
              const gloox::StringList& cacerts = gloox::StringList()) override;
    bool encrypt(const std::string& data) override;
    int decrypt(const std::string& data) override;
    void cleanup() override;
    bool handshake() override;
    // The trust store is given at construction; gloox's lists are not used.
    void setCACerts(const gloox::StringList&) override {}
    void setClientCert(const std::string&, const std::string&) override {}

    // Says goodbye before the connection closes: close_notify after a handshake that was
    // accepted, a bad_certificate alert while the certificate is being turned down.
    void bye();
    // The stream is unusable (fatal TLS result, close_notify from the server, a failed send).
    std::function<void()> onBroken;

    // How many of these exist now (the sign-in benchmark and the tests watch it go back to 0).
    static int liveCount();

private:
    static ssize_t pull(void* self, void* data, std::size_t size);
    static ssize_t push(void* self, const void* data, std::size_t size);
    void readRecords();
    void fillCertInfo();
    void broke();

    std::shared_ptr<const XmppTrustStore> trust_;
    gnutls_session_t session_ = nullptr;
    // What the server's certificate must be: for the account's domain, for a server.
    gnutls_typed_vdata_st expected_[2]{};
    std::string incoming_;
    std::size_t incomingRead_ = 0;
    bool judging_ = false;
    bool broken_ = false;
};

} // namespace parlorix
