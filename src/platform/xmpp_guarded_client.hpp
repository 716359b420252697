#pragma once

#include "net/xml_stream_guard.hpp"

#include <gloox/client.h>

#include <functional>
#include <string>

namespace parlorix {

// gloox's client with our guard as the only reader of the server's XML, on every way bytes
// reach it (before STARTTLS, decrypted, decompressed): gloox's parser reads the guard's own
// copy of the stanzas it kept. A stanza that breaks a limit is dropped and the stream goes on.
// A stanza past the hard limit ends the stream with a stream error (policy-violation), bytes
// that are not a well-formed stream with not-well-formed; the server's own end of the stream
// is answered with ours. Either way the connection closes and the session hears a disconnect
// with a problem (ConnParseError, ConnStreamClosed), as for any lost connection.
class GuardedXmppClient final : public gloox::Client {
public:
    using gloox::Client::Client;

    // Every time bytes arrive from the server, before anything is done with them: a sign of
    // life for the keepalive.
    std::function<void()> onReceived;
    // A stanza was dropped for breaking a limit (called from inside gloox's reading).
    std::function<void()> onDropped;

    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecompressedData(const std::string& data) override;

    XmlStreamGuard::Verdict verdict() const { return guard_.verdict(); }
    // Stanzas dropped for breaking a limit.
    std::size_t dropped() const { return guard_.dropped(); }

private:
    // Hands the guard's copy of what it kept to pass (gloox's own handling), then ends the
    // stream when the guard says so.
    template <typename Pass>
    void guarded(const std::string& data, Pass pass);
    void endStream();

    XmlStreamGuard guard_;
    bool ended_ = false;
};

} // namespace parlorix
