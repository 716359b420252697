#pragma once

#include "core/defaults.hpp"
#include "solitaire/freecell.hpp"
#include "solitaire/klondike.hpp"
#include "solitaire/solitaire_mode.hpp"
#include "solitaire/spider.hpp"

#include <optional>
#include <string_view>

namespace parlorix {

// The variant and deal mode the solitaire screens remember for each game, read afresh at every
// call. A missing or unknown variant gives the first one; the mode must match "random",
// "winnable" or "daily" exactly, else it is `random`.
template <typename Variant>
struct RememberedChoice {
    Variant variant;
    SolitaireMode mode = SolitaireMode::random;
    friend bool operator==(const RememberedChoice&, const RememberedChoice&) = default;
};

RememberedChoice<Klondike::Draw> rememberedKlondike(const Defaults& d);
RememberedChoice<FreeCell::Variant> rememberedFreeCell(const Defaults& d);
RememberedChoice<Spider::Suits> rememberedSpider(const Defaults& d);

// The pieces, for the stored texts alone.
Klondike::Draw klondikeVariantFromStored(const std::optional<std::string>& text);
Spider::Suits spiderVariantFromStored(const std::optional<std::string>& text);
SolitaireMode rememberedModeFromStored(const std::optional<std::string>& text);

} // namespace parlorix
