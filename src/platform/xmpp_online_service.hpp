#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "net/friend_requests.hpp"
#include "net/online_service.hpp"

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace parlorix {

class XmppTrustStore;

// Where and how to reach the chat server. host and port are optional: without them the
// account's own domain on the standard client port is used.
struct OnlineServerAddress {
    std::string host;
    int port = 0;
    // "host:port", "host" or "" (then the account's domain).
    static std::optional<OnlineServerAddress> parse(std::string_view text);
};

// The online service over XMPP with gloox on the main thread. gloox's own sockets block, so
// it runs on a QTcpSocket transport of ours and is fed from the event loop. TLS is always on
// and the server's certificate must chain to the trusted certificates and name the account's
// domain. No stream resumption: a lost connection is lost, and one that went silent is lost too
// (see Options). A sign-in that has not ended after signInLimit ends with a sentence; the player
// may cancel it before. What the server sends passes our guard before gloox parses it.
class XmppOnlineService final : public QObject, public OnlineService {
    Q_OBJECT
public:
    struct Options {
        // PEM files of trusted certificates; the system's bundle by default.
        std::vector<std::string> caFiles{"/etc/ssl/certs/ca-certificates.crt"};
        // The resource to sign in under; empty: this installation's own, kept in `defaults`
        // (the standard domain when null), which nobody can guess.
        std::string resource;
        Defaults* defaults = nullptr;
        // How long a sign-in (an account creation with it) may take, from connecting to
        // being signed in.
        std::chrono::milliseconds signInLimit = std::chrono::seconds(30);
        // Signed in, the link is kept checked: after pingAfter without a byte from the server
        // it is asked whether it is there (an XMPP ping), and a server that has sent nothing
        // within replyWithin of that is taken as gone, so a silent link is noticed within 75 s.
        std::chrono::milliseconds pingAfter = std::chrono::seconds(45);
        std::chrono::milliseconds replyWithin = std::chrono::seconds(30);
    };
    using Done = std::function<void(std::optional<std::string> problem)>;

    XmppOnlineService();
    explicit XmppOnlineService(Options options, QObject* parent = nullptr);
    ~XmppOnlineService() override;

    // Signs in; done hears nothing on success, else the sentence (also published as problem).
    // An attempt that is cancelled or replaced by another before it ends hears so, as a
    // sentence that is not published.
    void signIn(const std::string& account, const std::string& password, const OnlineServerAddress& server,
                Done done = {});
    // Creates the account on the server (in-band registration), then signs in with it.
    void createAccount(const std::string& account, const std::string& password, const OnlineServerAddress& server,
                       Done done = {});
    // Says goodbye to the server after what was sent; nothing is reported as a problem. An
    // attempt under way is cancelled.
    void signOut();
    // Ends a sign-in or account creation under way; a session already signed in stays.
    void cancelSignIn();
    // For tests: the socket dies without a goodbye.
    void abortConnection();

    // Friend requests: ask someone, answer someone who asked. Requests are grouped by the server
    // they come from (see FriendRequests); those shown one by one, and every group.
    void addFriend(const std::string& bareAddress);
    void answerFriendRequest(const std::string& bareAddress, bool accept);
    std::vector<std::string> friendRequests() const { return requests_.shown(); }
    std::vector<FriendRequests::Group> friendRequestGroups() const { return requests_.groups(); }
    // Declines every request of one server (the server then forgets them), and every further
    // one it sends until the player signs in again.
    void declineFriendRequestsFrom(const std::string& server);
    // Publishes our own photo (image file bytes) on our card.
    void publishPhoto(const Bytes& image, const std::string& mimeType, std::function<void(bool stored)> done = {});

    std::vector<OnlineFriend> friends() const override;
    void loadFriends(FriendsDone done) override;
    void loadPhoto(const std::string& id, PhotoDone done) override;
    // A session is connecting or signed in; with none, nothing will sign in by itself.
    bool mightSignIn() const override { return session_ != nullptr; }
    bool isFriend(std::string_view bareAddress) const override;
    std::string friendName(std::string_view bareAddress) const override;
    bool isAvailable(std::string_view fullAddress) const override;
    void sendEnvelope(const std::string& to, const OnlineEnvelope& envelope) override;
    void sendPresence(const std::string& to) override;

    // The full address we are signed in as.
    std::string fullAddress() const;
    // The resource the next sign-in uses.
    std::string resource() const;

private:
    class Session;
    friend class Session;

    using Deadline = std::chrono::steady_clock::time_point;
    void startSession(bool registering, const std::string& account, const std::string& password,
                      const OnlineServerAddress& server, Done done, Deadline deadline);
    void sessionEnded(Session* ended, std::optional<std::string> problem, bool wasSignedIn);
    void signInTimedOut(Session* session);
    // The server's answer during the sign-in (the roster) broke the stream's limits.
    void rosterTooLarge(Session* session);
    // Ends the current session from this side: with a goodbye, or by dropping the socket. An
    // attempt still under way hears why; published, why is also the service's problem.
    void dropSession(bool graceful, const std::string& why, bool publish);
    void retire(std::unique_ptr<Session> session);
    void peerForgotten(const std::string& bareAddress) override;
    // The trusted certificates, read at the first sign-in and kept for the next ones.
    std::shared_ptr<const XmppTrustStore> trustStore();

    Options options_;
    std::shared_ptr<const XmppTrustStore> trust_;
    std::unique_ptr<Session> session_;
    std::vector<std::unique_ptr<Session>> retired_;
    FriendRequests requests_;
    std::set<std::string, std::less<>> declinedServers_;
};

// A photo must be an image file of this size or less to be shown or published.
inline constexpr std::size_t kMaxOnlinePhotoBytes = 256 * 1024;

} // namespace parlorix
