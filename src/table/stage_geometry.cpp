#include "table/stage_geometry.hpp"

#include "poker/hand_value.hpp"
#include "table/table_fx_events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parlorix {

namespace {
constexpr double pi = std::numbers::pi;
}

StagePoint stadiumPoint(double t, double width, double height, StagePoint centre)
{
    const double r = std::min(width, height) / 2;
    const double L = std::abs(width - height);
    const double P = 2 * pi * r + 2 * L;
    const double f = t - std::floor(t);
    const double s = f * P;
    const double cx = centre.x, cy = centre.y;
    if (width >= height) {
        if (s < L / 2) return {cx - s, cy + r};
        const double s1 = s - L / 2;
        if (s1 < pi * r) {
            const double th = r > 0 ? s1 / r : 0;
            return {cx - L / 2 - r * std::sin(th), cy + r * std::cos(th)};
        }
        const double s2 = s1 - pi * r;
        if (s2 < L) return {cx - L / 2 + s2, cy - r};
        const double s3 = s2 - L;
        if (s3 < pi * r) {
            const double th = r > 0 ? s3 / r : 0;
            return {cx + L / 2 + r * std::sin(th), cy - r * std::cos(th)};
        }
        const double s4 = s3 - pi * r;
        return {cx + L / 2 - s4, cy + r};
    }
    if (s < pi * r / 2) {
        const double th = s / r;
        return {cx - r * std::sin(th), cy + L / 2 + r * std::cos(th)};
    }
    const double s1 = s - pi * r / 2;
    if (s1 < L) return {cx - r, cy + L / 2 - s1};
    const double s2 = s1 - L;
    if (s2 < pi * r) {
        const double th = s2 / r;
        return {cx - r * std::cos(th), cy - L / 2 - r * std::sin(th)};
    }
    const double s3 = s2 - pi * r;
    if (s3 < L) return {cx + r, cy - L / 2 + s3};
    const double th = (s3 - L) / r;
    return {cx + r * std::cos(th), cy + L / 2 + r * std::sin(th)};
}

double seatRimFraction(std::int64_t i, std::int64_t n, double g)
{
    if (n < 2) return 0;
    if (n == 2) return i == 0 ? 0 : 0.5 + g / 2 + 0.03;
    // An even table's seat n / 2 would sit on the start of the dealer's gap: it moves to the
    // gap's end, so the extra seat of an even table is on the right above the middle.
    const double t = (static_cast<double>(i) / static_cast<double>(n)) * (1 - g);
    return t >= 0.5 - g / 2 ? t + g : t;
}

namespace {

// Whether, at card unit c, the viewer's seat block (the fanned cards over the avatar and the
// hand name over them, as the seat view draws them at unit c) ends above the centre column
// (the pot line, the board and the pot's chips) with a little room between.
bool viewerBlockFits(double W, double H, double c, double viewerScale, std::int64_t n)
{
    const bool portrait = H > W;
    const double tw = std::max(W - (portrait ? 1.3 : 1.5) * c, 120.0);
    const double th = std::max(H - 1.9 * c, 120.0);
    const double cy = H / 2;
    const double seatY = std::min(cy + (th - 0.2 * c) / 2 - 0.16 * c, H - (0.77 * c + 36));
    const double u = viewerScale * c;
    const double block = 1.3892 * u + 1.3 * std::max(0.19 * u, 11.0) + 6;
    const double bw = std::min(tw / 7.2, 0.66 * c);
    const double columnY = portrait ? cy : cy - 0.14 * c;
    const double columnBottom = columnY + (1.02 * c + 1.4 * bw) / 2;
    // A crowded table's nearest neighbours put their bets between the two as well.
    const double between = n >= 7 ? 0.66 * c : 0.04 * c;
    return seatY - block >= columnBottom + between;
}

// Whether n seats of unit c have room round the rim: a seat with its cards over it and its
// plate under it is about 1.95 c tall, and along the sides of a crowded table one seat's
// cards would otherwise cover the plate of the seat above.
bool seatsFit(double W, double H, double c, std::int64_t n)
{
    if (n < 7) return true;
    const bool portrait = H > W;
    const double rw = std::max(W - (portrait ? 1.3 : 1.5) * c, 120.0) - 0.2 * c;
    const double rh = std::max(H - 1.9 * c, 120.0) - 0.2 * c;
    const double P = pi * std::min(rw, rh) + 2 * (std::max(rw, rh) - std::min(rw, rh));
    const double g = P <= 0 ? 0.12 : std::min(std::max(4.6 * c / P, 0.08), 0.24);
    return P * (1 - g) / static_cast<double>(n) >= 1.95 * c;
}

} // namespace

