#pragma once

#include "core/scheduler.hpp"
#include "net/online_service.hpp"

#include <QObject>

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
// domain. No stream resumption: a lost connection is lost.
class XmppOnlineService final : public QObject, public OnlineService {
    Q_OBJECT
public:
    struct Options {
        // PEM files of trusted certificates; the system's bundle by default.
        std::vector<std::string> caFiles{"/etc/ssl/certs/ca-certificates.crt"};
        std::string resource = "parlorix";
    };
    using Done = std::function<void(std::optional<std::string> problem)>;

    XmppOnlineService();
    explicit XmppOnlineService(Options options, QObject* parent = nullptr);
    ~XmppOnlineService() override;

    // Signs in; done hears nothing on success, else the sentence (also published as problem).
    void signIn(const std::string& account, const std::string& password, const OnlineServerAddress& server,
                Done done = {});
    // Creates the account on the server (in-band registration), then signs in with it.
    void createAccount(const std::string& account, const std::string& password, const OnlineServerAddress& server,
                       Done done = {});
    // Says goodbye to the server after what was sent; nothing is reported as a problem.
    void signOut();
    // For tests: the socket dies without a goodbye.
    void abortConnection();

    // Friend requests: ask someone, answer someone who asked, in the order they asked.
    void addFriend(const std::string& bareAddress);
    void answerFriendRequest(const std::string& bareAddress, bool accept);
    const std::vector<std::string>& friendRequests() const { return requests_; }
    // Publishes our own photo (image file bytes) on our card.
    void publishPhoto(const Bytes& image, const std::string& mimeType, std::function<void(bool stored)> done = {});

    std::vector<OnlineFriend> friends() const override;
    void loadFriends(FriendsDone done) override;
    void loadPhoto(const std::string& id, PhotoDone done) override;
    // A session is connecting or signed in; with none, nothing will sign in by itself.
    bool mightSignIn() const override { return session_ != nullptr; }
    bool isFriend(std::string_view bareAddress) const override;
    bool isAvailable(std::string_view fullAddress) const override;
    void sendEnvelope(const std::string& to, const OnlineEnvelope& envelope) override;
    void sendPresence(const std::string& to) override;

    // The full address we are signed in as.
    std::string fullAddress() const;

private:
    class Session;
    friend class Session;

    void startSession(bool registering, const std::string& account, const std::string& password,
                      const OnlineServerAddress& server, Done done);
    void sessionEnded(std::optional<std::string> problem, bool wasSignedIn);
    void retire(std::unique_ptr<Session> session);
    // The trusted certificates, read at the first sign-in and kept for the next ones.
    std::shared_ptr<const XmppTrustStore> trustStore();

    struct FollowUp {
        std::string account;
        std::string password;
        OnlineServerAddress server;
    };

    Options options_;
    std::shared_ptr<const XmppTrustStore> trust_;
    std::unique_ptr<Session> session_;
    std::vector<std::unique_ptr<Session>> retired_;
    std::optional<FollowUp> registerFollowUp_;
    std::vector<std::string> requests_;
};

// A photo must be an image file of this size or less to be shown or published.
inline constexpr std::size_t kMaxOnlinePhotoBytes = 256 * 1024;

} // namespace parlorix
