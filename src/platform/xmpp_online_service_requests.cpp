#include "platform/xmpp_online_service_requests.hpp"

#include <gloox/client.h>
#include <gloox/disco.h>
#include <gloox/error.h>
#include <gloox/iq.h>
#include <gloox/rostermanager.h>
#include <gloox/stanzaextension.h>

#include <algorithm>
#include <random>

namespace parlorix {

namespace {

// Matches every iq as a whole, so that the gate hears each request once, whatever it asks
// (gloox itself passes on only requests whose payload it knows, and leaves the others
// unanswered or answers them differently).
class WholeRequest final : public gloox::StanzaExtension {
public:
    static constexpr int kType = gloox::ExtUser + 27;
    WholeRequest() : gloox::StanzaExtension(kType) {}
    const std::string& filterString() const override
    {
        static const std::string filter = "/iq";
        return filter;
    }
    gloox::StanzaExtension* newInstance(const gloox::Tag*) const override { return new WholeRequest(); }
    // Never sent: it stands only for what arrived.
    gloox::Tag* tag() const override { return nullptr; }
    gloox::StanzaExtension* clone() const override { return new WholeRequest(); }
};

bool maySeePresence(gloox::SubscriptionType subscription)
{
    return subscription == gloox::S10nFrom || subscription == gloox::S10nFromOut || subscription == gloox::S10nBoth;
}

constexpr std::size_t kResourceDigits = 16;

} // namespace

XmppRequestGate::XmppRequestGate(gloox::Client& client) : client_(client)
{
    // gloox's own answers: a ping (the client), disco (disco), roster pushes.
    auto* self = static_cast<gloox::IqHandler*>(&client_);
    auto* disco = static_cast<gloox::IqHandler*>(client_.disco());
    auto* roster = static_cast<gloox::IqHandler*>(client_.rosterManager());
    handlers_ = {{gloox::ExtPing, self}, {gloox::ExtDiscoInfo, disco}, {gloox::ExtDiscoItems, disco}, {gloox::ExtRoster, roster}};
    for (const auto& [type, handler] : handlers_) {
        client_.removeIqHandler(handler, type);
    }
    // Nobody learns what the program runs on: gloox would answer a version query with its own
    // name and version, list the query among its features and name itself in every presence
    // (the capabilities node), which tells anyone which parser to aim at. Version queries get
    // the refusal every unknown request gets; presences carry no capabilities.
    client_.removeIqHandler(disco, gloox::ExtVersion);
    client_.disco()->removeFeature(gloox::XMLNS_VERSION);
    client_.disco()->setVersion("", "");
    client_.removePresenceExtension(gloox::ExtCaps);
    client_.registerStanzaExtension(new WholeRequest());
    client_.registerIqHandler(this, WholeRequest::kType);
}

XmppRequestGate::~XmppRequestGate()
{
    client_.removeIqHandler(this, WholeRequest::kType);
    client_.removeStanzaExtension(WholeRequest::kType);
}

bool XmppRequestGate::known(const gloox::JID& from) const
{
    const gloox::JID& me = client_.jid();
    // No sender, our own account (any of its resources) or our server itself.
    if (!from || from.bare() == me.bare() || (from.username().empty() && from.server() == me.server())) {
        return true;
    }
    auto* item = client_.rosterManager() ? client_.rosterManager()->getRosterItem(from.bareJID()) : nullptr;
    return item && maySeePresence(item->subscription());
}

bool XmppRequestGate::handleIq(const gloox::IQ& iq)
{
    if (iq.subtype() != gloox::IQ::Get && iq.subtype() != gloox::IQ::Set) {
        return false; // answers to our own requests go by their id
    }
    const gloox::JID& from = iq.from();
    // Roster pushes come from the server on our account's behalf: no sender or our bare address.
    const bool fromAccount = !from || (from.bare() == client_.jid().bare() && from.resource().empty());
    if (known(from) && pass(iq, fromAccount)) {
        return true;
    }
    // A stranger, or a request nobody here answers: the same answer either way.
    gloox::IQ refusal(gloox::IQ::Error, from, iq.id());
    refusal.addExtension(new gloox::Error(gloox::StanzaErrorTypeCancel, gloox::StanzaErrorServiceUnavailable));
    client_.send(refusal);
    return true;
}

bool XmppRequestGate::pass(const gloox::IQ& iq, bool rosterChangeAllowed)
{
    for (const auto* extension : iq.extensions()) {
        const int type = extension->extensionType();
        if (type == gloox::ExtRoster && !rosterChangeAllowed) {
            continue;
        }
        for (const auto& [handled, handler] : handlers_) {
            if (handled == type && handler->handleIq(iq)) {
                return true;
            }
        }
    }
    return false;
}

bool isInstallationResource(std::string_view text)
{
    return text.size() == kResourceDigits
        && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string installationResource(Defaults& defaults)
{
    if (auto kept = defaults.string(kResourceKey); kept && isInstallationResource(*kept)) {
        return *kept;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string made;
    while (made.size() < kResourceDigits) {
        made.push_back(digits[device() % 16]);
    }
    defaults.setString(kResourceKey, made);
    return made;
}

} // namespace parlorix
