// How long one received stanza holds the event loop: the chat client (gloox behind our guard,
// with the handlers, extensions and roster the program uses) is handed a whole stanza at once,
// as when it all arrives in one read, and the call is timed. The shapes are the worst a server
// or a stranger can send: at the guard's limits of size and items (the most elements,
// attributes, text, entities, the deepest nesting repeated), an honest roster of 5,000 friends,
// and past the limits (dropped by the guard, or past its hard limit, which ends the stream).
//
// Figures: per shape, the mean time of one such call (the benchmark's own time) and the worst
// of all calls (max_ms); whether the stanza reached the parser (kept: 1) or was dropped (0);
// whether the session went on (session: 1) or the stream was ended (0). The TLS decryption of
// the same bytes is not included.
#include "net/online_wire.hpp"
#include "platform/xmpp_guarded_client.hpp"
#include "platform/xmpp_transport.hpp"

#include <benchmark/benchmark.h>

#include <gloox/connectionbase.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/vcardmanager.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

using namespace parlorix;

namespace {

// A connection that is up and swallows what is sent.
class QuietConnection final : public gloox::ConnectionBase {
public:
    QuietConnection() : gloox::ConnectionBase(nullptr) { m_state = gloox::StateConnected; }
    gloox::ConnectionError connect() override { return gloox::ConnNoError; }
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    bool send(const std::string&) override { return m_state == gloox::StateConnected; }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    void disconnect() override { m_state = gloox::StateDisconnected; }
    gloox::ConnectionBase* newInstance() const override { return nullptr; }
    void getStatistics(long int& in, long int& out) override { in = out = 0; }
};

class Reader final : public gloox::MessageHandler {
public:
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override
    {
        const auto* extension = message.findExtension<EnvelopeExtension>(EnvelopeExtension::kType);
        benchmark::DoNotOptimize(extension);
        ++messages;
    }
    int messages = 0;
};

const std::string kHeader = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                            "xmlns:stream='http://etherx.jabber.org/streams' id='b' from='localhost' version='1.0'>";
const std::string kOpen = "<message from='eve@localhost/x' to='ann@localhost/parlorix' type='headline'>";
const std::string kClose = "</message>";

// Repeats piece for as long as the stanza stays within bytes.
std::string filled(const std::string& piece, std::size_t bytes, const std::string& open = kOpen,
                   const std::string& close = kClose)
{
    std::string out = open;
    while (out.size() + piece.size() + close.size() <= bytes) {
        out += piece;
    }
    return out + close;
}

std::string nested(std::size_t levels)
{
    std::string out;
    for (std::size_t i = 0; i < levels; ++i) {
        out += "<a>";
    }
    for (std::size_t i = 0; i < levels; ++i) {
        out += "</a>";
    }
    return out;
}

void receive(benchmark::State& state, const std::string& stanza)
{
    double worst = 0;
    bool kept = true;
    bool session = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<GuardedXmppClient>(gloox::JID("ann@localhost/parlorix"), "secret");
        auto* connection = new QuietConnection();
        client->setConnectionImpl(connection);
        client->registerStanzaExtension(new EnvelopeExtension());
        Reader reader;
        client->registerMessageHandler(&reader);
        gloox::VCardManager cards(client.get());
        client->handleReceivedData(connection, kHeader);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        client->handleReceivedData(connection, stanza);
        const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        worst = std::max(worst, took);
        session = session && client->verdict() == XmlStreamGuard::Verdict::fine;
        kept = kept && session && client->dropped() == 0;
        client->removeMessageHandler(&reader);
        state.ResumeTiming();
    }
    state.counters["max_ms"] = worst;
    state.counters["kept"] = kept ? 1 : 0;
    state.counters["session"] = session ? 1 : 0;
    state.counters["stanza_KiB"] = static_cast<double>(stanza.size()) / 1024.0;
}

constexpr std::size_t kLimit = XmlStreamGuard::kMaxUnitBytes;
constexpr std::size_t kItems = XmlStreamGuard::kMaxUnitItems;

// count copies of piece inside a message (whose element and three attributes count as items).
std::string times(const std::string& piece, std::size_t count, const std::string& open = kOpen,
                  const std::string& close = kClose)
{
    std::string out = open;
    for (std::size_t i = 0; i < count; ++i) {
        out += piece;
    }
    return out + close;
}

void registerShapes()
{
    const std::size_t room = kItems - 4;
    // A roster push holding 5,000 friends with long names and a group each (the size of the
    // answer to the roster request).
    std::string roster = "<iq type='set' id='push'><query xmlns='jabber:iq:roster'>";
    for (int i = 0; i < 5000; ++i) {
        const std::string n = std::to_string(10000 + i);
        roster += "<item jid='friend" + n + "@chat.example.org' name='A friend with a long name " + n
            + "' subscription='both'><group>Thursday poker night</group></item>";
    }
    roster += "</query></iq>";
    const std::size_t nest = XmlStreamGuard::kMaxDepth - 2; // levels under the message
    std::string tooDeep = kOpen;
    for (int i = 0; i < 36'000; ++i) {
        tooDeep += "<a>";
    }
    for (int i = 0; i < 36'000; ++i) {
        tooDeep += "</a>";
    }
    tooDeep += kClose;
    const std::pair<const char*, std::string> shapes[] = {
        {"ordinary", kOpen + "<body>hello</body>" + kClose},
        {"text_at_size_limit", filled("x", kLimit, kOpen + "<body>", "</body>" + kClose)},
        {"entities_at_size_limit", filled("&amp;", kLimit, kOpen + "<body>", "</body>" + kClose)},
        {"cdata_at_size_limit", filled("x", kLimit, kOpen + "<body><![CDATA[", "]]></body>" + kClose)},
        {"siblings_at_item_limit", times("<a/>", room)},
        {"attributes_at_item_limit", times(" a='1'", room, "<message", "/>")},
        {"deepest_at_item_limit", times(nested(nest), room / nest)},
        {"texts_at_both_limits", times("<a>" + std::string(kLimit / kItems - 7, 'x') + "</a>", room)},
        {"stranger_envelope_at_size_limit",
         filled("x", kLimit, kOpen + "<table xmlns='urn:parlorix:table' kind='data' match='m' seq='1' part='0' parts='1'>",
                "</table>" + kClose)},
        // The most one turn of the event loop reads of a flood (the transport's piece).
        {"small_stanzas_in_a_16KiB_piece",
         [] {
             std::string out;
             const std::string one = "<presence from='eve@localhost/x' to='ann@localhost/parlorix'/>";
             while (out.size() + one.size() <= 16 * 1024) {
                 out += one;
             }
             return out;
         }()},
        {"roster_of_5000_friends", roster},
        {"36000_levels", tooDeep},
        {"siblings_2x_size_limit", filled("<a/>", 2 * kLimit)},
        {"text_2x_size_limit", filled("x", 2 * kLimit, kOpen + "<body>", "</body>" + kClose)},
        {"text_past_hard_limit", filled("x", XmlStreamGuard::kHardUnitBytes + 1024, kOpen + "<body>", "</body>" + kClose)},
    };
    for (const auto& [name, stanza] : shapes) {
        benchmark::RegisterBenchmark(name, [stanza = stanza](benchmark::State& state) { receive(state, stanza); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
}

const bool registered = (registerShapes(), true);

} // namespace
