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

namespace {

// One action text ("Fold", "Check", "Call n", "Bet n", "Raise to n", "All-in n") read apart:
// which of them it is and its amount, grouped as on the chips.
struct ParsedAction {
    std::size_t form = 0; // index into the forms below
    std::optional<std::string> amount;
};

constexpr std::array<std::string_view, 6> kActionForms = {"Fold", "Check", "Call ", "Bet ", "Raise to ", "All-in "};

std::optional<ParsedAction> parseAction(std::string_view text)
{
    if (text == kActionForms[0]) return ParsedAction{0, std::nullopt};
    if (text == kActionForms[1]) return ParsedAction{1, std::nullopt};
    for (std::size_t form = 2; form < kActionForms.size(); ++form) {
        if (auto n = integerAfterPrefix(text, kActionForms[form])) {
            return ParsedAction{form, NumberStyle::current().grouped(*n)};
        }
    }
    return std::nullopt;
}

// A language words an action in a sentence ("Sam checkt", "Du checkst") where English puts
// the name before a colon, so each action is a text of its own, and the player's own seat
// ("You") another: German conjugates the verb for it.
constexpr std::array<std::string_view, 6> kLogLines = {trNoop("%@: Fold"),     trNoop("%@: Check"),
                                                       trNoop("%@: Call %lld"), trNoop("%@: Bet %lld"),
                                                       trNoop("%@: Raise to %lld"), trNoop("%@: All-in %lld")};
constexpr std::array<std::string_view, 6> kOwnLogLines = {trNoop("You: Fold"),     trNoop("You: Check"),
                                                          trNoop("You: Call %lld"), trNoop("You: Bet %lld"),
                                                          trNoop("You: Raise to %lld"), trNoop("You: All-in %lld")};
// The badge says what the seat did, not the button's verb: German writes the participle
// ("Gecheckt", "Mitgegangen 20") where its button says "Checken".
constexpr std::array<std::string_view, 6> kBadges = {trNoop("Folded"),      trNoop("Checked"),
                                                     trNoop("Called %lld"), trNoop("Bet %lld"),
                                                     trNoop("Raised %lld"), trNoop("All-in %lld")};

} // namespace

std::string actionLogLine(std::string_view name, std::string_view action)
{
    const auto parsed = parseAction(action);
    if (!parsed) return trf("%@: %@", {std::string(name), std::string(action)});
    const bool own = name == tr("You");
    const std::string_view line = (own ? kOwnLogLines : kLogLines)[parsed->form];
    std::vector<FormatArg> values;
    if (!own) values.emplace_back(std::string(name));
    if (parsed->amount) values.emplace_back(*parsed->amount);
    return trf(line, values);
}

std::string shortActionLabel(std::string_view text)
{
    const auto parsed = parseAction(text);
    if (!parsed) return std::string(text);
    const std::string_view badge = kBadges[parsed->form];
    return parsed->amount ? trf(badge, {*parsed->amount}) : tr(badge);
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
