#include "platform/xmpp_online_service_tls.hpp"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace parlorix {

namespace {

std::atomic<int> live{0};

// TLS 1.2 or 1.3; no static-RSA key exchange (no forward secrecy); no SHA-1 in the handshake's
// signatures; keys of the medium profile at least (RSA and DH of 2048 bits), in the exchange and in
// every certificate of the chain. A server that offers nothing better is refused like one that
// cannot prove who it is.
constexpr const char* kPriorities = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2:-RSA:-SIGN-RSA-SHA1:-SIGN-DSA-SHA1:"
                                    "-SIGN-ECDSA-SHA1:%PROFILE_MEDIUM";

bool waiting(int result)
{
    return result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED;
}

// What a read may answer on a stream that goes on: "again", a warning, a renegotiation asked
// for (which we do not do). Anything else has left the stream unusable.
bool bearable(int result)
{
    return waiting(result) || result == GNUTLS_E_WARNING_ALERT_RECEIVED || result == GNUTLS_E_REHANDSHAKE;
}

} // namespace

XmppTrustStore::XmppTrustStore(std::vector<std::string> caFiles)
{
    gnutls_certificate_credentials_t credentials = nullptr;
    if (gnutls_certificate_allocate_credentials(&credentials) < 0) {
        return;
    }
    credentials_ = credentials;
    for (const auto& file : caFiles) {
        const int read = gnutls_certificate_set_x509_trust_file(credentials, file.c_str(), GNUTLS_X509_FMT_PEM);
        if (read > 0) {
            count_ += read;
        }
    }
}

XmppTrustStore::~XmppTrustStore()
{
    if (credentials_) {
        gnutls_certificate_free_credentials(credentials_);
    }
}

XmppTls::XmppTls(gloox::TLSHandler* handler, const std::string& domain, std::shared_ptr<const XmppTrustStore> trust)
    : gloox::TLSBase(handler, domain), trust_(std::move(trust))
{
    ++live;
}

XmppTls::~XmppTls()
{
    cleanup();
    --live;
}

int XmppTls::liveCount()
{
    return live.load();
}

bool XmppTls::init(const std::string&, const std::string&, const gloox::StringList&)
{
    if (session_) {
        return true;
    }
    if (!trust_ || !trust_->credentials()) {
        return false;
    }
    gnutls_session_t session = nullptr;
    if (gnutls_init(&session, GNUTLS_CLIENT) < 0) {
        return false;
    }
    session_ = session;
    // The chain must end at a trusted certificate and the leaf must name the account's
    // domain and be made for a server, or the handshake fails (checked by GnuTLS during the
    // handshake itself).
    expected_[0] = {GNUTLS_DT_DNS_HOSTNAME, reinterpret_cast<unsigned char*>(m_server.data()), 0};
    expected_[1] = {GNUTLS_DT_KEY_PURPOSE_OID,
                    reinterpret_cast<unsigned char*>(const_cast<char*>(GNUTLS_KP_TLS_WWW_SERVER)), 0};
    if (gnutls_priority_set_direct(session, kPriorities, nullptr) < 0
        || gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, trust_->credentials()) < 0
        || gnutls_server_name_set(session, GNUTLS_NAME_DNS, m_server.data(), m_server.size()) < 0) {
        cleanup();
        return false;
    }
    gnutls_session_set_verify_cert2(session, expected_, 2, 0);
    gnutls_transport_set_ptr(session, this);
    gnutls_transport_set_pull_function(session, &XmppTls::pull);
    gnutls_transport_set_push_function(session, &XmppTls::push);
    m_valid = true;
    return true;
}

void XmppTls::cleanup()
{
    if (session_) {
        gnutls_deinit(session_);
        session_ = nullptr;
    }
    incoming_.clear();
    incomingRead_ = 0;
    m_secure = false;
    m_valid = false;
    judging_ = false;
    broken_ = false;
}

void XmppTls::bye()
{
    if (!session_ || broken_) {
        return;
    }
    if (judging_) {
        gnutls_alert_send(session_, GNUTLS_AL_FATAL, GNUTLS_A_BAD_CERTIFICATE);
    } else if (m_secure) {
        gnutls_bye(session_, GNUTLS_SHUT_WR);
    }
}

void XmppTls::broke()
{
    if (broken_) {
        return;
    }
    broken_ = true;
    if (onBroken) {
        onBroken();
    }
}

