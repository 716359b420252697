/*
 * Ties the driver's running to the screen's visibility and passes its pictures to the effects
 * hook. show() and driverChanged() both go through feed(), which overwrites last_, so each takes
 * the old options out first to tell whether the raise amount must follow. While the screen is
 * hidden, announced changes are dropped.
 */
#include "table/table_screen_feed.hpp"

#include "play/watch_play.hpp"

namespace parlorix {

SettingsStore::Speed effectsSpeed(const WatchPlay* watch, SettingsStore::Speed setting)
{
    if (watch && watch->speed() != WatchPlay::Speed::normal) return SettingsStore::Speed::fast;
    return setting;
}

bool isClean(const WatchPlay* watch)
{
    return watch && watch->clean();
}

TableScreenFeed::TableScreenFeed(TableDriver& driver, Hooks hooks) : driver_(driver), hooks_(std::move(hooks)) {}

void TableScreenFeed::show()
{
    if (hooks_.setEffectsAct) {
        // The callback holds the driver's address and not this feed, so the driver must outlive
        // whoever keeps it.
        TableDriver* d = &driver_;
        hooks_.setEffectsAct([d](const PokerAction& action) { d->act(action); });
    }
    // Changes announced while the driver starts are not fed: its picture after the start is.
    driver_.start();
    shown_ = true;
    // The first picture only feeds; the raise amount follows changes of the options after it.
    const TableState& first = driver_.state();
    const bool hadPicture = last_.has_value();
    std::optional<OptionsInfo> before = hadPicture ? last_->options : std::nullopt;
    feed(first);
    // With no earlier picture the amount stays as it was: a first minRaiseTo of 20 leaves 0.
    if (hadPicture && first.options && first.options != before) raiseAmount_ = first.options->minRaiseTo;
}

void TableScreenFeed::hide()
{
    if (!shown_) return;
    // Cleared before the two calls below, so a change they announce is ignored by driverChanged().
    shown_ = false;
    if (hooks_.cancelEffects) hooks_.cancelEffects();
    driver_.stop();
}

bool TableScreenFeed::driverChanged()
{
    if (!shown_) return false;
    const TableState& now = driver_.state();
    if (last_ && *last_ == now) return false;
    const std::optional<OptionsInfo> before = last_ ? last_->options : std::nullopt;
    feed(now);
    if (now.options && now.options != before) raiseAmount_ = now.options->minRaiseTo;
    return true;
}

void TableScreenFeed::feed(const TableState& state)
{
    last_ = state;
    const SettingsStore::Speed setting = hooks_.speedSetting ? hooks_.speedSetting() : SettingsStore::Speed::normal;
    if (hooks_.effects) hooks_.effects(*last_, effectsSpeed(driver_.watch(), setting));
}

} // namespace parlorix
