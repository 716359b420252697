#pragma once

#include "history/hand_history_store.hpp"
#include "history/hand_record.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace parlorix {

// Turns the pictures a poker table screen shows into kept hands: a frame at the deal, at every
// action, at each new street and at the result, with the player's style figures. It sees only
// what the screen sees, so it works the same at a solo, a hosted and a joined table.
// One per table screen; a hand still open when it goes is dropped. Main thread only.
class HandRecorder {
public:
    explicit HandRecorder(HandHistoryStore& store) : store_(store) {}

    // The most frames one hand keeps, its result included. An honest hand has a deal, three
    // streets, a result and its actions, seldom more than a hundred even when nine players
    // trade raises; a host that keeps reporting actions in one hand gets no more frames, and
    // the hand still ends with its result.
    static constexpr std::size_t kMaxFrames = 256;

    // Every picture the screen shows, in order.
    void observe(const TableState& state);

    // The picture as a replay keeps it: the transient parts (options, coach, clock, result,
    // action, emote, log, time banks) cleared.
    static TableState replayState(const TableState& state);
    // Captions and summaries are kept in English, so a record reads in the language of the
    // moment it is shown (switching languages leaves no old language behind); records written
    // in another language by an older version show as they were stored.
    static std::string actionCaption(const ActedInfo& action, const TableState& state);
    static std::string shownCaption(std::string_view stored);
    static std::string shownSummary(std::string_view stored);

    const std::optional<HandRecord>& current() const { return current_; }

private:
    void startHand(const TableState& state);
    void finishHand(HandRecord& record, const TableState& state) const;
    // A frame of the hand, while there is room for it beside the result's.
    static void addFrame(HandRecord& record, const TableState& state, std::string caption);

    HandHistoryStore& store_;
    std::optional<HandRecord> current_;
    std::optional<TableState> last_;
};

} // namespace parlorix
