#pragma once

#include "solitaire/freecell.hpp"
#include "solitaire/klondike.hpp"
#include "solitaire/spider.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

struct BoardPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// One drawn card: where, above what, face up or not, and what a click or drag on it picks up.
template <typename G>
struct SolitairePlace {
    Card card;
    int cardID = 0;
    BoardPoint point;
    int z = 0;
    bool faceUp = true;
    bool hidden = false;
    std::optional<typename G::Source> source;
    std::vector<int> group;
};

// The outline of a pile place.
struct SolitaireSlot {
    std::string id;
    BoardPoint point;
    std::optional<std::string> symbol;
    std::optional<std::string> text;
    bool red = false;
    bool isStock = false;
};

// How far down a card its corner index (the rank over the small suit) reaches, as a share of
// the card's width, as the kit's card face draws it. A card covered by the next one in a fanned
// column shows at least this much, so its rank and suit are always readable.
inline constexpr double kCardIndexDepth = 0.92;

// The right-handed deck setting, read where the layouts are built: missing or not a Boolean
// counts as on.
bool readRightHandedDeck();

// The geometry of a Klondike board. `rightHanded` stands in for the stored setting when given.
struct KlondikeLayout {
    double cw = 0, ch = 0, gap = 0, margin = 4, top = 6, tableauTop = 0, downStep = 0, upStep = 0;
    Klondike::Draw draw = Klondike::Draw::one;
    bool flipped = true;

    KlondikeLayout(const Klondike& game, double width, double height, std::optional<bool> rightHanded = std::nullopt);
    std::pair<double, double> cardSize() const { return {cw, ch}; }
    std::map<int, SolitairePlace<Klondike>> places(const Klondike& game) const;
    std::vector<SolitaireSlot> slots(const Klondike& game) const;
    std::optional<Klondike::Move> dropMove(const Klondike::Source& source, const Klondike& game, BoardPoint p) const;

    double columnX(int c) const { return margin + c * (cw + gap) + cw / 2; }
};

struct FreeCellLayout {
    double cw = 0, ch = 0, gap = 0, margin = 4, top = 6, tableauTop = 0, step = 0;

    FreeCellLayout(const FreeCell& game, double width, double height);
    std::pair<double, double> cardSize() const { return {cw, ch}; }
    std::map<int, SolitairePlace<FreeCell>> places(const FreeCell& game) const;
    std::vector<SolitaireSlot> slots(const FreeCell& game) const;
    std::optional<FreeCell::Move> dropMove(const FreeCell::Source& source, const FreeCell& game, BoardPoint p) const;

    double columnX(int c) const { return margin + c * (cw + gap) + cw / 2; }
};

struct SpiderLayout {
    double cw = 0, ch = 0, gap = 0, margin = 3, top = 6, tableauTop = 0, downStep = 0, upStep = 0;
    bool flipped = true;

    SpiderLayout(const Spider& game, double width, double height, std::optional<bool> rightHanded = std::nullopt);
    std::pair<double, double> cardSize() const { return {cw, ch}; }
    std::map<int, SolitairePlace<Spider>> places(const Spider& game) const;
    std::vector<SolitaireSlot> slots(const Spider& game) const;
    std::optional<Spider::Move> dropMove(const Spider::Source& source, const Spider& game, BoardPoint p) const;

    double columnX(int c) const { return margin + c * (cw + gap) + cw / 2; }
};

} // namespace parlorix