StageMetrics StageMetrics::of(double W, double H, std::int64_t seatCount, double viewerScale)
{
    StageMetrics m;
    m.width = W;
    m.height = H;
    m.c = std::max(std::min(W / 7.2, 92.0), 48.0);
    // A short stage takes a smaller unit: the viewer's cards and hand name, lifted above the
    // viewer's seat, must end above the board and the pot's chips in the middle rather than
    // cover them (or be covered), whatever the window's shape.
    while (m.c > 48 && !(viewerBlockFits(W, H, m.c, viewerScale, seatCount) && seatsFit(W, H, m.c, seatCount))) {
        m.c = std::max(48.0, m.c - 0.5);
    }
    const double c = m.c;
    m.portrait = H > W;
    m.cx = W / 2;
    m.cy = H / 2;
    m.tw = std::max(W - (m.portrait ? 1.3 : 1.5) * c, 120.0);
    m.th = std::max(H - 1.9 * c, 120.0);
    m.tableTop = m.cy - m.th / 2;
    m.deckX = m.portrait ? m.cx : m.cx + c;
    m.deckY = m.tableTop + 0.62 * c;
    m.columnY = m.portrait ? m.cy : m.cy - 0.14 * c;
    m.dealerWidth = 1.25 * c;
    m.seats = std::max<std::int64_t>(seatCount, 1);
    m.boardWidth = std::min(m.tw / 7.2, 0.66 * c);
    m.tall = m.th / 2 > 1.6 * c;
    const double rw = m.tw - 0.2 * c, rh = m.th - 0.2 * c;
    const double P = pi * std::min(rw, rh) + 2 * (std::max(rw, rh) - std::min(rw, rh));
    m.rimGap = P <= 0 ? 0.12 : std::min(std::max(4.6 * c / P, 0.08), 0.24);
    return m;
}

StagePoint StageMetrics::seatPoint(std::int64_t d) const
{
    const double rw = tw - 0.2 * c, rh = th - 0.2 * c;
    StagePoint p = stadiumPoint(seatRimFraction(d, seats, rimGap), rw, rh, {cx, cy});
    // The viewer's seat is lifted clear of the stage's bottom band. On a short stage the other
    // seats low on the rim would hang their plates and badges past the stage's lower edge,
    // where the action area covers them: they keep out of the same band.
    const double lowest = height - (0.77 * c + 36);
    p.y = d == 0 ? std::min(p.y - 0.16 * c, lowest) : std::min(p.y, lowest);
    return p;
}

StagePoint StageMetrics::towardCentre(std::int64_t d) const
{
    const StagePoint p = seatPoint(d);
    const double f = d == 0 ? 0.36 : 0.4;
    return {p.x + f * (cx - p.x), p.y + f * (cy - p.y)};
}

StagePoint StageMetrics::viewerChips(const ViewerBlock& block) const
{
    const StagePoint p = towardCentre(0);
    if (block.width <= 0) return p;
    const StagePoint seat = seatPoint(0);
    const double gap = 0.12 * c;
    // The centre column reaches down to the board's lower edge and the pot's chips under it.
    const double columnBottom = columnY + 0.7 * boardWidth + 0.55 * c;
    const double above = block.top - gap - block.pileHeight / 2;
    if (above - block.pileHeight / 2 >= columnBottom + gap) {
        return {seat.x, above};
    }
    return {seat.x + block.width / 2 + gap + block.pileWidth / 2, block.rowCentre};
}

