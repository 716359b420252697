#include "app/screens/card_host_screens.hpp"

#include "app/screens/card_game_makers.hpp"
#include "app/screens/screen_release.hpp"
#include "blackjack/blackjack_session.hpp"
#include "cardtables/card_table_host.hpp"
#include "core/app_lifecycle.hpp"
#include "core/defaults.hpp"
#include "net/nearby_browser.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "profile/card_game.hpp"
#include "profile/settings_store.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_CardTablesPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_StayFoldPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_BlackjackPlugin)

namespace parlorix {

namespace {

// What the host model runs on: the host (it owns its link and the running game) and the
// window-activation hook that re-advertises the table.
struct HostParts {
    std::shared_ptr<CardTableHost> host;
    ScopedConnection active;
};

} // namespace

CardHostScreenBuilder::~CardHostScreenBuilder()
{
    // The screen going any way (the language changed, the window closed) ends the table for
    // everyone rather than leaving it advertised with nobody hosting.
    if (host_) host_->close();
}

void CardHostScreenBuilder::build()
{
    NearbyTransport* transport = nearbyTransport();
    if (!transport) return;
    const auto kind = cardGameKindFromRaw(game_.toStdString());
    if (!kind || (*kind != CardGameKind::blackjack && *kind != CardGameKind::stayFold)) return;

    std::shared_ptr<HostLink> link = transport->makeHostLink();
    auto parts = std::make_shared<HostParts>();
    parts->host = CardTableHost::create(mainScheduler(), *kind, link, SettingsStore::shared().multiplayerDisplayName(),
                                        cardGameMakers(mainScheduler()));
    // The program's network link says when others cannot see the table; the lobby shows it.
    if (auto* nearby = dynamic_cast<NearbyHostLink*>(link.get())) {
        nearby->onProblem = [weak = std::weak_ptr<CardTableHost>(parts->host)](const std::string& text) {
            if (auto host = weak.lock()) host->setWarning(text);
        };
    }
    parts->active = appBecameActive().connect([host = parts->host.get()] { host->appBecameActive(); });
    host_ = new CardHostModel(parts->host, this);
    setModel(host_, std::move(parts));
}

BlackjackModel* CardHostScreenBuilder::blackjackModel(CardSessionHandle* handle)
{
    return blackjack_.modelFor(handle, this);
}

} // namespace parlorix
