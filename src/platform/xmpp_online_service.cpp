/*
 * Runs the online side over one current XMPP session: startSession makes a Session, which
 * connects, signs in or creates an account, and then turns gloox's callbacks into friend requests,
 * presences, messages and photos for the service. A session leaves through sessionEnded when its
 * connection ends by itself, or through dropSession when the service ends it. Both take its Done
 * and park it in retired_, because gloox may still be running inside it. A created account hands
 * its Done and deadline on to a sign-in with the same account.
 */
#include "platform/xmpp_online_service.hpp"

#include "core/localizer.hpp"
#include "platform/xmpp_guarded_client.hpp"
#include "platform/xmpp_keepalive.hpp"
#include "platform/xmpp_online_service_requests.hpp"
#include "platform/xmpp_online_service_tls.hpp"
#include "platform/xmpp_transport.hpp"

#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/presence.h>
#include <gloox/presencehandler.h>
#include <gloox/registration.h>
#include <gloox/registrationhandler.h>
#include <gloox/rostermanager.h>
#include <gloox/rosterlistener.h>
#include <gloox/vcard.h>
#include <gloox/vcardhandler.h>
#include <gloox/vcardmanager.h>

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <charconv>

namespace parlorix {

// Reads "host" or "host:port". Empty text is valid and gives the default address, whose empty host
// makes Session connect to the account's own domain.
std::optional<OnlineServerAddress> OnlineServerAddress::parse(std::string_view text)
{
    OnlineServerAddress out;
    if (text.empty()) {
        return out;
    }
    // The last colon splits host from port, so "a:b:70" gives host "a:b" and port 70. "host:"
    // leaves no digits to read and is refused.
    const auto colon = text.rfind(':');
    std::string_view host = text;
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const auto portText = text.substr(colon + 1);
        int port = 0;
        const auto [ptr, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The number must fill all the text after the colon: "5222x" stops at the x and "70000" is
        // out of range, so both are refused.
        if (ec != std::errc() || ptr != portText.data() + portText.size() || port < 1 || port > 65535) {
            return std::nullopt;
        }
        out.port = port;
    }
    // The host is 1 to 255 bytes without control characters, spaces or slashes, so ":5222" fails
    // here. The cast matters where char is signed: a byte such as 0xC3 would be negative there and
    // count as below 0x20.
    if (host.empty() || host.size() > 255
        || std::any_of(host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == '/'; })) {
        return std::nullopt;
    }
    out.host = std::string(host);
    return out;
}

namespace {

// Turns gloox's reason for the end into a sentence for the user. onDisconnect asks for it only
// when we did not end the session ourselves and no more telling reason is known.
std::string problemFor(gloox::ConnectionError error)
{
    switch (error) {
    case gloox::ConnAuthenticationFailed:
        return parlorix::tr("The online service did not accept that account and password.");
    case gloox::ConnTlsFailed:
    case gloox::ConnTlsNotAvailable:
        return parlorix::tr("The online service could not prove who it is, so Parlorix did not sign in.");
    case gloox::ConnConnectionRefused:
    case gloox::ConnDnsError:
        return parlorix::tr("The online service could not be reached.");
    default:
        return parlorix::tr("The online service connection failed.");
    }
}

// A card without a photo has empty bytes, which counts as no photo, just like one past the size
// limit.
bool goodPhoto(const std::string& bytes)
{
    return !bytes.empty() && bytes.size() <= kMaxOnlinePhotoBytes;
}

} // namespace

