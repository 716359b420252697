/*
 * Runs a small XMPP server on the local machine that can misbehave on request. Incoming bytes pass
 * from received() to plain() until STARTTLS is agreed, and to tls() after that; there GnuTLS reads
 * from tlsIn_ through pull() and the decrypted text goes to script(), which answers it. Outgoing
 * records are gathered in out_ by push() and reach the socket only in flush(), which leaves room
 * to alter them on the way. The options and the send calls choose the fault, and all state but the
 * credentials belongs to the current connection.
 */
#include "fault_xmpp_server.hpp"

#include <QObject>

#include <cerrno>
#include <cstring>
#include <regex>

namespace parlorix::test {

namespace {

const char* kHeader = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                      "xmlns:stream='http://etherx.jabber.org/streams' id='fault' from='localhost' version='1.0' "
                      "xml:lang='en'>";

// The end of the element that starts `text` (its tag name given), or npos while incomplete.
std::size_t elementEnd(const std::string& text, const std::string& name)
{
    const auto open = text.find('>');
    if (open == std::string::npos) {
        return std::string::npos;
    }
    // A slash before the bracket means there is no closing tag to look for: for <a/> the bracket
    // is at 3 and the result is 4.
    if (open > 0 && text[open - 1] == '/') {
        return open + 1;
    }
    const std::string close = "</" + name + ">";
    const auto at = text.find(close);
    return at == std::string::npos ? std::string::npos : at + close.size();
}

// Takes the first id in either kind of quotes, or an empty text if there is none.
std::string idOf(const std::string& element)
{
    static const std::regex id(R"(id=['"]([^'"]*)['"])");
    std::smatch m;
    return std::regex_search(element, m, id) ? m[1].str() : std::string();
}

} // namespace

FaultXmppServer::FaultXmppServer(Options options) : options_(std::move(options))
{
    // Loaded once and shared by the sessions of all later connections.
    gnutls_certificate_allocate_credentials(&credentials_);
    gnutls_certificate_set_x509_key_file(credentials_, options_.certificateFile.c_str(), options_.keyFile.c_str(),
                                         GNUTLS_X509_FMT_PEM);
    // Port 0 lets the system pick a free one, so test runs side by side don't collide.
    listener_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] { accept(); });
}

FaultXmppServer::~FaultXmppServer()
{
    if (socket_) {
        // Signals are cut first, so that abort() can't call back into an object that is being
        // destroyed.
        socket_->disconnect();
        socket_->abort();
        delete socket_;
    }
    // The session uses the credentials, so it has to go before they are freed.
    endSession();
    gnutls_certificate_free_credentials(credentials_);
}

void FaultXmppServer::endSession()
{
    if (session_) {
        gnutls_deinit(session_);
        session_ = nullptr;
    }
}

void FaultXmppServer::accept()
{
    while (QTcpSocket* next = listener_.nextPendingConnection()) {
        // One client at a time: a newer one replaces the last.
        if (socket_) {
            // Without this the old socket's late signals would run received() or set gone_ for the
            // new client.
            socket_->disconnect();
            socket_->abort();
            socket_->deleteLater();
        }
        endSession();
        socket_ = next;
        // Everything left from the last client is dropped; old bytes in these buffers would spoil
        // the new handshake.
        plainIn_.clear();
        tlsIn_.clear();
        out_.clear();
        xmlIn_.clear();
        starttls_ = handshakeDone_ = warned_ = authed_ = bound_ = closeNotify_ = gone_ = quiet_ = false;
        alertFromClient_.reset();
        heard_.clear();
        written_ = streamLeft_ = 0;
        ++connections_;
        QObject::connect(next, &QTcpSocket::readyRead, next, [this] { received(); });
        QObject::connect(next, &QTcpSocket::disconnected, next, [this] { gone_ = true; });
        QObject::connect(next, &QTcpSocket::bytesWritten, next, [this] { streamMore(); });
    }
}

