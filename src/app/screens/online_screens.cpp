/*
 * Ties one program-wide online service to the screen that plays over it. OnlinePlay owns the
 * service, the passwords and the account, and leaves a request for the screen when an invitation
 * is accepted or friends are invited. OnlineScreenBuilder takes that request once, creates the
 * matchmaking model and an OnlineTable over it, and swaps in a host or guest model whenever the
 * table changes. prepare() has to come before the first shared(), whose constructor reads the
 * prepared values.
 */
#include "app/screens/online_screens.hpp"

#include "app/app_model.hpp"
#include "app/screens/screen_release.hpp"
#include "core/app_lifecycle.hpp"
#include "core/defaults.hpp"
#include "platform/keyring.hpp"
#include "platform/view/online_bridges.hpp"
#include "platform/xmpp_online_service.hpp"
#include "history/hand_recorder.hpp"
#include "profile/settings_store.hpp"
#include "table/hosting/online_table.hpp"
#include "ui/view/ui_settings.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_OnlinePlugin)

namespace parlorix {

namespace {

struct Prepared {
    std::vector<std::string> caFiles;
    std::unique_ptr<PasswordStore> passwords;
};

std::optional<Prepared>& prepared()
{
    static std::optional<Prepared> p;
    return p;
}

XmppOnlineService::Options serviceOptions()
{
    XmppOnlineService::Options options;
    if (prepared() && !prepared()->caFiles.empty()) {
        options.caFiles = prepared()->caFiles;
    }
    return options;
}

std::unique_ptr<PasswordStore> passwordStore()
{
    if (prepared() && prepared()->passwords) {
        // Moving the store out leaves a null pointer behind, so a further call would get a keyring
        // store.
        return std::move(prepared()->passwords);
    }
    return std::make_unique<KeyringPasswordStore>();
}

} // namespace

void OnlinePlay::prepare(std::vector<std::string> caFiles, std::unique_ptr<PasswordStore> passwords)
{
    prepared() = Prepared{std::move(caFiles), std::move(passwords)};
}

OnlinePlay& OnlinePlay::shared()
{
    // Allocated once and not deleted, so it is not torn down among the other statics at program
    // exit.
    static OnlinePlay* instance = new OnlinePlay();
    return *instance;
}

OnlinePlay* OnlinePlay::create(QQmlEngine*, QJSEngine*)
{
    auto* play = &shared();
    // Without this the QML engine would own the singleton and delete it with itself, leaving
    // shared() with a dangling reference.
    QJSEngine::setObjectOwnership(play, QJSEngine::CppOwnership);
    return play;
}

OnlinePlay::OnlinePlay()
    : service_(std::make_unique<XmppOnlineService>(serviceOptions())), passwords_(passwordStore())
{
    account_ = new OnlineAccountModel(*service_, *passwords_, standardDefaults(), this);
    connection_ = service_->changed.connect([this] {
        // The avatar and the seat show the player's own photo where the player chose it (the
        // service changes with every presence; the picture only now and then).
        if (service_->photo() != shownPhoto_) {
            shownPhoto_ = service_->photo();
            UiSettings::setGamePhoto(photoUrl(shownPhoto_));
        }
        if (service_->acceptedInvite()) {
            invitationAccepted();
        }
    });
    // Signs in with the saved account when its password is in the keyring.
    account_->start();
}

OnlinePlay::~OnlinePlay() = default;

void OnlinePlay::invitationAccepted()
{
    const bool canOpen = app_ && app_->canOpenOnline();
    auto invite = service_->takeAcceptedInvite(canOpen);
    if (!invite) {
        return;
    }
    // Stored before showOnline(), because the screen this opens takes the request when it
    // completes.
    request_ = Request{OnlineModel::Role::guest, std::move(invite), {}};
    app_->showOnline();
}

FriendsSheetModel* OnlinePlay::newFriendsModel()
{
    // The model has no parent; the engine's garbage collector frees it when scripts no longer
    // refer to it.
    auto* model = new FriendsSheetModel(*service_, mainScheduler());
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
}

void OnlinePlay::inviteFriends(const QStringList& ids)
{
    Request request;
    // Recipients follow the order of `ids`. An id that matches no friend adds nothing and a
    // repeated one adds its friend again: with friends a and b, the ids b, x, b give b, b.
    for (const auto& id : ids) {
        for (const auto& f : service_->friends()) {
            if (f.id == id.toStdString()) {
                request.recipients.push_back(f);
            }
        }
    }
    request_ = std::move(request);
    if (app_) {
        app_->showOnline();
    }
}

std::optional<OnlinePlay::Request> OnlinePlay::takeRequest()
{
    auto out = std::move(request_);
    // A moved-from optional still counts as holding a value, so without the reset the next screen
    // would take an emptied request instead of none.
    request_.reset();
    return out;
}

OnlineScreenBuilder::~OnlineScreenBuilder()
{
    leave();
    // From here a table change can no longer run showTable(), which would make new models while
    // the old ones are being let go.
    tableConnection_.disconnect();
    // The table's models and the matchmaker's go after the screen; the recorders after them.
    for (QObject* m : std::initializer_list<QObject*>{hostModel_, lobbyModel_}) {
        if (m) {
            // Detached first, since a model still parented here would be deleted by this builder's
            // own QObject destructor, too early for the screen.
            m->setParent(nullptr);
            releaseAfterScreen(m, recorders_);
        }
    }
    if (model_) {
        model_->setParent(nullptr);
        releaseAfterScreen(model_, std::make_shared<std::pair<std::shared_ptr<OnlineModel>, std::shared_ptr<OnlineTable>>>(
                                       online_, table_));
    }
}

void OnlineScreenBuilder::leave()
{
    // An existing table is the one told to leave. Before componentComplete() both pointers are
    // null and nothing happens.
    if (table_) {
        table_->leave();
    } else if (online_) {
        online_->leave();
    }
}

void OnlineScreenBuilder::componentComplete()
{
    // A screen opened without an invitation or chosen friends starts from a default request.
    auto request = OnlinePlay::shared().takeRequest().value_or(OnlinePlay::Request{});
    online_ = OnlineModel::create(OnlinePlay::shared().service(), mainScheduler(), request.role,
                                  std::move(request.invite), std::move(request.recipients),
                                  SettingsStore::shared().multiplayerDisplayName());
    online_->setNameIsDefault(SettingsStore::shared().multiplayerNameIsDefault());
    // Made before the table's signal is connected, because showTable() hands this list to the
    // table models.
    recorders_ = std::make_shared<std::vector<std::unique_ptr<HandRecorder>>>();
    table_ = OnlineTable::create(online_, mainScheduler(), {});
    tableConnection_ = table_->tableChanged.connect([this] { showTable(); });
    model_ = new OnlineScreenModel(online_, this);
    Q_EMIT modelChanged();
}

void OnlineScreenBuilder::showTable()
{
    // A second match: the screen lets go of the old table's screen before the new one comes.
    QObject* oldHost = hostModel_;
    QObject* oldLobby = lobbyModel_;
    // Cleared before the signal, so a listener finds null while the old models still exist; they
    // are released only afterwards.
    hostModel_ = nullptr;
    lobbyModel_ = nullptr;
    if (oldHost || oldLobby) {
        Q_EMIT tableChanged();
    }
    for (QObject* m : {oldHost, oldLobby}) {
        if (m) {
            m->setParent(nullptr);
            releaseAfterScreen(m, recorders_);
        }
    }
    // With neither a host nor a lobby both models stay null. A first table signals once, a
    // replacement twice: at null, then with the new model.
    if (table_->host()) {
        hostModel_ = new HostTableModel(table_->host(), mainScheduler(), SettingsStore::shared(),
                                        recordingTables(recorders_), this);
    } else if (table_->lobby()) {
        lobbyModel_ = new GuestLobbyModel(table_->lobby(), mainScheduler(), SettingsStore::shared(),
                                          recordingTables(recorders_), this);
        // Online, a lost table is not searched for again: the guest only leaves.
        lobbyModel_->onLost = [] {};
        lobbyModel_->onBack = [this] { Q_EMIT exitRequested(); };
        lobbyModel_->onExit = [this] { Q_EMIT exitRequested(); };
    }
    Q_EMIT tableChanged();
}

} // namespace parlorix