// One connection to the server: a sign-in or an account creation. Deleted only from the
// event loop, never inside one of gloox's own calls.
class XmppOnlineService::Session final : public gloox::ConnectionListener,
                                         public gloox::RosterListener,
                                         public gloox::MessageHandler,
                                         public gloox::PresenceHandler,
                                         public gloox::RegistrationHandler,
                                         public gloox::VCardHandler {
public:
    // Builds and wires the client without connecting; start() does that. A registration knows only
    // the server's domain, as there is no account to sign in with yet, while a sign-in gets the
    // full address and the password.
    Session(XmppOnlineService& owner, bool registering, const std::string& account, const std::string& password,
            const OnlineServerAddress& server, Done done, Deadline deadline)
        : owner_(owner), registering_(registering), account_(account), password_(password), server_(server),
          done_(std::move(done)), deadline_(deadline)
    {
        // "name@server" gives the domain "server" and the node "name". startSession has checked
        // the address before it gets here.
        const std::string domain = account.substr(account.find('@') + 1);
        const std::string node = account.substr(0, account.find('@'));
        if (registering) {
            client_ = std::make_unique<GuardedXmppClient>(domain);
            registration_ = std::make_unique<gloox::Registration>(client_.get());
            registration_->registerRegistrationHandler(this);
            node_ = node;
        } else {
            client_ = std::make_unique<GuardedXmppClient>(gloox::JID(account + "/" + owner.resource()), password);
            client_->registerMessageHandler(this);
            client_->registerPresenceHandler(this);
            // gloox owns the registered extension and makes the received ones from it. Without
            // this, findExtension in handleMessage would find no envelope.
            client_->registerStanzaExtension(new EnvelopeExtension());
            // With false, gloox does not answer a subscription request from what
            // handleSubscriptionRequest returns. The answer goes out when ackSubscriptionRequest
            // is called, which may be much later, once the player has decided.
            client_->rosterManager()->registerRosterListener(this, false);
            vcards_ = std::make_unique<gloox::VCardManager>(client_.get());
            requests_ = std::make_unique<XmppRequestGate>(*client_);
        }
        client_->registerConnectionListener(this);
        // Signed in, a link that went silent ends as a lost one, from the event loop.
        keepalive_ = std::make_unique<XmppKeepalive>(*client_, domain, owner.options_.pingAfter,
                                                     owner.options_.replyWithin, [this] { connection_->breakOff(); });
        // Arriving bytes put the next ping off again. Up to the sign-in this does nothing, because
        // the keepalive is not started before onConnect.
        client_->onReceived = [this] { keepalive_->heard(); };
        if (!registering) {
            // Before the sign-in ends only the server speaks to us (nobody knows our address
            // yet), and the one answer of its that can grow past our limits is the roster:
            // dropped, the sign-in would wait for it in vain. Ended from the event loop.
            client_->onDropped = [this] {
                // Looked at when the stanza is dropped: after the sign-in a dropped stanza is just
                // lost and the session goes on.
                if (!signedIn_) {
                    // By the time this runs the session may have been let go, so rosterTooLarge
                    // compares self with the current session before using it.
                    QTimer::singleShot(0, &owner_, [owner = &owner_, self = this] { owner->rosterTooLarge(self); });
                }
            };
        }
        // A server that offers no TLS ends the attempt instead of getting a sign-in in the clear.
        // That matters for the PLAIN mechanism allowed below, which sends the password itself.
        client_->setTls(gloox::TLSRequired);
        client_->setCompression(false);
        client_->setStreamManagement(false, false);
        client_->setSASLMechanisms(gloox::SaslMechScramSha1 | gloox::SaslMechScramSha1Plus | gloox::SaslMechPlain);
        // A server given by hand changes only where we connect. The TLS step below still gets the
        // account's domain, so that is the name the certificate has to carry.
        const std::string host = server.host.empty() ? domain : server.host;
        const int port = server.port > 0 ? server.port : 5222;
        connection_ = new QtXmppConnection(client_.get(), host, port);
        client_->setConnectionImpl(connection_);
        // Our own TLS step over the service's shared trust store (gloox's own ignores the CA
        // list and never frees what it parsed); the client owns and deletes it.
        auto* tls = new XmppTls(client_.get(), domain, owner.trustStore());
        // gloox does not hear of a stream that broke after the handshake: the connection ends
        // as a lost one, from the event loop (gloox may be on the stack). Both belong to the
        // client, which deletes the connection first.
        QtXmppConnection* connection = connection_;
        // The connection is also the timer's context, so the call is dropped if the connection is
        // deleted before it runs.
        tls->onBroken = [connection] { QTimer::singleShot(0, connection, [connection] { connection->breakOff(); }); };
        connection_->beforeClose = [tls] { tls->bye(); };
        client_->setEncryptionImpl(tls);
    }

    ~Session() override
    {
        // The listeners go first, so that taking the client down calls nothing in a session that
        // is half gone.
        if (client_) {
            client_->removeConnectionListener(this);
            client_->removeMessageHandler(this);
            client_->removePresenceHandler(this);
            if (!registering_) {
                client_->rosterManager()->removeRosterListener();
            }
        }
        // These three were built on the client and go before it. keepalive_ outlives the client,
        // whose onReceived calls it, because members are destroyed only after this body.
        requests_.reset();
        vcards_.reset();
        registration_.reset();
        client_.reset();
    }

    void start()
    {
        // The timer gets what is left until the deadline, not a fresh span. With a limit of 30 s
        // and 12 s spent on creating the account, the sign-in has 18 s; a deadline already past
        // gives 0 and fires on the next turn of the event loop.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
        limit_ = std::make_unique<QTimer>();
        limit_->setSingleShot(true);
        limit_->callOnTimeout([this] { owner_.signInTimedOut(this); });
        limit_->start(std::max(left, std::chrono::milliseconds(0)));
        // With false, connect returns at once instead of staying in gloox's own receive loop,
        // which would block the event loop.
        client_->connect(false);
    }
    void signOut()
    {
        // Set before disconnect, which may call onDisconnect before it returns: an end we asked
        // for must not be reported as a problem.
        closing_ = true;
        client_->disconnect();
    }
    void abort() { connection_->abort(); }
    bool signedIn() const { return signedIn_; }
    bool registering() const { return registering_; }
    const std::string& account() const { return account_; }
    const std::string& password() const { return password_; }
    const OnlineServerAddress& server() const { return server_; }
    Deadline deadline() const { return deadline_; }
    gloox::Client& client() { return *client_; }
    gloox::VCardManager* vcards() { return vcards_.get(); }

    // Friends are contacts subscribed in both directions; a request still open on one side does
    // not count. The list is empty both without friends and before the roster has come, so
    // loadFriends asks rosterReady() first to tell the two apart.
    std::vector<OnlineFriend> friends() const
    {
        std::vector<OnlineFriend> out;
        if (!rosterReady_) {
            return out;
        }
        for (const auto& [jid, item] : *client_->rosterManager()->roster()) {
            if (item->subscription() == gloox::S10nBoth) {
                const std::string bare = gloox::JID(jid).bare();
                out.push_back(OnlineFriend{bare, cutPeerText(item->name().empty() ? bare : item->name())});
            }
        }
        return out;
    }
    // False until the roster has come, so up to then handlePresence keeps only the presences of
    // match players.
    bool isFriend(std::string_view bare) const
    {
        if (!rosterReady_) {
            return false;
        }
        auto* item = client_->rosterManager()->getRosterItem(gloox::JID(std::string(bare)));
        return item && item->subscription() == gloox::S10nBoth;
    }
    bool rosterReady() const { return rosterReady_; }
    // Looks for this very resource among those of the bare address: the same account online only
    // from another device gives false.
    bool isAvailable(std::string_view full) const
    {
        const auto it = available_.find(bareAddress(full));
        return it != available_.end() && std::find(it->second.begin(), it->second.end(), full) != it->second.end();
    }
    // What anyone's presence says is kept only for friends and players of a match we are in.
    bool keepsPresenceOf(const std::string& bare) const { return isFriend(bare) || owner_.isAllowedPeer(bare); }
    // Someone who is no longer a friend nor a match player: his presences go.
    void forgetPresences(const std::string& bare)
    {
        // Friendship and a match are separate reasons to keep presences. A friend whose match is
        // over stays, and so does a match player who is taken off the friends list.
        if (!keepsPresenceOf(bare)) {
            available_.erase(bare);
        }
    }

    // Photo requests waiting for their card, by bare address.
    std::multimap<std::string, PhotoDone> photoWaits;

    // gloox::ConnectionListener
    void onConnect() override
    {
        // For a registration this only means that the stream is up. The form goes out now, and
        // handleRegistrationResult gets the server's answer.
        if (registering_) {
            gloox::RegistrationFields fields;
            fields.username = node_;
            fields.password = password_;
            registration_->createAccount(gloox::Registration::FieldUsername | gloox::Registration::FieldPassword, fields);
            return;
        }
        // Set before the calls below, so that whatever a listener or the Done asks of the service
        // finds it signed in.
        signedIn_ = true;
        limit_.reset();
        // Not needed once signed in. A registration keeps its password, because sessionEnded signs
        // in with it afterwards.
        password_.clear();
        keepalive_->start();
        owner_.requests_.clear();
        owner_.setSignedIn(true, account_);
        // Our own card carries our photo.
        vcards_->fetchVCard(gloox::JID(account_), this);
        finish(std::nullopt);
    }
    void onDisconnect(gloox::ConnectionError error) override
    {
        std::optional<std::string> problem;
        // Comes first because handleRegistrationResult closes the connection itself. gloox then
        // reports an end we asked for, which would otherwise leave a refused registration without
        // a reason.
        if (registering_ && registrationProblem_) {
            problem = registrationProblem_;
        } else if (!closing_ && error == gloox::ConnStreamError && client_->streamError() == gloox::StreamErrorConflict) {
            // The server let a newer sign-in to this account (on another computer) take over.
            // Said so, and not fought back: nothing signs in again by itself.
            problem = parlorix::tr("This account was signed in on another computer, so Parlorix signed out here.");
        } else if (!closing_ && error != gloox::ConnUserDisconnected) {
            problem = problemFor(error);
        }
        // Once the account exists, it no longer matters how this connection ended: sessionEnded
        // goes on to the sign-in.
        if (registering_ && registered_) {
            problem.reset();
        }
        // The Done may sign out or start another attempt. This session is then already retired,
        // and sessionEnded below finds that it is not the current one and does nothing. The object
        // itself lasts until the event loop runs again.
        finish(problem);
        const bool was = signedIn_;
        signedIn_ = false;
        limit_.reset();
        keepalive_->stop();
        owner_.sessionEnded(this, problem, was);
    }
    // A false answer makes gloox close with ConnTlsFailed before the password is sent, and
    // problemFor then says that the service could not prove who it is.
    bool onTLSConnect(const gloox::CertInfo& info) override
    {
        // Chain to a trusted certificate and issued for the account's domain, or no sign-in.
        // gloox's status carries the chain check against our CA list and the name check
        // (its separate chain flag is never set by Debian's GnuTLS build).
        return info.status == gloox::CertOk;
    }

    // gloox::RegistrationHandler
    void handleRegistrationFields(const gloox::JID&, int, std::string) override {}
    // Nothing to do in these: onConnect sends the name and password without asking for the fields
    // first, and the outcome is read from handleRegistrationResult.
    void handleAlreadyRegistered(const gloox::JID&) override {}
    void handleDataForm(const gloox::JID&, const gloox::DataForm&) override {}
    void handleOOB(const gloox::JID&, const gloox::OOB&) override {}
    void handleRegistrationResult(const gloox::JID&, gloox::RegistrationResult result) override
    {
        if (result == gloox::RegistrationSuccess) {
            registered_ = true;
        } else if (result == gloox::RegistrationConflict) {
            registrationProblem_ = parlorix::tr("That account name is taken on this server.");
        } else {
            registrationProblem_ = parlorix::tr("The server did not create the account.");
        }
        // Last, because onDisconnect may run inside this call and reads registered_ and
        // registrationProblem_ to tell success from refusal.
        client_->disconnect();
    }
    bool registered() const { return registered_; }

    // gloox::RosterListener
    void handleItemAdded(const gloox::JID&) override { owner_.changed.emit(); }
    void handleItemSubscribed(const gloox::JID&) override { owner_.changed.emit(); }
    void handleItemRemoved(const gloox::JID& jid) override
    {
        forgetPresences(jid.bare());
        owner_.changed.emit();
    }
    void handleItemUpdated(const gloox::JID& jid) override
    {
        // An update can also take away one direction of the subscription, so the presences are
        // checked here as they are on removal.
        forgetPresences(jid.bare());
        owner_.changed.emit();
    }
    void handleItemUnsubscribed(const gloox::JID& jid) override
    {
        forgetPresences(jid.bare());
        owner_.changed.emit();
    }
    void handleRoster(const gloox::Roster&) override
    {
        rosterReady_ = true;
        owner_.changed.emit();
    }
    void handleRosterPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                              const std::string&) override
    {
    }
    void handleSelfPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                            const std::string&) override
    {
    }
    bool handleSubscriptionRequest(const gloox::JID& jid, const std::string&) override
    {
        const std::string bare = jid.bare();
        // Looked up by bare address, since the roster lists accounts and not their single
        // resources.
        auto* item = client_->rosterManager()->getRosterItem(jid.bareJID());
        // Someone we asked first, answering with their own request: that makes the friendship.
        if (item && (item->subscription() == gloox::S10nTo || item->subscription() == gloox::S10nNoneOut
                     || item->subscription() == gloox::S10nToIn || item->subscription() == gloox::S10nBoth)) {
            client_->rosterManager()->ackSubscriptionRequest(jid.bareJID(), true);
            return true;
        }
        // Checked after the contacts above, so someone the player asked first is still accepted
        // even if his server was declined.
        if (owner_.declinedServers_.count(FriendRequests::serverOf(bare)) != 0) {
            // The player declined everything this server sent: this one too, at once.
            client_->rosterManager()->ackSubscriptionRequest(jid.bareJID(), false);
            return true;
        }
        if (owner_.requests_.add(bare)) {
            owner_.changed.emit();
        }
        // Left unanswered: the request waits in requests_ until answerFriendRequest or
        // declineFriendRequestsFrom sends the answer.
        return false;
    }
    bool handleUnsubscriptionRequest(const gloox::JID&, const std::string&) override { return false; }
    void handleNonrosterPresence(const gloox::Presence&) override {}
    void handleRosterError(const gloox::IQ&) override {}

    // gloox::PresenceHandler: who is online, by full address. Anybody may send us presences
    // (a stranger's server as many as it likes): only those of friends and match players are
    // read, and at most kMaxResources of one account, the newest.
    void handlePresence(const gloox::Presence& presence) override
    {
        const std::string from = presence.from().full();
        const std::string bare = presence.from().bare();
        // Without a resource the presence names no single client that could be listed in
        // available_.
        if (presence.from().resource().empty() || !keepsPresenceOf(bare)) {
            return;
        }
        auto it = available_.find(bare);
        if (presence.presence() == gloox::Presence::Unavailable || presence.presence() == gloox::Presence::Error) {
            bool was = false;
            if (it != available_.end()) {
                was = std::erase(it->second, from) != 0;
                // An account with nobody online has no entry at all, so the map holds no empty
                // lists.
                if (it->second.empty()) {
                    available_.erase(it);
                }
            }
            // A plain leave is reported even for an address not listed, which may have been pushed
            // out by kMaxResources or come before we kept this account's presences. An error is
            // reported only for an address that was listed as online.
            if (was || presence.presence() == gloox::Presence::Unavailable) {
                owner_.reportUnavailable(from);
            }
        } else if (presence.subtype() != gloox::Presence::Probe) {
            auto& resources = available_[bare];
            // Taken out and put back at the end, so the front is the address not heard from for
            // longest. With 16 listed, a new one makes 17 and the front goes; a repeated one
            // leaves the count at 16.
            std::erase(resources, from);
            resources.push_back(from);
            if (resources.size() > kMaxResources) {
                resources.erase(resources.begin());
            }
        }
    }
    static constexpr std::size_t kMaxResources = 16;

    // gloox::MessageHandler
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override
    {
        // A bounce (type error) may carry the payload of what was sent back: our own table
        // messages would return as the absent peer's. It carries nothing of ours.
        if (message.subtype() == gloox::Message::Error) {
            return;
        }
        const auto* extension = message.findExtension<EnvelopeExtension>(EnvelopeExtension::kType);
        // Ordinary chat carries no envelope and is passed over. The sender needs a resource
        // because deliver works with full addresses.
        if (!extension || !extension->envelope() || message.from().resource().empty()) {
            return;
        }
        owner_.deliver(message.from().full(), *extension->envelope());
    }

    // gloox::VCardHandler
    void handleVCard(const gloox::JID& jid, const gloox::VCard* vcard) override
    {
        // A server may answer a request for our own card without a sender, so an empty address
        // stands for our account.
        const std::string bare = jid.bare().empty() ? account_ : jid.bare();
        std::optional<Bytes> photo;
        // The photo's bytes only: a card's photo address is never followed.
        if (vcard && goodPhoto(vcard->photo().binval)) {
            photo = Bytes(vcard->photo().binval.begin(), vcard->photo().binval.end());
        }
        if (bare == account_) {
            // A card of ours without a usable photo clears the photo held by the service.
            owner_.setPhoto(photo.value_or(Bytes{}));
        }
        answerPhotos(bare, photo);
    }
    void handleVCardResult(gloox::VCardHandler::VCardContext context, const gloox::JID& jid, gloox::StanzaError error) override
    {
        // gloox comes here when a fetch failed and for both outcomes of a store. A failed fetch
        // answers the waiting requests with no photo, as nothing else would answer them.
        if (context == gloox::VCardHandler::FetchVCard) {
            answerPhotos(jid.bare(), std::nullopt);
        } else if (stored) {
            // Moved out and emptied before the call, because done may publish again and fill
            // stored anew.
            auto done = std::move(stored);
            stored = nullptr;
            // gloox passes StanzaErrorUndefined when the server reported no error, so this value
            // means the card was stored.
            done(error == gloox::StanzaErrorUndefined);
        }
    }
    std::function<void(bool)> stored;