StagePoint StageMetrics::chipsClearOf(std::int64_t d, const ViewerBlock& block) const
{
    const StagePoint seat = seatPoint(d);
    const StagePoint me = seatPoint(0);
    const auto onBlock = [&](StagePoint p) {
        const double margin = 0.06 * c;
        return block.width > 0 && std::abs(p.x - me.x) < block.width / 2 + block.pileWidth / 2 + margin &&
               p.y + block.pileHeight / 2 + margin > block.top && p.y - block.pileHeight / 2 - margin < block.bottom;
    };
    StagePoint p = towardCentre(d);
    for (double f = 0.45; onBlock(p) && f <= 0.8; f += 0.05) {
        p = {seat.x + f * (cx - seat.x), seat.y + f * (cy - seat.y)};
    }
    return p;
}

StagePoint StageMetrics::speechPoint(std::size_t characters) const
{
    const double k = static_cast<double>(characters);
    return {cx - 0.68 * c - c * (0.35 + 0.1 * k) / 2, tableTop - 0.18 * c};
}

StagePoint StageMetrics::boardDealOffset(std::int64_t slot) const
{
    const double bw = boardWidth;
    const double ox = tall ? deckX - cx : 0;
    const double oy = tall ? deckY - columnY : -c;
    return {ox - static_cast<double>(slot - 2) * 1.12 * bw, oy};
}

StagePoint StageMetrics::kickToward(std::optional<std::int64_t> d) const
{
    if (!d || *d < 0 || *d >= seats) return {0, 0};
    const StagePoint p = seatPoint(*d);
    const double dx = p.x - deckX, dy = p.y - deckY;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return {0, 0};
    return {dx / len, dy / len};
}

std::optional<std::int64_t> displayIndex(const TableState& state, std::int64_t seat)
{
    const auto n = static_cast<std::int64_t>(state.seats.size());
    if (seat < 0 || seat >= std::max<std::int64_t>(n, 1) || (n == 0 && seat != 0)) return std::nullopt;
    if (n == 0) return 0;
    if (seatIndex(state, state.mySeat)) {
        return wrapIndex(seat - *state.mySeat, n);
    }
    return seat;
}

FlightPlacement dealFlightPlacement(const StageMetrics& m, const TableState& state, std::int64_t seat,
                                    std::int64_t round)
{
    const bool mine = seatIndex(state, state.mySeat) && *state.mySeat == seat;
    const double factor = mine ? 0.5 : 0.44;
    const double lift = mine ? 0.78 : 0.48;
    const StagePoint p = m.seatPoint(displayIndex(state, seat).value_or(0));
    const double r = static_cast<double>(round) - 0.5;
    FlightPlacement f;
    f.width = factor * m.c;
    f.origin = {m.deckX, m.deckY};
    f.target = {p.x + 0.56 * factor * m.c * r, p.y - lift * m.c};
    f.angle = r * 14;
    return f;
}

BubblePlacement bubblePlacement(const StageMetrics& m, std::int64_t d, bool phrase)
{
    const StagePoint p = m.seatPoint(d);
    const double e = phrase ? 1.15 : 0.85;
    BubblePlacement b;
    b.seatOnLeft = p.x <= m.cx + 1;
    b.centre = {p.x + (b.seatOnLeft ? 1 : -1) * e * m.c, p.y - 0.12 * m.c};
    return b;
}

std::vector<Card> highlightedCards(const TableState& state)
{
    std::vector<Card> out;
    const auto k = state.phase.kind;
    if ((k != PhaseInfo::Case::handOver && k != PhaseInfo::Case::gameOver) || state.board.size() < 3) {
        return out;
    }
    for (const SeatInfo& seat : state.seats) {
        if (!seat.isWinner || !seat.cards || seat.cards->size() < 2) continue;
        std::vector<Card> all = *seat.cards;
        all.insert(all.end(), state.board.begin(), state.board.end());
        for (const Card& card : HandValue::bestFive(all)) {
            if (std::find(out.begin(), out.end(), card) == out.end()) out.push_back(card);
        }
    }
    return out;
}

} // namespace parlorix
