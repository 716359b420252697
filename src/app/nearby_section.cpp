/*
 * Runs one room's search for nearby tables and hands a chosen table to the installed join handler.
 * The browser is made at the first search and kept for later ones until a handler takes it; its
 * changes are passed on through the section's own signal. A time limit runs beside the search, and
 * stopping, joining or destroying the section cancels it.
 */
#include "app/nearby_section.hpp"

#include <utility>

namespace parlorix {

namespace {
NearbyJoinHandler& installedJoinHandler()
{
    // Built on first use, so it is ready whenever a handler is installed or asked for; until then
    // it is empty and tests false.
    static NearbyJoinHandler handler;
    return handler;
}
} // namespace

void setNearbyJoinHandler(NearbyJoinHandler handler)
{
    installedJoinHandler() = std::move(handler);
}

const NearbyJoinHandler& nearbyJoinHandler()
{
    return installedJoinHandler();
}

VenueRoom roomOf(const FoundTable& table)
{
    if (!table.game) {
        return VenueRoom::pokerRoom;
    }
    switch (*table.game) {
    case CardGameKind::stayFold:
        return VenueRoom::pokerRoom;
    case CardGameKind::blackjack:
        return VenueRoom::twentyOne;
    case CardGameKind::solitaire:
    case CardGameKind::freecell:
    case CardGameKind::spider:
    case CardGameKind::twenty48:
        return VenueRoom::solitaire;
    }
    return VenueRoom::pokerRoom;
}

NearbyTablesSection::NearbyTablesSection(Scheduler& scheduler, VenueRoom room, BrowserMaker makeBrowser)
    : scheduler_(scheduler), room_(room), makeBrowser_(std::move(makeBrowser))
{
}

NearbyTablesSection::~NearbyTablesSection()
{
    // Leaving the room ends the search.
    searchTask_.cancel();
    if (browser_) {
        browser_->stop();
    }
}

void NearbyTablesSection::ensureBrowser()
{
    // A maker that returned null is asked again at the next search, since browser_ is still empty.
    if (browser_ || !makeBrowser_) {
        return;
    }
    browser_ = makeBrowser_();
    if (browser_) {
        browserChanged_ = browser_->changed.connect([this] { changed(); });
    }
}

std::vector<FoundTable> NearbyTablesSection::visibleTables() const
{
    std::vector<FoundTable> out;
    if (!browser_) {
        return out;
    }
    for (const auto& t : browser_->tables()) {
        if (roomOf(t) == room_) {
            out.push_back(t);
        }
    }
    return out;
}

void NearbyTablesSection::startSearch()
{
    ensureBrowser();
    if (!browser_) {
        return;
    }
    timedOut_ = false;
    browser_->start();
    // Without this, a search restarted after 20 s would be ended by the old limit 10 s later.
    searchTask_.cancel();
    if (!browser_->searching()) {
        // The search could not start (its error says why): there is nothing to time out.
        changed();
        return;
    }
    // The limit fires once. Tables of other rooms do not count: a solitaire room that found only a
    // blackjack table still times out. With a table of this room in the list, the search goes on
    // with no further limit.
    searchTask_ = startTask(scheduler_, seconds(kSearchSeconds), [this] {
        // Tables of this room already shown keep the search going; the limit never hides rows.
        if (visibleTables().empty()) {
            browser_->stop();
            timedOut_ = true;
            changed();
        }
    });
    changed();
}

void NearbyTablesSection::stopSearch()
{
    searchTask_.cancel();
    if (browser_) {
        browser_->stop();
    }
    changed();
}

void NearbyTablesSection::join(const FoundTable& table, bool spectate)
{
    const auto& handler = nearbyJoinHandler();
    if (!handler || !browser_) {
        return;
    }
    // Cancelled before the handover: once the browser is taken, visibleTables() is empty and the
    // task would call stop() on a null browser.
    searchTask_.cancel();
    handler(browser_, table, spectate);
    if (!browser_) {
        // The join took the browser over; the next search makes another.
        browserChanged_ = {};
    }
    changed();
}

} // namespace parlorix
