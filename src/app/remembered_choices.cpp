/*
 * Turns stored solitaire texts into typed choices. The functions that take Defaults fetch the
 * texts by key and pass them on to the FromStored functions, which map a missing or unknown text
 * to a fallback, so a caller gets a usable choice without handling a parse failure.
 */
#include "app/remembered_choices.hpp"

namespace parlorix {

Klondike::Draw klondikeVariantFromStored(const std::optional<std::string>& text)
{
    // The text is compared whole: "3" gives three, while "03" or "1" gives one.
    return text && *text == "3" ? Klondike::Draw::three : Klondike::Draw::one;
}

Spider::Suits spiderVariantFromStored(const std::optional<std::string>& text)
{
    if (text && *text == "2") return Spider::Suits::two;
    if (text && *text == "4") return Spider::Suits::four;
    return Spider::Suits::one;
}

SolitaireMode rememberedModeFromStored(const std::optional<std::string>& text)
{
    if (!text) return SolitaireMode::random;
    return solitaireModeFromString(*text).value_or(SolitaireMode::random);
}

RememberedChoice<Klondike::Draw> rememberedKlondike(const Defaults& d)
{
    return {klondikeVariantFromStored(d.string("wqb.solitaire.solitaire.variant")),
            rememberedModeFromStored(d.string("wqb.solitaire.solitaire.mode"))};
}

RememberedChoice<FreeCell::Variant> rememberedFreeCell(const Defaults& d)
{
    // No variant is read for FreeCell: only its mode comes from the store.
    return {FreeCell::Variant::standard, rememberedModeFromStored(d.string("wqb.solitaire.freecell.mode"))};
}

RememberedChoice<Spider::Suits> rememberedSpider(const Defaults& d)
{
    return {spiderVariantFromStored(d.string("wqb.solitaire.spider.variant")),
            rememberedModeFromStored(d.string("wqb.solitaire.spider.mode"))};
}

} // namespace parlorix