void FaultXmppServer::received()
{
    // Read even when quiet_ is set, so that the socket's buffer is emptied and the client just
    // gets no answer.
    const QByteArray data = socket_->readAll();
    if (quiet_) {
        return;
    }
    if (!starttls_) {
        plainIn_ += data;
        plain();
    } else if (!options_.stallAfterProceed) {
        tlsIn_ += data;
        tls();
    }
    flush();
}

void FaultXmppServer::plain()
{
    // TCP may cut the text anywhere, so it is gathered in plainIn_ until a known tag appears in
    // it.
    if (plainIn_.contains("<stream:stream")) {
        plainIn_.clear();
        socket_->write(QByteArray::fromStdString(options_.headerBeforeTls.value_or(kHeader))
                       + "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'>"
                         "<required/></starttls></stream:features>");
    }
    if (!plainIn_.contains("<starttls")) {
        return;
    }
    plainIn_.clear();
    // The last text sent in the clear as part of the protocol; from the next read on, received()
    // treats the bytes as TLS.
    socket_->write("<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>");
    starttls_ = true;
    // Leaves session_ null, and the client waits for a handshake reply that doesn't come.
    if (options_.stallAfterProceed) {
        return;
    }
    gnutls_init(&session_, GNUTLS_SERVER);
    gnutls_priority_set_direct(session_, options_.priorities.c_str(), nullptr);
    gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, credentials_);
    // GnuTLS never sees the socket. It gets this object as its transport and moves bytes through
    // the two functions set below.
    gnutls_transport_set_ptr(session_, this);
    gnutls_transport_set_pull_function(session_, &FaultXmppServer::pull);
    gnutls_transport_set_push_function(session_, &FaultXmppServer::push);
}

void FaultXmppServer::tls()
{
    if (!session_) {
        return;
    }
    if (!handshakeDone_) {
        // The handshake spans several reads: it stops with GNUTLS_E_AGAIN when tlsIn_ runs dry and
        // continues at the next call. Other errors that aren't fatal, such as a warning alert, are
        // stepped over by the loop.
        int result = gnutls_handshake(session_);
        while (result < 0 && result != GNUTLS_E_AGAIN && !gnutls_error_is_fatal(result)) {
            result = gnutls_handshake(session_);
        }
        if (result == GNUTLS_E_FATAL_ALERT_RECEIVED) {
            alertFromClient_ = gnutls_alert_get(session_);
        } else if (result < 0 && result != GNUTLS_E_AGAIN) {
            // Nothing in common with the client: it is told so, and the connection closes.
            gnutls_alert_send_appropriate(session_, result);
            // Must come before the disconnect, which still sends what was written to the socket
            // but knows nothing of out_.
            flush();
            socket_->disconnectFromHost();
        }
        if (result < 0) {
            return;
        }
        handshakeDone_ = true;
    }
    char buffer[16384];
    // One read from the socket may hold several records, so this goes on until nothing is left to
    // decrypt.
    for (;;) {
        const auto n = gnutls_record_recv(session_, buffer, sizeof buffer);
        if (n > 0) {
            xmlIn_.append(buffer, static_cast<std::size_t>(n));
            // Keeps at most 65536 bytes of what was heard: with 65000 there already, 536 more fit,
            // and after that none.
            heard_.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), 65536 - std::min<std::size_t>(65536, heard_.size())));
        } else if (n == 0) {
            closeNotify_ = true;
            break;
        } else if (n == GNUTLS_E_FATAL_ALERT_RECEIVED) {
            alertFromClient_ = gnutls_alert_get(session_);
            break;
        } else if (gnutls_error_is_fatal(static_cast<int>(n)) || tlsIn_.isEmpty()) {
            // An error that isn't fatal ends the loop only when the input is used up; with bytes
            // left the next record is tried.
            break;
        }
    }
    // Also run after an alert or a close, so text that came before it is still handled.
    script();
}

