#pragma once

#include "net/xml_stream_guard.hpp"

#include <gloox/client.h>

#include <functional>
#include <string>

namespace parlorix {

// gloox's client with our guard in front of its XML parser, on every way bytes reach it
// (before STARTTLS, decrypted, decompressed). What the guard refuses never reaches the parser:
// a stanza too deep or too large ends the stream with a stream error (policy-violation), bytes
// that are not a stream of stanzas with not-well-formed; the server's own end of the stream is
// answered with ours. Either way the connection closes and the session hears a disconnect with
// a problem (ConnParseError, ConnStreamClosed), as for any lost connection.
class GuardedXmppClient final : public gloox::Client {
public:
    using gloox::Client::Client;

    // Every time bytes arrive from the server, before anything is done with them: a sign of
    // life for the keepalive.
    std::function<void()> onReceived;

    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecompressedData(const std::string& data) override;

    XmlStreamGuard::Verdict verdict() const { return guard_.verdict(); }

private:
    // Hands what the guard lets through to pass (gloox's own handling), then ends the stream
    // when the guard says so.
    template <typename Pass>
    void guarded(const std::string& data, Pass pass);
    void endStream();

    XmlStreamGuard guard_;
    bool ended_ = false;
};

} // namespace parlorix
