/*
 * Turns the player's stored statistics into finished strings for display. statsFigures builds the
 * sections, one helper each, and recordPill makes a one-line summary from the same hand counts.
 * Both take the caller's number format, which writes grouped counts, while percentages go through
 * the rounding functions here. Where there is nothing to measure, a row shows a dash or the text
 * stays empty.
 */
#include "app/stats_figures.hpp"

#include "core/counted_text.hpp"
#include "core/localizer.hpp"
#include "core/number_text.hpp"
#include "core/tr_noop.hpp"
#include "poker/hand_value.hpp"
#include "profile/card_game.hpp"

#include <cmath>

namespace parlorix {

// Divides as doubles, scales by 100 and only then rounds: 1 of 3 gives 33, and 1 of 8 is 12.5 and
// gives 13.
std::int64_t wholePercent(std::int64_t part, std::int64_t whole)
{
    // Guards the division: a player with no hands gets 0, so the share beside "Won" reads as zero
    // percent.
    if (whole <= 0) return 0;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(part) / static_cast<double>(whole) * 100.0));
}

namespace {

std::string shareText(std::int64_t part, std::int64_t whole)
{
    return percentText(wholePercent(part, whole));
}

FigureSection handsSection(const PlayerStats& s, const CountFormat& counted)
{
    FigureSection sec{tr("Hands"), {}, {}, {}};
    sec.rows.push_back({tr("Played"), counted(s.handsPlayed)});
    sec.rows.push_back({tr("Won"), trf("%@  (%@)", {counted(s.handsWon), shareText(s.handsWon, s.handsPlayed)})});
    sec.rows.push_back({tr("Biggest pot won"), counted(s.biggestPot)});
    // The stored name is put into the player's language only here, so the record itself does not
    // depend on the language chosen when it was saved.
    sec.rows.push_back({tr("Best hand won"),
                        s.bestHandName.empty() ? kDash : HandValue::localizeStoredName(s.bestHandName)});
    return sec;
}

FigureSection styleSection(const PlayStyle& c, const CountFormat& counted)
{
    FigureSection sec{tr("How you play"), tr("From your last hands in Hand History."), {}, {}};
    sec.note = playStyleLabel(c);
    // The note is set before this test, so with 9 hands the section still has its header, footer
    // and note but no rows; the rows start at 10 hands.
    if (c.hands < kStyleMinimumHands) return sec;
    const auto pct = [](double f) { return percentText(wholePercentOf(f)); };
    sec.rows.push_back({tr("Hands analysed"), counted(c.hands)});
    sec.rows.push_back({tr("Hands you play"), pct(c.vpip)});
    sec.rows.push_back({tr("Raise before the flop"), pct(c.pfr)});
    sec.rows.push_back({tr("See the flop"), pct(c.sawFlop)});
    // The ratio is optional, and without one the row shows a dash rather than a number.
    const std::string perCall = c.aggression ? decimalText(*c.aggression, 1) : std::string(kDash);
    sec.rows.push_back({tr("Raises per call after the flop"), perCall});
    sec.rows.push_back({tr("Showdowns won"),
                        c.showdowns == 0 ? std::string(kDash)
                                         : trf("%@ of %lld", {pct(c.wonAtShowdown), static_cast<long long>(c.showdowns)})});
    return sec;
}

FigureSection cardsSection(const CardGameStore& store)
{
    FigureSection sec{tr("Card games"), {}, {}, {}};
    for (CardGameKind k : kAllCardGameKinds) {
        // Stay or Fold is left out of this list; the other kinds get a row even when never played.
        if (k == CardGameKind::stayFold) continue;
        const CardGameRecord r = store.record(k);
        if (r.played == 0) {
            sec.rows.push_back({title(k), kDash});
            continue;
        }
        const bool stars = k == CardGameKind::blackjack;
        // A negative number brings its own minus sign, so only the keys for zero and above carry a
        // plus: 0 points reads "+0". Each combination is a whole literal, so that a translation
        // can reorder the full sentence.
        const bool plus = r.points >= 0;
        const char* key = stars ? (plus ? trNoop("%lld won of %lld  \u00B7  +%lld \u2605") : trNoop("%lld won of %lld  \u00B7  %lld \u2605"))
                                : (plus ? trNoop("%lld won of %lld  \u00B7  +%lld pts") : trNoop("%lld won of %lld  \u00B7  %lld pts"));
        sec.rows.push_back({title(k), trf(key, {static_cast<long long>(r.won), static_cast<long long>(r.played),
                                                static_cast<long long>(r.points)})});
    }
    return sec;
}

FigureSection tournamentsSection(const PlayerStats& s, const CountFormat& counted)
{
    FigureSection sec{tr("Tournaments"), {}, {}, {}};
    sec.rows.push_back({tr("Played"), counted(s.tournamentsPlayed)});
    sec.rows.push_back({tr("Won"), counted(s.tournamentsWon)});
    // A best place of 0 means no finish is recorded, since places count from 1.
    sec.rows.push_back({tr("Best finish"),
                        s.bestPlace == 0 ? std::string(kDash)
                                         : trf("Place %lld of %lld", {static_cast<long long>(s.bestPlace),
                                                                      static_cast<long long>(s.bestPlacePlayers)})});
    return sec;
}

} // namespace

std::int64_t wholePercentOf(double fraction)
{
    return static_cast<std::int64_t>(std::llround(fraction * 100.0));
}

// The sections appear in the order listed here. `counted` must hold a function, because calling an
// empty std::function throws.
std::vector<FigureSection> statsFigures(const PlayerStats& stats, const CardGameStore& cards,
                                        const PlayStyle& style, const CountFormat& counted)
{
    return {handsSection(stats, counted), styleSection(style, counted), cardsSection(cards),
            tournamentsSection(stats, counted)};
}

std::string recordPill(const PlayerStats& stats, const CountFormat& counted)
{
    if (stats.handsPlayed <= 0) return {};
    // The raw count picks the singular or plural form, while the text shows the formatted count: 1
    // hand with 1 win takes the first form and a share of 100.
    return trn(stats.handsPlayed, "%@ hand \u00B7 %@ won", "%@ hands \u00B7 %@ won",
               {counted(stats.handsPlayed), shareText(stats.handsWon, stats.handsPlayed)});
}

} // namespace parlorix
