#pragma once

#include "app/venue_room.hpp"
#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "net/nearby_browser.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// The room a found table belongs in: poker and Stay or Fold tables in the poker room, 21 in
// the 21 room, the patience games in the solitaire room.
VenueRoom roomOf(const FoundTable& table);

// What joining a found table does: given the browser that found it (the handler may take it
// over, e.g. into the join model that then runs the guest's side), the table and whether to
// watch. The program installs it where the join screen is built; until then rows offer no
// join buttons.
using NearbyJoinHandler =
    std::function<void(std::unique_ptr<NearbyBrowser>& browser, const FoundTable& table, bool spectate)>;
void setNearbyJoinHandler(NearbyJoinHandler handler);
const NearbyJoinHandler& nearbyJoinHandler();

// The "Tables nearby" block of a room: a search the player starts, which gives up after 30
// seconds when it found no table for this room, the tables of this room in the browser's order,
// and joining one. Main thread only.
class NearbyTablesSection {
public:
    static constexpr double kSearchSeconds = 30;
    using BrowserMaker = std::function<std::unique_ptr<NearbyBrowser>()>;

    // Without a maker (no nearby transport in this program) the section offers nothing.
    NearbyTablesSection(Scheduler& scheduler, VenueRoom room, BrowserMaker makeBrowser);
    ~NearbyTablesSection();

    bool available() const { return static_cast<bool>(makeBrowser_); }
    VenueRoom room() const { return room_; }
    std::vector<FoundTable> visibleTables() const;
    bool searching() const { return browser_ && browser_->searching(); }
    std::optional<std::string> error() const { return browser_ ? browser_->error() : std::nullopt; }
    bool timedOut() const { return timedOut_; }

    // A fresh search with an empty list and a new 30 s limit (an earlier limit is cancelled).
    void startSearch();
    // Ends the search and its limit; the list found so far stays.
    void stopSearch();
    // Hands the table to the join handler; nothing when none is installed.
    void join(const FoundTable& table, bool spectate);

    // After every change of what the section shows.
    Signal<> changed;

private:
    void ensureBrowser();

    Scheduler& scheduler_;
    VenueRoom room_;
    BrowserMaker makeBrowser_;
    std::unique_ptr<NearbyBrowser> browser_;
    ScopedConnection browserChanged_;
    bool timedOut_ = false;
    Task searchTask_;
};

} // namespace parlorix
