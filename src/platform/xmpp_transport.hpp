#pragma once

#include "net/online_wire.hpp"

#include <gloox/connectionbase.h>
#include <gloox/stanzaextension.h>
#include <gloox/tag.h>

#include <QObject>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <optional>

namespace parlorix {

// gloox's transport over a QTcpSocket: connecting resolves and connects without blocking,
// received bytes are pushed into gloox from readyRead (16 KiB per turn of the event loop), and
// gloox never polls.
class QtXmppConnection final : public QObject, public gloox::ConnectionBase {
    Q_OBJECT
public:
    QtXmppConnection(gloox::ConnectionDataHandler* handler, const std::string& host, int port);
    ~QtXmppConnection() override;

    gloox::ConnectionError connect() override;
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    bool send(const std::string& data) override;
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    // Closes after the bytes already written have gone out.
    void disconnect() override;
    gloox::ConnectionBase* newInstance() const override;
    void getStatistics(long int& totalIn, long int& totalOut) override;
    // The socket dies at once (tests: a crashed client).
    void abort();
    // The stream above the socket is unusable: gloox hears of a lost connection and the
    // socket dies.
    void breakOff();
    // Called by disconnect() while the last words may still be written (the TLS goodbye).
    std::function<void()> beforeClose;

private:
    void deliverPiece();
    void readSome();
    void closedByPeer();
    void failed(gloox::ConnectionError error);

    QTcpSocket* socket_;
    long int in_ = 0;
    long int out_ = 0;
    bool moreQueued_ = false;
};

// Our stanza payload: <table xmlns='urn:parlorix:table' kind=… match=… …>part text</table>
// inside a headline message. Everything read from it is checked; a bad one reads as nothing.
class EnvelopeExtension final : public gloox::StanzaExtension {
public:
    static constexpr int kType = gloox::ExtUser + 26;
    static constexpr const char* kNamespace = "urn:parlorix:table";

    explicit EnvelopeExtension(const gloox::Tag* tag = nullptr);
    explicit EnvelopeExtension(OnlineEnvelope envelope);

    const std::optional<OnlineEnvelope>& envelope() const { return envelope_; }

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override { return new EnvelopeExtension(tag); }
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override { return new EnvelopeExtension(*this); }

private:
    std::optional<OnlineEnvelope> envelope_;
};

} // namespace parlorix
