#include "app/screens/poker_hosting.hpp"

#include "core/app_lifecycle.hpp"
#include "net/nearby_browser.hpp"
#include "platform/nearby_tcp_links.hpp"
#include "profile/settings_store.hpp"
#include "table/saved_poker_store.hpp"
#include "table/hosting/table_host.hpp"

#include <algorithm>

namespace parlorix {

std::shared_ptr<TableHost> makeNearbyPokerHost(SavedPokerStore& saves, std::optional<std::string> tableName)
{
    NearbyTransport* transport = nearbyTransport();
    if (!transport) return nullptr;
    std::shared_ptr<HostLink> link = transport->makeHostLink();
    if (!link) return nullptr;
    TableHost::Options options;
    options.saveStore = &saves;
    auto host = TableHost::create(mainScheduler(), link, SettingsStore::shared().multiplayerDisplayName(),
                                  std::move(tableName), options);
    // The link may find that the table cannot be listened on or advertised, at once or later
    // (the discovery service stopped): the host keeps the sentence and its lobby shows it.
    if (auto* nearby = dynamic_cast<NearbyHostLink*>(link.get())) {
        nearby->onProblem = [weak = std::weak_ptr<TableHost>(host)](const std::string& text) {
            if (auto h = weak.lock()) h->setWarning(text);
        };
    }
    return host;
}

std::shared_ptr<TableHost> hostNearbyPokerTable(const PokerTableChoice& choice, SavedPokerStore& saves)
{
    auto host = makeNearbyPokerHost(saves, std::nullopt);
    if (!host) return nullptr;
    const bool sitAndGo = choice.format == PokerTableChoice::Format::sitAndGo;
    host->setTournament(sitAndGo);
    host->setStructure(sitAndGo ? choice.structure : TournamentStructure::standard);
    host->setSeatCount(std::clamp(choice.seats, PokerTableChoice::kMinSeats, PokerTableChoice::kMaxSeats));
    return host;
}

std::shared_ptr<TableHost> resumeNearbyPokerTable(SavedPokerStore& saves)
{
    if (!saves.game() || !saves.game()->hosted) return nullptr;
    // A copy: the resumed session saves into the store as it goes on.
    const SavedPokerGame saved = *saves.game();
    auto host = makeNearbyPokerHost(saves, saved.tableName.empty() ? std::nullopt : std::optional(saved.tableName));
    if (!host) return nullptr;
    host->resume(saved);
    if (!host->session()) {
        host->close();
        return nullptr;
    }
    return host;
}

} // namespace parlorix
