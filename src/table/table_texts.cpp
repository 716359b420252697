#include "table/table_texts.hpp"

#include "core/localizer.hpp"
#include "core/tr_noop.hpp"
#include "table/number_style.hpp"

#include <array>
#include <charconv>
#include <optional>

namespace parlorix {

namespace {

constexpr std::array<std::string_view, 14> kEmoteTexts = {
    "👍", "😂", "😮", "😎", "😭", "🔥", "🤝", "⏰",
    trNoop("Nice hand!"), trNoop("Good luck"), trNoop("Well played"), trNoop("Oops"), trNoop("Hurry up!"), trNoop("Thanks!")};
constexpr std::int64_t kFirstPhrase = 8;

// The whole base-10 integer after an exact prefix: an optional sign, then digits only,
// fitting in 64 bits.
std::optional<std::int64_t> integerAfterPrefix(std::string_view text, std::string_view prefix)
{
    if (text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(prefix.size());
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    for (char c : rest) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Parse the magnitude as unsigned so the most negative value still fits.
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    if (ec != std::errc() || ptr != rest.data() + rest.size()) {
        return std::nullopt;
    }
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
    if (negative) {
        if (magnitude > kMax + 1) {
            return std::nullopt;
        }
        return magnitude == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

const std::vector<Emote>& Emote::all()
{
    static const std::vector<Emote> emotes = [] {
        std::vector<Emote> out;
        for (std::int64_t code = 0; code < static_cast<std::int64_t>(kEmoteTexts.size()); ++code) {
            out.push_back(Emote{code, code >= kFirstPhrase});
        }
        return out;
    }();
    return emotes;
}

std::string Emote::text(std::int64_t code)
{
    if (code < 0 || code >= static_cast<std::int64_t>(kEmoteTexts.size())) {
        return {};
    }
    const std::string_view t = kEmoteTexts[static_cast<std::size_t>(code)];
    return code >= kFirstPhrase ? tr(t) : std::string(t);
}

std::string localizedActionText(std::string_view text)
{
    if (text == "Fold") {
        return tr("Fold");
    }
    if (text == "Check") {
        return tr("Check");
    }
    // Amounts grouped as on the chips.
    const auto amount = [](std::int64_t n) { return NumberStyle::current().grouped(n); };
    if (auto n = integerAfterPrefix(text, "All-in ")) {
        return trf("All-in %lld", {amount(*n)});
    }
    if (auto n = integerAfterPrefix(text, "Call ")) {
        return trf("Call %lld", {amount(*n)});
    }
    if (auto n = integerAfterPrefix(text, "Bet ")) {
        return trf("Bet %lld", {amount(*n)});
    }
    if (auto n = integerAfterPrefix(text, "Raise to ")) {
        return trf("Raise to %lld", {amount(*n)});
    }
    return std::string(text);
}

std::string shortActionLabel(std::string_view text)
{
    // The badge says what the seat is now, not the button's verb.
    if (text == "Fold") {
        return tr("Folded");
    }
    if (auto n = integerAfterPrefix(text, "Raise to ")) {
        return trf("Raise %lld", {NumberStyle::current().grouped(*n)});
    }
    return localizedActionText(text);
}

std::string placeLine(std::string_view name, std::int64_t place)
{
    if (name == tr("You")) {
        return trf("You finish %@", {ordinalPlace(place)});
    }
    return trf("%@ finishes %@", {std::string(name), ordinalPlace(place)});
}

std::string ordinalPlace(std::int64_t place)
{
    switch (place) {
    case 1: return tr("1st");
    case 2: return tr("2nd");
    case 3: return tr("3rd");
    default: return trf("%lldth", {static_cast<long long>(place)});
    }
}

} // namespace parlorix
