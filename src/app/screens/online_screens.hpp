#pragma once

#include "app/screens/nearby_screens.hpp"
#include "core/signal.hpp"
#include "net/online_model.hpp"
#include "platform/view/online_bridges.hpp"
#include "table/hosting/view/nearby_models.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>

#include <memory>
#include <optional>

namespace parlorix {

class AppModel;
class FriendsSheetModel;
class OnlineAccountModel;
class PasswordStore;
class OnlineScreenModel;
class OnlineTable;
class XmppOnlineService;

// The program's online play: the one chat service, the keyring that holds its password, the
// account model of Settings and the invitation banner, and the table request the online case
// takes when it opens (a host with the friends picked, or a guest with an accepted invitation).
class OnlinePlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(OnlineAccountModel* account READ account CONSTANT)
    // The root view's bridge: where an accepted invitation may open the online table.
    Q_PROPERTY(AppModel* app MEMBER app_)

public:
    struct Request {
        OnlineModel::Role role = OnlineModel::Role::host;
        std::optional<OnlineInvite> invite;
        std::vector<OnlineFriend> recipients;
    };

    ~OnlinePlay() override;
    static OnlinePlay& shared();
    // Tests: the service's trusted certificates and the password store to use, set before the
    // first use (the program trusts the system's certificates and keeps passwords in the keyring).
    static void prepare(std::vector<std::string> caFiles, std::unique_ptr<PasswordStore> passwords);
    static OnlinePlay* create(QQmlEngine*, QJSEngine*);

    XmppOnlineService& service() { return *service_; }
    OnlineAccountModel* account() const { return account_; }

    // A friends sheet's model for one presentation (owned by the caller's JavaScript).
    Q_INVOKABLE FriendsSheetModel* newFriendsModel();
    // The friends sheet's invitation: opens the online table as host with those friends.
    Q_INVOKABLE void inviteFriends(const QStringList& ids);

    // The online case takes what to open, once.
    std::optional<Request> takeRequest();

private:
    OnlinePlay();
    void invitationAccepted();

    std::unique_ptr<XmppOnlineService> service_;
    std::unique_ptr<PasswordStore> passwords_;
    OnlineAccountModel* account_ = nullptr;
    AppModel* app_ = nullptr;
    std::optional<Request> request_;
    Bytes shownPhoto_;
    ScopedConnection connection_;
};

// The online case: an OnlineModel for the request, shown by OnlineScreen, and once the match
// is found the table on its link: the host's screen model (the inviter) or the guest lobby's
// (an invitee), exactly those of a nearby table. leave() (and leaving the screen) closes the
// table first (a host tells everyone), then the matchmaker and the link; the models go after
// the screen's items.
class OnlineScreenBuilder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(OnlineScreenModel* model READ model NOTIFY modelChanged)
    Q_PROPERTY(HostTableModel* hostModel READ hostModel NOTIFY tableChanged)
    Q_PROPERTY(GuestLobbyModel* lobbyModel READ lobbyModel NOTIFY tableChanged)

public:
    explicit OnlineScreenBuilder(QObject* parent = nullptr) : QObject(parent) {}
    ~OnlineScreenBuilder() override;

    OnlineScreenModel* model() const { return model_; }
    HostTableModel* hostModel() const { return hostModel_; }
    GuestLobbyModel* lobbyModel() const { return lobbyModel_; }
    Q_INVOKABLE void leave();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();
    void tableChanged();
    // The guest's lobby screen asked to go (Leave, Back to Menu).
    void exitRequested();

private:
    void showTable();

    std::shared_ptr<OnlineModel> online_;
    std::shared_ptr<OnlineTable> table_;
    OnlineScreenModel* model_ = nullptr;
    HostTableModel* hostModel_ = nullptr;
    GuestLobbyModel* lobbyModel_ = nullptr;
    HandRecorders recorders_;
    ScopedConnection tableConnection_;
};

} // namespace parlorix
