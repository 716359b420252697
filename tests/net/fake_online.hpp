/*
 * Lets several OnlineService clients talk to each other through a server object in the same
 * process. A client hands an envelope to FakeOnlineServer::route, which finds the targets and
 * posts the delivery on the shared Scheduler, so nothing arrives inside the sender's own call. The
 * server owns the clients and they refer back to it, so both live equally long and posted steps
 * can hold plain pointers. Tests steer the outcome through the public fields and the kill, receive
 * and lose calls.
 */
#pragma once

// An in-process chat server and its clients for virtual-time tests of online play: stanzas
// arrive as posted main-thread steps, directed presence reports a client's drop, and a
// client can be frozen (its stanzas go nowhere and nothing reaches it).

#include "core/scheduler.hpp"
#include "net/online_service.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace parlorix::test {

class FakeOnlineServer;

class FakeOnlineClient final : public OnlineService {
public:
    // full_ is built from the member bare_, not from the parameter, which has been moved from by
    // then. This works because bare_ is declared before full_.
    FakeOnlineClient(FakeOnlineServer& server, std::string bare, std::string resource)
        : server_(server), bare_(std::move(bare)), full_(bare_ + "/" + resource)
    {
    }

    const std::string& full() const { return full_; }
    const std::string& bare() const { return bare_; }

    void signIn() { setSignedIn(true, bare_); }
    void signOut();
    void setSignInProblem(std::string sentence) { setProblem(std::move(sentence)); }

    bool mightSignIn() const override { return signInExpected; }
    std::vector<OnlineFriend> friends() const override { return friends_; }
    void loadFriends(FriendsDone done) override;
    void loadPhoto(const std::string& id, PhotoDone done) override;
    bool isFriend(std::string_view bare) const override
    {
        for (const auto& f : friends_) {
            if (f.id == bare) {
                return true;
            }
        }
        return false;
    }
    bool isAvailable(std::string_view full) const override;
    void sendEnvelope(const std::string& to, const OnlineEnvelope& envelope) override;
    // Nothing is delivered; the address is just kept, and kill later tells these peers that the
    // client went away.
    void sendPresence(const std::string& to) override { presenceTo_.insert(to); }

    // Test controls.
    std::vector<OnlineFriend> friends_;
    std::optional<std::string> friendsError; // loadFriends fails with this sentence
    std::map<std::string, Bytes> photos;
    bool frozen = false;
    bool signInExpected = true; // a sign-in may still come (an account is set up)
    std::vector<std::pair<std::string, OnlineEnvelope>> sent; // every stanza sent

    // These three open the base class's reporting calls to the server and the tests.
    void receive(const std::string& from, const OnlineEnvelope& e) { deliver(from, e); }
    void unavailable(const std::string& from) { reportUnavailable(from); }
    void lose() { reportConnectionLost(); }
    const std::set<std::string>& presenceTo() const { return presenceTo_; }

private:
    FakeOnlineServer& server_;
    std::string bare_;
    std::string full_;
    std::set<std::string> presenceTo_;
};

class FakeOnlineServer {
public:
    explicit FakeOnlineServer(Scheduler& scheduler) : scheduler_(scheduler) {}

    FakeOnlineClient& add(const std::string& bare, const std::string& resource = "pc")
    {
        // Held by pointer, so the references handed out stay valid when the vector grows.
        clients_.push_back(std::make_unique<FakeOnlineClient>(*this, bare, resource));
        return *clients_.back();
    }
    // Friends both ways.
    static void befriend(FakeOnlineClient& a, FakeOnlineClient& b)
    {
        // The shown name is the part before the at sign: mia@localhost becomes mia.
        a.friends_.push_back(OnlineFriend{b.bare(), b.bare().substr(0, b.bare().find('@'))});
        b.friends_.push_back(OnlineFriend{a.bare(), a.bare().substr(0, a.bare().find('@'))});
    }

    // The client's socket dies: those it sent directed presence to hear it went offline.
    void kill(FakeOnlineClient& c)
    {
        // Copied, as the steps posted below run after this function has returned.
        const std::string full = c.full();
        c.signOut();
        for (const auto& to : c.presenceTo()) {
            if (auto* peer = find(to)) {
                scheduler_.post([peer, full] { peer->unavailable(full); });
            }
        }
    }

    // An address without a slash reaches each signed-in client of that account, one with a slash
    // just the client with exactly that full address. The sender's frozen flag counts at the time
    // of sending.
    void route(const FakeOnlineClient& from, const std::string& to, const OnlineEnvelope& e)
    {
        if (from.frozen) {
            return;
        }
        for (auto& c : clients_) {
            const bool match = to.find('/') == std::string::npos ? c->bare() == to : c->full() == to;
            if (match && c->signedIn()) {
                scheduler_.post([target = c.get(), f = from.full(), e] {
                    // Asked again at delivery, since the target may have been frozen or signed out
                    // while the step was waiting.
                    if (!target->frozen && target->signedIn()) {
                        target->receive(f, e);
                    }
                });
            }
        }
    }

    FakeOnlineClient* find(const std::string& full)
    {
        for (auto& c : clients_) {
            if (c->full() == full) {
                return c.get();
            }
        }
        return nullptr;
    }

    Scheduler& scheduler() { return scheduler_; }

private:
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<FakeOnlineClient>> clients_;
};

inline void FakeOnlineClient::signOut()
{
    setSignedIn(false, {});
}

inline void FakeOnlineClient::loadFriends(FriendsDone done)
{
    // The error and the list are read when the step runs, so a test can still change them after
    // the call.
    server_.scheduler().post([this, done = std::move(done)] {
        if (friendsError) {
            done(std::nullopt, *friendsError);
        } else {
            done(friends_, {});
        }
    });
}

inline void FakeOnlineClient::loadPhoto(const std::string& id, PhotoDone done)
{
    // Unlike the friends list, the photo is looked up at once and the step carries a copy. An
    // unknown id answers with no photo.
    const auto it = photos.find(id);
    std::optional<Bytes> photo;
    if (it != photos.end()) {
        photo = it->second;
    }
    server_.scheduler().post([done = std::move(done), photo] { done(photo); });
}

inline bool FakeOnlineClient::isAvailable(std::string_view full) const
{
    // Only a full address can match, and a frozen client still counts as available as long as it
    // is signed in.
    auto* c = server_.find(std::string(full));
    return c && c->signedIn();
}

inline void FakeOnlineClient::sendEnvelope(const std::string& to, const OnlineEnvelope& envelope)
{
    if (!signedIn()) {
        return;
    }
    // Recorded before routing, so a frozen client's envelopes appear here although they reach
    // nobody.
    sent.emplace_back(to, envelope);
    server_.route(*this, to, envelope);
}

} // namespace parlorix::test