bool XmppTls::handshake()
{
    if (!session_ && !init()) {
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    int result = gnutls_handshake(session_);
    // A result that is not fatal (a warning alert) may come with the rest of the server's
    // reply in the same bytes: carry on until the handshake needs more from the network.
    while (result < 0 && !waiting(result) && !gnutls_error_is_fatal(result)) {
        result = gnutls_handshake(session_);
    }
    if (waiting(result)) {
        return true; // more bytes from the server first
    }
    if (result < 0) {
        // The server hears why (a certificate turned down, no common protocol), then the
        // connection closes.
        gnutls_alert_send_appropriate(session_, result);
        m_certInfo.status = gloox::CertInvalid;
        m_handler->handleHandshakeResult(this, false, m_certInfo);
        return false;
    }
    fillCertInfo();
    m_secure = true;
    auto* const session = session_;
    // The handler may close the connection (and clean this up) from inside; while it judges
    // the certificate, a goodbye is a refusal.
    judging_ = true;
    m_handler->handleHandshakeResult(this, true, m_certInfo);
    if (session_ == session) {
        judging_ = false;
    }
    if (session_ == session && m_secure) {
        readRecords();
    }
    return true;
}

bool XmppTls::encrypt(const std::string& data)
{
    if (!session_ || !m_secure || broken_) {
        return false;
    }
    std::size_t sent = 0;
    while (sent < data.size()) {
        const auto n = gnutls_record_send(session_, data.data() + sent, data.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (!waiting(static_cast<int>(n))) {
            // gloox does not look at this answer: what was to be sent is lost, so the
            // connection is.
            broke();
            return false;
        }
    }
    return true;
}

int XmppTls::decrypt(const std::string& data)
{
    if (!session_ || broken_) {
        return 0; // the connection is being ended: nothing more is read
    }
    incoming_.append(data);
    if (!m_secure) {
        handshake();
    } else {
        readRecords();
    }
    return static_cast<int>(data.size());
}

void XmppTls::readRecords()
{
    if (broken_) {
        return;
    }
    std::string out;
    char buffer[16384];
    bool ended = false;
    while (session_) {
        const auto n = gnutls_record_recv(session_, buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || !bearable(static_cast<int>(n))) {
            // The server's close_notify, an alert, bytes that are no record or a record that
            // does not decrypt: nothing after it can be read.
            ended = true;
            break;
        } else if (incomingRead_ >= incoming_.size() && gnutls_record_check_pending(session_) == 0) {
            // After a message of the protocol itself (a session ticket) GnuTLS answers "again"
            // although more records may wait in the bytes already received.
            break;
        }
    }
    auto* const session = session_;
    if (!out.empty()) {
        m_handler->handleDecryptedData(this, out);
    }
    if (ended && session_ == session) {
        broke();
    }
}

ssize_t XmppTls::pull(void* self, void* data, std::size_t size)
{
    auto* tls = static_cast<XmppTls*>(self);
    const std::size_t left = tls->incoming_.size() - tls->incomingRead_;
    if (left == 0) {
        gnutls_transport_set_errno(tls->session_, EAGAIN);
        return -1;
    }
    const std::size_t n = std::min(left, size);
    std::memcpy(data, tls->incoming_.data() + tls->incomingRead_, n);
    tls->incomingRead_ += n;
    if (tls->incomingRead_ == tls->incoming_.size()) {
        tls->incoming_.clear();
        tls->incomingRead_ = 0;
    }
    return static_cast<ssize_t>(n);
}

ssize_t XmppTls::push(void* self, const void* data, std::size_t size)
{
    auto* tls = static_cast<XmppTls*>(self);
    tls->m_handler->handleEncryptedData(tls, std::string(static_cast<const char*>(data), size));
    return static_cast<ssize_t>(size);
}

void XmppTls::fillCertInfo()
{
    m_certInfo = gloox::CertInfo{};
    const unsigned status = gnutls_session_get_verify_cert_status(session_);
    m_certInfo.status = status == 0 ? gloox::CertOk : gloox::CertInvalid;
    if (status & GNUTLS_CERT_SIGNER_NOT_FOUND) {
        m_certInfo.status |= gloox::CertSignerUnknown;
    }
    if (status & GNUTLS_CERT_UNEXPECTED_OWNER) {
        m_certInfo.status |= gloox::CertWrongPeer;
    }
    m_certInfo.chain = status == 0;
    m_certInfo.server = m_server;
    if (const char* name = gnutls_protocol_get_name(gnutls_protocol_get_version(session_))) {
        m_certInfo.protocol = name;
    }
    if (const char* name = gnutls_cipher_get_name(gnutls_cipher_get(session_))) {
        m_certInfo.cipher = name;
    }
    if (const char* name = gnutls_mac_get_name(gnutls_mac_get(session_))) {
        m_certInfo.mac = name;
    }
}

} // namespace parlorix
