#pragma once

#include "core/defaults.hpp"

#include <gloox/iqhandler.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloox {
class Client;
class JID;
}

namespace parlorix {

// What other accounts may learn by asking the player's program. Anybody on the server may send
// requests (iq) to a full address, and gloox answers a ping, a disco query and a version query
// from anyone, which tells a stranger that the player is online and which parser to aim at. The
// gate stands in front of those answers: the server, the player's own account and the contacts
// who may see his presence anyway get the ping and disco answers; anybody else, and any request
// nobody here answers (a version query too, from anyone), gets service-unavailable, the answer
// the server itself gives for an address that is not online. Our presences name no software. Roster changes are taken only from the server (gloox would take them from anyone).
// One per signed-in session, made after the roster manager, gone before the client.
class XmppRequestGate final : public gloox::IqHandler {
public:
    explicit XmppRequestGate(gloox::Client& client);
    ~XmppRequestGate() override;
    XmppRequestGate(const XmppRequestGate&) = delete;
    XmppRequestGate& operator=(const XmppRequestGate&) = delete;

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ&, int) override {}

private:
    // The server, our own account, or a contact who may see our presence.
    bool known(const gloox::JID& from) const;
    bool pass(const gloox::IQ& iq, bool rosterChangeAllowed);

    gloox::Client& client_;
    // gloox's own request handlers, taken out of its dispatch and called from here.
    std::vector<std::pair<int, gloox::IqHandler*>> handlers_;
};

// The resource this installation signs in under: random, made once and kept in the defaults,
// so that nobody can guess the player's full address (the server answers for an address that
// is not in use exactly as for a player who is offline). A kept value that is not one we make
// (an older or a hand-edited one) is replaced.
std::string installationResource(Defaults& defaults);
bool isInstallationResource(std::string_view text);
inline constexpr const char* kResourceKey = "online.resource";

} // namespace parlorix
