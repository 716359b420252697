#include "app/screens/online_screens.hpp"

#include "app/app_model.hpp"
#include "app/screens/screen_release.hpp"
#include "core/app_lifecycle.hpp"
#include "core/defaults.hpp"
#include "platform/keyring.hpp"
#include "platform/view/online_bridges.hpp"
#include "platform/xmpp_online_service.hpp"
#include "profile/settings_store.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_OnlinePlugin)

namespace parlorix {

OnlinePlay& OnlinePlay::shared()
{
    static OnlinePlay* instance = new OnlinePlay();
    return *instance;
}

OnlinePlay* OnlinePlay::create(QQmlEngine*, QJSEngine*)
{
    auto* play = &shared();
    QJSEngine::setObjectOwnership(play, QJSEngine::CppOwnership);
    return play;
}

OnlinePlay::OnlinePlay()
    : service_(std::make_unique<XmppOnlineService>()), passwords_(std::make_unique<KeyringPasswordStore>())
{
    account_ = new OnlineAccountModel(*service_, *passwords_, standardDefaults(), this);
    connection_ = service_->changed.connect([this] {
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
    request_ = Request{OnlineModel::Role::guest, std::move(invite), {}};
    app_->showOnline();
}

FriendsSheetModel* OnlinePlay::newFriendsModel()
{
    auto* model = new FriendsSheetModel(*service_, mainScheduler());
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
}

void OnlinePlay::inviteFriends(const QStringList& ids)
{
    Request request;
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
    request_.reset();
    return out;
}

OnlineScreenBuilder::~OnlineScreenBuilder()
{
    if (online_) {
        online_->leave();
    }
    if (model_) {
        model_->setParent(nullptr);
        releaseAfterScreen(model_, online_);
    }
}

void OnlineScreenBuilder::componentComplete()
{
    auto request = OnlinePlay::shared().takeRequest().value_or(OnlinePlay::Request{});
    online_ = OnlineModel::create(OnlinePlay::shared().service(), mainScheduler(), request.role,
                                  std::move(request.invite), std::move(request.recipients),
                                  SettingsStore::shared().multiplayerDisplayName());
    // The table host (role host) or guest lobby (role guest) goes on the link once the match is
    // found: see the online screen's tableScreen.
    model_ = new OnlineScreenModel(online_, this);
    Q_EMIT modelChanged();
}

} // namespace parlorix
