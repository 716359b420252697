#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/friends_model.hpp"
#include "net/online_model.hpp"
#include "net/online_service.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace parlorix {

class XmppOnlineService;
class PasswordStore;
struct OnlineServerAddress;
class Defaults;

// An image file's bytes as a URL an Image can show ("data:…;base64,…"), or "" when the bytes
// are no PNG, JPEG or GIF. Photos come from other players: nothing else is handed to Qt.
QString photoUrl(const Bytes& bytes);

// The online screen's view of one OnlineModel: the waiting panel, the matchmaker sheet, and
// when the match is found the signal its owner answers by putting a table on the link.
class OnlineScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app for one online table")
    Q_PROPERTY(bool host READ host CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString failed READ failed NOTIFY changed)
    Q_PROPERTY(bool sheet READ sheet NOTIFY changed)
    Q_PROPERTY(bool canPlay READ canPlay NOTIFY changed)
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY changed)
    Q_PROPERTY(QString inviterName READ inviterName CONSTANT)
    Q_PROPERTY(QVariantList invitees READ invitees NOTIFY changed)
    Q_PROPERTY(QVariantList invitable READ invitable NOTIFY changed)

public:
    OnlineScreenModel(std::shared_ptr<OnlineModel> model, QObject* parent = nullptr);

    const std::shared_ptr<OnlineModel>& model() const { return model_; }
    bool host() const { return model_->role() == OnlineModel::Role::host; }
    QString status() const { return QString::fromStdString(model_->status()); }
    QString failed() const { return QString::fromStdString(model_->failed().value_or("")); }
    bool sheet() const { return model_->sheet(); }
    bool canPlay() const { return model_->canPlay(); }
    bool hasTable() const { return model_->hasTable(); }
    QString inviterName() const { return QString::fromStdString(model_->inviterName()); }
    // {id, name, answer: "invited" | "accepted" | "declined" | "gone", answerText}
    QVariantList invitees() const;
    // {id, name}
    QVariantList invitable() const;

    Q_INVOKABLE void invite(const QString& id);
    Q_INVOKABLE void play() { model_->play(); }
    Q_INVOKABLE void cancel() { model_->cancel(); }
    // Leaving the screen: the sheet goes and the link closes.
    Q_INVOKABLE void leave() { model_->leave(); }

Q_SIGNALS:
    void changed();
    void matchFound();

private:
    std::shared_ptr<OnlineModel> model_;
    ScopedConnection changedConnection_;
    ScopedConnection foundConnection_;
};

// The friends sheet's model: one per presentation.
class FriendsSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app for each presentation of the friends sheet")
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(QVariantList friends READ friends NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)

public:
    FriendsSheetModel(OnlineService& service, Scheduler& scheduler, QObject* parent = nullptr);
    ~FriendsSheetModel() override;

    // "loading", "signedOut", "needsPermission", "denied", "empty", "ready", "failed"
    QString status() const;
    QString failure() const { return QString::fromStdString(model_->failure()); }
    // {id, name, photo (an image URL or ""), picked}
    QVariantList friends() const;
    int selectedCount() const { return static_cast<int>(model_->selected().size()); }
    std::vector<OnlineFriend> selectedFriends() const { return model_->selectedFriends(); }
    const std::shared_ptr<FriendsModel>& model() const { return model_; }

    Q_INVOKABLE void load() { model_->load(); }
    Q_INVOKABLE void toggle(const QString& id) { model_->toggle(id.toStdString()); }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<FriendsModel> model_;
    ScopedConnection connection_;
};

// The player's account on the online service for Settings' "Online play" section and the
// invitation prompt. Account and server live in the defaults ("online.account",
// "online.server"); the password only in the keyring.
class OnlineAccountModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one per program, made by the app")
    Q_PROPERTY(QString account READ account NOTIFY changed)
    Q_PROPERTY(QString server READ server NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QVariantList friendRequestGroups READ friendRequestGroups NOTIFY changed)
    Q_PROPERTY(QVariantList invites READ invites NOTIFY changed)
    Q_PROPERTY(QString photo READ photo NOTIFY changed)

public:
    static constexpr const char* kAccountKey = "online.account";
    static constexpr const char* kServerKey = "online.server";

    OnlineAccountModel(XmppOnlineService& service, PasswordStore& passwords, Defaults& defaults,
                       QObject* parent = nullptr);

    QString account() const;
    QString server() const;
    bool signedIn() const;
    bool busy() const { return busy_; }
    QString problem() const;
    QString notice() const { return notice_; }
    // By server, the player's own first: {server, own, count, shown: [newest addresses]}
    QVariantList friendRequestGroups() const;
    // {index, name, from}
    QVariantList invites() const;
    QString photo() const;

    // Signs in with the account saved and the password in the keyring, once per run, when
    // both are there.
    Q_INVOKABLE void start();
    Q_INVOKABLE void signIn(const QString& account, const QString& password, const QString& server);
    Q_INVOKABLE void createAccount(const QString& account, const QString& password, const QString& server);
    Q_INVOKABLE void signOut();
    // Gives up the sign-in or account creation under way.
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void addFriend(const QString& address);
    Q_INVOKABLE void answerFriendRequest(const QString& address, bool accept);
    Q_INVOKABLE void declineFriendRequestsFrom(const QString& server);
    Q_INVOKABLE void acceptInvite(int index);
    Q_INVOKABLE void declineInvite(int index);

Q_SIGNALS:
    void changed();

private:
    void connect(bool create, const QString& account, const QString& password, const QString& server);
    void reach(bool create, const std::string& account, const std::string& password, const OnlineServerAddress& server);
    // A new attempt (or none): answers for older ones are not acted on.
    int nextAttempt();
    void attemptEnded(int attempt);

    XmppOnlineService& service_;
    PasswordStore& passwords_;
    Defaults& defaults_;
    bool busy_ = false;
    bool started_ = false;
    int attempt_ = 0;
    QString notice_;
    std::optional<std::string> lastProblem_;
    ScopedConnection connection_;
};

} // namespace parlorix
