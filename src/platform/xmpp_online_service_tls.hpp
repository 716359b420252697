#pragma once

#include <gloox/tlsbase.h>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct gnutls_session_int;
struct gnutls_certificate_credentials_st;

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
// The handshake checks the chain against the shared trust store and the certificate's name
// against the account's domain; a failed check fails the handshake. Everything it owns is
// released in cleanup() and on destruction.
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

    // How many of these exist now (the sign-in benchmark and the tests watch it go back to 0).
    static int liveCount();

private:
    static ssize_t pull(void* self, void* data, std::size_t size);
    static ssize_t push(void* self, const void* data, std::size_t size);
    void readRecords();
    void fillCertInfo();

    std::shared_ptr<const XmppTrustStore> trust_;
    gnutls_session_int* session_ = nullptr;
    std::string incoming_;
    std::size_t incomingRead_ = 0;
};

} // namespace parlorix
