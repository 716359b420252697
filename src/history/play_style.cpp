/*
 * Turns kept hand records into style figures, one sentence on that style, and a plain text of a
 * single hand for sharing. The summary counts over all records in one pass and divides at the end;
 * the label reads only the resulting fractions and the hand count. The share text goes its own way
 * from one record, putting stored English captions through HandRecorder so they come out in the
 * current language.
 */
#include "history/play_style.hpp"

#include "core/localizer.hpp"
#include "core/stored_text.hpp"
#include "history/hand_recorder.hpp"
#include "poker/game_mode_title.hpp"

namespace parlorix {

PlayStyle playStyleSummary(const std::vector<HandRecord>& records)
{
    PlayStyle style;
    style.hands = static_cast<std::int64_t>(records.size());
    // Leaves before the divisions below, which would otherwise divide by zero; every figure keeps
    // its default.
    if (records.empty()) return style;

    std::int64_t vpip = 0, pfr = 0, sawFlop = 0, showdownWins = 0, raises = 0, calls = 0;
    for (const HandRecord& r : records) {
        // The flags add as 0 or 1, so each sum is a count of hands.
        vpip += r.vpip;
        pfr += r.pfr;
        sawFlop += r.sawFlop;
        if (r.showdown) {
            ++style.showdowns;
            showdownWins += r.won;
        }
        raises += r.postflopRaises;
        calls += r.postflopCalls;
    }
    const double n = static_cast<double>(records.size());
    style.vpip = static_cast<double>(vpip) / n;
    style.pfr = static_cast<double>(pfr) / n;
    style.sawFlop = static_cast<double>(sawFlop) / n;
    if (style.showdowns > 0)
        style.wonAtShowdown =
            static_cast<double>(showdownWins) / static_cast<double>(style.showdowns);
    // Stays empty without calls, so 6 raises and 0 calls give no figure, while 6 raises and 4
    // calls give 1.5.
    if (calls != 0) style.aggression = static_cast<double>(raises) / static_cast<double>(calls);
    return style;
}

std::string playStyleLabel(const PlayStyle& style)
{
    if (style.hands < 10) return tr("Play 10 hands to see your style.");
    // Both limits are inclusive: 5 of 20 hands is exactly 0.25 and already counts as loose.
    const bool loose = style.vpip >= 0.25;
    const bool aggressive = style.pfr >= 0.15;
    if (!loose)
        return aggressive ? tr("Tight and aggressive: few hands, played hard.")
                          : tr("Tight and careful: you wait for good hands.");
    return aggressive ? tr("Loose and aggressive: you play many hands and push.")
                      : tr("Loose and passive: you see many flops and call a lot.");
}

std::string shareText(const HandRecord& r)
{
    std::vector<std::string> lines;
    lines.push_back(trf("Parlorix · Hand %lld · %@ · blinds %lld/%lld",
                        {r.handNumber, localizeStored(r.modeTitle, storedGameModeTitles()), r.smallBlind, r.bigBlind}));
    if (!r.holeCards.empty()) lines.push_back(trf("My cards: %@", {cardList(r.holeCards)}));
    // A finished record ends with its result frame, so the last frame carries the fullest board; a
    // hand over before the flop gets no board line.
    if (!r.frames.empty() && !r.frames.back().state.board.empty())
        lines.push_back(trf("Board: %@", {cardList(r.frames.back().state.board)}));
    lines.emplace_back();
    for (const ReplayFrame& f : r.frames) lines.push_back(HandRecorder::shownCaption(f.caption));
    lines.emplace_back();
    if (r.won)
        lines.push_back(trf("I won %lld (pot %lld)", {r.net, r.pot}));
    else if (r.net < 0)
        lines.push_back(trf("I lost %lld", {r.net == INT64_MIN ? INT64_MAX : -r.net}));
    else
        lines.push_back(tr("No change"));

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace parlorix