void FaultXmppServer::script()
{
    // Takes one item off the front of xmlIn_ per round. An incomplete item stays there and the
    // function returns, to try again when more text has come.
    for (;;) {
        const auto start = xmlIn_.find('<');
        if (start == std::string::npos) {
            xmlIn_.clear();
            return;
        }
        xmlIn_.erase(0, start);
        if (xmlIn_.rfind("<?xml", 0) == 0) {
            const auto end = xmlIn_.find("?>");
            if (end == std::string::npos) {
                return;
            }
            xmlIn_.erase(0, end + 2);
        } else if (xmlIn_.rfind("<stream:stream", 0) == 0) {
            const auto end = xmlIn_.find('>');
            if (end == std::string::npos) {
                return;
            }
            xmlIn_.erase(0, end + 1);
            // The client opens a new stream after logging in. The first header inside TLS offers
            // the login and can be replaced by an option; the one after login offers the resource
            // binding.
            sendXml((authed_ ? std::string(kHeader) : options_.headerAfterTls.value_or(kHeader))
                    + (authed_ ? "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/></stream:features>"
                               : "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                 "<mechanism>PLAIN</mechanism></mechanisms></stream:features>"));
        } else if (xmlIn_.rfind("</stream:stream>", 0) == 0) {
            // The length of the closing tag just matched.
            xmlIn_.erase(0, 16);
        } else {
            // The name ends at a space, slash or bracket, so <iq type='get'> gives iq.
            const auto nameEnd = xmlIn_.find_first_of(" />", 1);
            if (nameEnd == std::string::npos) {
                return;
            }
            const std::string name = xmlIn_.substr(1, nameEnd - 1);
            const auto end = elementEnd(xmlIn_, name);
            if (end == std::string::npos) {
                return;
            }
            const std::string element = xmlIn_.substr(0, end);
            xmlIn_.erase(0, end);
            if (name == "auth") {
                // The login is accepted whatever it contains.
                authed_ = true;
                sendXml("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
            } else if (name == "iq") {
                // The reply has to carry the request's id, or the client can't match the two.
                const std::string id = idOf(element);
                if (element.find("urn:ietf:params:xml:ns:xmpp-bind") != std::string::npos) {
                    bound_ = true;
                    sendXml("<iq type='result' id='" + id + "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>"
                            + options_.jid + "</jid></bind></iq>");
                } else if (element.find("jabber:iq:roster") != std::string::npos) {
                    sendXml("<iq type='result' id='" + id + "'><query xmlns='jabber:iq:roster'>" + options_.rosterItems
                            + "</query></iq>");
                } else {
                    // Other requests get an empty result so that the client doesn't wait. Elements
                    // that are neither auth nor iq are consumed without an answer.
                    sendXml("<iq type='result' id='" + id + "'/>");
                }
            }
        }
    }
}

void FaultXmppServer::sendXml(const std::string& xml)
{
    // One record holds 16 KiB at most: a longer text goes in several.
    std::size_t sent = 0;
    // Does nothing before the handshake is done. The records land in out_, so the caller has to
    // see to a flush.
    while (session_ && handshakeDone_ && sent < xml.size()) {
        const auto n = gnutls_record_send(session_, xml.data() + sent, xml.size() - sent);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
}

void FaultXmppServer::send(const std::string& xml)
{
    sendXml(xml);
    flush();
}

void FaultXmppServer::streamStanza(std::size_t bytes)
{
    // Neither tag is ever closed, so the client faces a stanza that keeps growing.
    const std::string open = "<message from='ben@localhost/parlorix' type='headline'><body>";
    sendXml(open);
    // The opening counts towards the size: it has 61 characters, so 1000 bytes leave 939 to
    // follow. The TLS overhead isn't included.
    streamLeft_ = bytes > open.size() ? bytes - open.size() : 0;
    flush();
    // Sends the first piece; the socket's bytesWritten signal brings the later ones.
    streamMore();
}

void FaultXmppServer::streamMore()
{
    // A little at a time, as the client takes it: the client's reading decides the pace.
    if (streamLeft_ == 0 || !socket_ || gone_ || socket_->bytesToWrite() > 256 * 1024) {
        return;
    }
    // Pieces of 64 KiB, and none while more than 256 KiB wait in the socket, so memory use stays
    // small however long the stanza is.
    const std::size_t n = std::min<std::size_t>(streamLeft_, 64 * 1024);
    sendXml(std::string(n, 'x'));
    streamLeft_ -= n;
    flush();
}

void FaultXmppServer::flush()
{
    if (out_.isEmpty() || !socket_) {
        return;
    }
    if (options_.warningInReply && !warned_ && out_.size() >= 5) {
        // Right after the first record (the ServerHello): a warning the client must read past
        // to find the rest of the reply in the same bytes.
        const int first = 5 + ((static_cast<unsigned char>(out_[3]) << 8) | static_cast<unsigned char>(out_[4]));
        const char alert[] = {0x15, 0x03, 0x03, 0x00, 0x02, GNUTLS_AL_WARNING, static_cast<char>(GNUTLS_A_UNRECOGNIZED_NAME)};
        // Limited to the buffer's size, since inserting past the end would fill the gap with extra
        // bytes.
        out_.insert(std::min<qsizetype>(first, out_.size()), QByteArray(alert, sizeof alert));
        warned_ = true;
    }
    // Counts bytes as they go on the wire, with the TLS overhead and the added warning.
    written_ += static_cast<std::size_t>(out_.size());
    socket_->write(out_);
    socket_->flush();
    out_.clear();
}

void FaultXmppServer::sendGarbage()
{
    // Written straight to the socket, past GnuTLS, so the client gets plain text where a record
    // should be.
    socket_->write("<this is not a TLS record>\r\n");
    socket_->flush();
}

void FaultXmppServer::sendBadRecord()
{
    // Makes a valid record first and then changes its last byte in out_, so the client's integrity
    // check fails.
    gnutls_record_send(session_, "<presence/>", 11);
    if (!out_.isEmpty()) {
        out_[out_.size() - 1] = static_cast<char>(out_[out_.size() - 1] ^ 0x5a);
    }
    flush();
}

void FaultXmppServer::sendFatalAlert()
{
    gnutls_alert_send(session_, GNUTLS_AL_FATAL, GNUTLS_A_INTERNAL_ERROR);
    flush();
}

void FaultXmppServer::sendCloseNotify()
{
    // Closes the sending side only, so the call doesn't wait for the client's own close message.
    gnutls_bye(session_, GNUTLS_SHUT_WR);
    flush();
}

ssize_t FaultXmppServer::pull(void* self, void* data, std::size_t size)
{
    auto* server = static_cast<FaultXmppServer*>(self);
    if (server->tlsIn_.isEmpty()) {
        // Tells GnuTLS to try again later. Returning 0 instead would mean that the connection has
        // ended.
        gnutls_transport_set_errno(server->session_, EAGAIN);
        return -1;
    }
    // GnuTLS may ask for less than is there, for example just a record header; the rest stays for
    // its next call.
    const auto n = std::min<std::size_t>(size, static_cast<std::size_t>(server->tlsIn_.size()));
    std::memcpy(data, server->tlsIn_.constData(), n);
    server->tlsIn_.remove(0, static_cast<qsizetype>(n));
    return static_cast<ssize_t>(n);
}

ssize_t FaultXmppServer::push(void* self, const void* data, std::size_t size)
{
    auto* server = static_cast<FaultXmppServer*>(self);
    // Takes everything at once, so GnuTLS is never held up by a slow socket; the waiting happens
    // behind flush().
    server->out_.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return static_cast<ssize_t>(size);
}

} // namespace parlorix::test