private:
    // The callbacks leave photoWaits before the first of them runs. One that calls loadPhoto again
    // would otherwise change the map during the walk, and would join a request already answered
    // instead of sending a new one.
    void answerPhotos(const std::string& bare, const std::optional<Bytes>& photo)
    {
        auto [first, last] = photoWaits.equal_range(bare);
        std::vector<PhotoDone> waiting;
        for (auto it = first; it != last; ++it) {
            waiting.push_back(std::move(it->second));
        }
        photoWaits.erase(first, last);
        for (auto& done : waiting) {
            done(photo);
        }
    }

    // Answers the Done at most once. For a created account it is held back, because the caller
    // waits for the sign-in that follows; sessionEnded takes it from here.
    void finish(std::optional<std::string> problem)
    {
        if (done_ && !(registering_ && registered_)) {
            auto done = std::move(done_);
            // A moved-from std::function is in no certain state, so it is emptied by hand;
            // otherwise the test above could pass a second time.
            done_ = nullptr;
            done(std::move(problem));
        }
    }

public:
    // After this finish() has nothing left to call, so whoever takes the Done must run it or hand
    // it on.
    Done takeDone() { auto d = std::move(done_); done_ = nullptr; return d; }

private:
    XmppOnlineService& owner_;
    bool registering_;
    std::string account_;
    std::string password_;
    // Filled only for a registration, which sends it as the user name.
    std::string node_;
    OnlineServerAddress server_;
    Done done_;
    Deadline deadline_;
    // Runs from start() until the session is signed in or disconnected.
    std::unique_ptr<QTimer> limit_;
    std::unique_ptr<GuardedXmppClient> client_;
    std::unique_ptr<XmppKeepalive> keepalive_;
    std::unique_ptr<gloox::Registration> registration_;
    std::unique_ptr<gloox::VCardManager> vcards_;
    std::unique_ptr<XmppRequestGate> requests_;
    QtXmppConnection* connection_ = nullptr; // owned by the client
    bool signedIn_ = false;
    // Set when we end the session ourselves, so that onDisconnect names no problem.
    bool closing_ = false;
    bool registered_ = false;
    bool rosterReady_ = false;
    std::optional<std::string> registrationProblem_;
    // Full addresses online now, by bare address, oldest first.
    std::map<std::string, std::vector<std::string>, std::less<>> available_;
};

XmppOnlineService::XmppOnlineService() : XmppOnlineService(Options{}) {}

XmppOnlineService::XmppOnlineService(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {}

// Defined here, where Session is a complete type, because destroying session_ and retired_ deletes
// sessions.
XmppOnlineService::~XmppOnlineService() = default;

std::shared_ptr<const XmppTrustStore> XmppOnlineService::trustStore()
{
    // Read from the CA files at the first session and kept for later ones, so files changed
    // afterwards are not read again.
    if (!trust_) {
        trust_ = std::make_shared<const XmppTrustStore>(options_.caFiles);
    }
    return trust_;
}

void XmppOnlineService::signIn(const std::string& account, const std::string& password,
                               const OnlineServerAddress& server, Done done)
{
    startSession(false, account, password, server, std::move(done), std::chrono::steady_clock::now() + options_.signInLimit);
}

void XmppOnlineService::createAccount(const std::string& account, const std::string& password,
                                      const OnlineServerAddress& server, Done done)
{
    // This limit covers both steps, creating the account and the sign-in after it, since
    // sessionEnded passes the same deadline on.
    startSession(true, account, password, server, std::move(done), std::chrono::steady_clock::now() + options_.signInLimit);
}

void XmppOnlineService::startSession(bool registering, const std::string& account, const std::string& password,
                                     const OnlineServerAddress& server, Done done, Deadline deadline)
{
    // Refused input leaves a running session as it is, and the Done hears the sentence before this
    // call returns.
    if (!isAccountAddress(account) || password.empty()) {
        const std::string sentence = parlorix::tr("Enter an account as name@server and its password.");
        setProblem(sentence);
        if (done) {
            done(sentence);
        }
        return;
    }
    // This also ends an attempt still under way, whose Done hears that it was cancelled.
    signOut();
    // The server sends the requests still unanswered at every sign-in, for this account.
    requests_.clear();
    requests_.setOwnServer(account.substr(account.find('@') + 1));
    declinedServers_.clear();
    // What went wrong before is over once a new attempt starts.
    if (problem()) {
        setProblem(std::nullopt);
    }
    // session_ is set before start(), because callbacks from the connection are heard only from
    // the session that session_ holds.
    session_ = std::make_unique<Session>(*this, registering, account, password, server, std::move(done), deadline);
    session_->start();
}

void XmppOnlineService::signOut()
{
    // The sentence reaches only a Done still waiting. A session already signed in has used its
    // Done, so it closes without a word.
    dropSession(true, parlorix::tr("The sign-in was cancelled."), false);
}

void XmppOnlineService::cancelSignIn()
{
    if (session_ && !session_->signedIn()) {
        signOut();
    }
}

void XmppOnlineService::signInTimedOut(Session* session)
{
    if (session != session_.get() || session->signedIn()) {
        return;
    }
    // Cut off rather than signed out: a server that has not answered is not worth a proper
    // goodbye.
    dropSession(false, parlorix::tr("The online service did not answer in time."), true);
}

void XmppOnlineService::rosterTooLarge(Session* session)
{
    if (session != session_.get() || session->signedIn()) {
        return;
    }
    dropSession(true, parlorix::tr("Your contact list on the online service is too long for Parlorix to sign in."), true);
}

void XmppOnlineService::dropSession(bool graceful, const std::string& why, bool publish)
{
    if (!session_) {
        return;
    }
    // Let go first: whatever the session reports while it closes is no longer heard.
    std::unique_ptr<Session> session = std::move(session_);
    const bool was = session->signedIn();
    // Taken before the session closes, or onDisconnect would answer it with a reason of its own
    // instead of why.
    Done done = session->takeDone();
    if (graceful) {
        session->signOut();
    } else {
        session->abort();
    }
    retire(std::move(session));
    if (was) {
        setSignedIn(false, {});
    }
    if (publish) {
        setProblem(why);
    }
    if (was) {
        reportConnectionLost();
    }
    // Last, when the state is settled: the Done may start a new session, which the steps above
    // would otherwise report as signed out.
    if (done) {
        done(why);
    }
}

void XmppOnlineService::retire(std::unique_ptr<Session> session)
{
    // gloox may still be on the stack: the session goes from the event loop (or with this
    // service, whichever comes first).
    Session* raw = session.get();
    retired_.push_back(std::move(session));
    // raw only finds the entry in retired_ and is not followed. The call is queued on this
    // service, so it is dropped if the service goes first.
    QMetaObject::invokeMethod(
        this, [this, raw] { std::erase_if(retired_, [raw](const auto& s) { return s.get() == raw; }); },
        Qt::QueuedConnection);
}

void XmppOnlineService::abortConnection()
{
    // Unlike dropSession this keeps session_, so an onDisconnect that follows is treated like any
    // other lost connection.
    if (session_) {
        session_->abort();
    }
}

void XmppOnlineService::sessionEnded(Session* ended, std::optional<std::string> problem, bool wasSignedIn)
{
    if (!ended || ended != session_.get()) {
        return; // let go of already
    }
    const bool registered = ended->registering() && ended->registered();
    // Only a created account still has its Done here; otherwise finish has answered it already.
    Done done = ended->takeDone();
    // The retired session lives on until the event loop runs again, so its account, password and
    // server can still be passed by reference below.
    retire(std::move(session_));
    if (registered) {
        // The account exists: the same account signs in, in what is left of the time. Started
        // here, so that there is no moment without a session to cancel.
        startSession(false, ended->account(), ended->password(), ended->server(), std::move(done), ended->deadline());
        return;
    }
    // The flag comes as an argument because onDisconnect has already cleared the session's own.
    if (wasSignedIn) {
        setSignedIn(false, {});
    }
    if (problem) {
        setProblem(problem);
    }
    if (wasSignedIn) {
        reportConnectionLost();
    }
}

std::string XmppOnlineService::resource() const
{
    if (!options_.resource.empty()) {
        return options_.resource;
    }
    return installationResource(options_.defaults ? *options_.defaults : standardDefaults());
}

std::string XmppOnlineService::fullAddress() const
{
    // Taken from the client rather than put together from the options, since the server may have
    // assigned another resource than the one asked for.
    return session_ && session_->signedIn() ? session_->client().jid().full() : std::string();
}

void XmppOnlineService::peerForgotten(const std::string& bare)
{
    if (session_) {
        // To be called once the owner has stopped allowing this player, because forgetPresences
        // asks isAllowedPeer again and keeps him if it still says yes.
        session_->forgetPresences(bare);
    }
}

void XmppOnlineService::addFriend(const std::string& bare)
{
    if (!session_ || !session_->signedIn() || !isAccountAddress(bare) || bare == account()) {
        return;
    }
    // Puts "name@server" on the roster as "name" and asks to see its presence. It becomes a friend
    // only when the other side subscribes too.
    session_->client().rosterManager()->subscribe(gloox::JID(bare), bare.substr(0, bare.find('@')));
}

void XmppOnlineService::answerFriendRequest(const std::string& bare, bool accept)
{
    // Only a request still waiting is answered, so a second answer to the same one sends nothing.
    if (!requests_.remove(bare)) {
        return;
    }
    if (session_ && session_->signedIn()) {
        auto* roster = session_->client().rosterManager();
        // Accepting lets them see us, and subscribing asks to see them. Both directions are needed
        // before friends() lists them.
        roster->ackSubscriptionRequest(gloox::JID(bare), accept);
        if (accept) {
            roster->subscribe(gloox::JID(bare), bare.substr(0, bare.find('@')));
        }
    }
    changed.emit();
}

void XmppOnlineService::declineFriendRequestsFrom(const std::string& server)
{
    if (!session_ || !session_->signedIn()) {
        return;
    }
    // Remembered until the next startSession, so that handleSubscriptionRequest turns down later
    // requests from this server at once.
    declinedServers_.insert(server);
    // Answered, each request is dropped by the server and not sent again at the next sign-in.
    auto* roster = session_->client().rosterManager();
    for (const auto& bare : requests_.takeServer(server)) {
        roster->ackSubscriptionRequest(gloox::JID(bare), false);
    }
    changed.emit();
}

void XmppOnlineService::publishPhoto(const Bytes& image, const std::string& mimeType, std::function<void(bool)> done)
{
    if (!session_ || !session_->signedIn() || image.size() > kMaxOnlinePhotoBytes) {
        if (done) {
            done(false);
        }
        return;
    }
    session_->stored = std::move(done);
    // gloox takes the card over with storeVCard and deletes it, so it is not deleted here.
    auto* card = new gloox::VCard();
    card->setPhoto(mimeType, std::string(image.begin(), image.end()));
    session_->vcards()->storeVCard(card, session_.get());
    // The service takes the new photo at once, while done tells later whether the server stored
    // it.
    setPhoto(image);
}

std::vector<OnlineFriend> XmppOnlineService::friends() const
{
    return session_ ? session_->friends() : std::vector<OnlineFriend>{};
}

void XmppOnlineService::loadFriends(FriendsDone done)
{
    QPointer<XmppOnlineService> self(this);
    // Answered from the event loop, as a server answer would be.
    QMetaObject::invokeMethod(
        this,
        [self, done = std::move(done)] {
            if (!self) {
                return;
            }
            // The state is looked at when the answer is given: signing out after the question gets
            // the sentence about signing in.
            if (!self->session_ || !self->session_->signedIn()) {
                done(std::nullopt, parlorix::tr("Sign in to the online service in Settings to see your friends."));
            } else if (!self->session_->rosterReady()) {
                done(std::nullopt, parlorix::tr("The online service has not sent your friends yet. Try again in a moment."));
            } else {
                done(self->session_->friends(), {});
            }
        },
        Qt::QueuedConnection);
}

void XmppOnlineService::loadPhoto(const std::string& id, PhotoDone done)
{
    if (!session_ || !session_->signedIn() || !isFriend(id)) {
        // Queued, so that done does not run before loadPhoto has returned, just as with an answer
        // from the server.
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // Counted before the new entry goes in. If a request for this address is already on its way,
    // the caller just joins it, and answerPhotos serves all who wait from the one card.
    const bool asking = session_->photoWaits.count(id) != 0;
    session_->photoWaits.emplace(id, std::move(done));
    if (!asking) {
        session_->vcards()->fetchVCard(gloox::JID(id), session_.get());
    }
}

bool XmppOnlineService::isFriend(std::string_view bare) const
{
    return session_ && session_->isFriend(bare);
}

std::string XmppOnlineService::friendName(std::string_view bare) const
{
    // One look in the roster rather than a list of every friend.
    auto* item = session_ && session_->rosterReady()
        ? session_->client().rosterManager()->getRosterItem(gloox::JID(std::string(bare)))
        : nullptr;
    // Without a roster, a contact or a name in it, the address stands in for the name.
    return cutPeerText(item && !item->name().empty() ? item->name() : std::string(bare));
}

bool XmppOnlineService::isAvailable(std::string_view full) const
{
    return session_ && session_->isAvailable(full);
}

void XmppOnlineService::sendEnvelope(const std::string& to, const OnlineEnvelope& envelope)
{
    if (!session_ || !session_->signedIn()) {
        return;
    }
    // Servers are not meant to store headlines for someone offline, so a message to a player who
    // has left does not turn up at his next sign-in.
    gloox::Message message(gloox::Message::Headline, gloox::JID(to), envelope.body);
    // The message owns the extension and deletes it.
    message.addExtension(new EnvelopeExtension(envelope));
    session_->client().send(message);
}

void XmppOnlineService::sendPresence(const std::string& to)
{
    if (!session_ || !session_->signedIn()) {
        return;
    }
    // Sent to one address, this also reaches a player who is no friend, whom the ordinary presence
    // to subscribers would miss.
    gloox::Presence presence(gloox::Presence::Available, gloox::JID(to));
    session_->client().send(presence);
}

} // namespace parlorix
