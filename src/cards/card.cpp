/*
 * Turns cards into labels, typed text into cards and both ways between cards and JSON, and builds
 * the standard 52-card list. Parsing takes the last UTF-8 character as the suit and the text
 * before it as the rank, so letters and three-byte suit symbols share one path. Bad text gives an
 * empty optional, and a list skips such pieces, while an unknown suit number in JSON throws a
 * DecodeError.
 */
#include "cards/card.hpp"

#include <cctype>
#include <charconv>

namespace parlorix {

std::optional<Suit> suitFromRaw(std::int64_t raw)
{
    // Checked on the full 64-bit value: casting first would wrap 256 to 0 and let it through as
    // clubs.
    if (raw < 0 || raw > 3) {
        return std::nullopt;
    }
    return static_cast<Suit>(raw);
}

std::string_view suitSymbol(Suit s)
{
    switch (s) {
    case Suit::clubs: return "\u2663";
    case Suit::diamonds: return "\u2666";
    case Suit::hearts: return "\u2665";
    case Suit::spades: return "\u2660";
    }
    return "";
}

std::string Card::rankLabel(std::int64_t rank)
{
    switch (rank) {
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    case 14: return "A";
    // Both jokers share this short form; label tells them apart.
    case 15:
    case 16: return "JK";
    default: return std::to_string(rank);
    }
}

std::string Card::label(std::int64_t rank, Suit suit)
{
    // Jokers carry no suit symbol, so the suit passed in is ignored.
    if (rank == smallJoker) return "small joker";
    if (rank == bigJoker) return "big joker";
    return rankLabel(rank) + std::string(suitSymbol(suit));
}

namespace {

// Splits off the last UTF-8 character; counts the characters.
std::size_t lastCharStart(std::string_view text)
{
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        // UTF-8 continuation bytes look like 10xxxxxx, so the first other byte, going backwards,
        // starts the last character. In "10♥", five bytes long, this stops at index 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return i;
        }
    }
    return 0;
}

std::size_t charCount(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::optional<Suit> suitFromText(std::string_view s)
{
    if (s == "c" || s == "C" || s == suitSymbol(Suit::clubs)) return Suit::clubs;
    if (s == "d" || s == "D" || s == suitSymbol(Suit::diamonds)) return Suit::diamonds;
    if (s == "h" || s == "H" || s == suitSymbol(Suit::hearts)) return Suit::hearts;
    if (s == "s" || s == "S" || s == suitSymbol(Suit::spades)) return Suit::spades;
    return std::nullopt;
}

} // namespace

std::optional<Card> Card::parse(std::string_view text)
{
    // Counts characters, not bytes: a lone "♥" is three bytes long but has no rank.
    if (charCount(text) < 2) return std::nullopt;
    const std::size_t split = lastCharStart(text);
    const auto suit = suitFromText(text.substr(split));
    if (!suit) return std::nullopt;
    std::string rankText(text.substr(0, split));
    // The cast is needed because toupper is undefined for negative values other than EOF.
    for (auto& ch : rankText) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (rankText == "A") return Card{14, *suit};
    if (rankText == "K") return Card{13, *suit};
    if (rankText == "Q") return Card{12, *suit};
    if (rankText == "J") return Card{11, *suit};
    if (rankText == "T" || rankText == "10") return Card{10, *suit};

    // What is left must be a number with an optional sign. "09" loses its zero and gives 9, and
    // "+5" gives 5; "-5" and "0" give nothing, and neither do "11" and "010", which keep two
    // significant digits.
    std::string_view digits = rankText;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    // Only 2 to 9 remain valid, so long runs of digits can be judged without overflow.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return std::nullopt; // zero
    const std::string_view significant = digits.substr(first);
    if (significant.size() != 1 || negative) return std::nullopt;
    const int value = significant[0] - '0';
    if (value < 2 || value > 9) return std::nullopt;
    return Card{value, *suit};
}

std::vector<Card> Card::parseList(std::string_view text)
{
    std::vector<Card> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // Trailing spaces leave an empty piece, with i equal to j.
        if (j > i) {
            if (auto c = parse(text.substr(i, j - i))) out.push_back(*c);
        }
        i = j;
    }
    return out;
}

const std::vector<Card>& Deck::standardCards()
{
    // Built at the first call and shared afterwards. Rank r of suit s sits at 13 × s + r − 2, so
    // the queen of hearts is at 26 + 10 = 36.
    static const std::vector<Card> cards = [] {
        std::vector<Card> v;
        v.reserve(52);
        for (Suit s : kAllSuits) {
            for (std::int64_t r = 2; r <= 14; ++r) v.push_back(Card{r, s});
        }
        return v;
    }();
    return cards;
}

Json toJson(Suit s)
{
    return Json(rawValue(s));
}

Suit suitFromJson(const Json& j)
{
    const auto raw = json::integer<std::int64_t>(j);
    const auto s = suitFromRaw(raw);
    if (!s) throw DecodeError("suit out of range");
    return *s;
}

Json toJson(const Card& c)
{
    // The suit travels as its number: the ace of hearts has rank 14 and suit 2.
    return Json{{"rank", c.rank}, {"suit", rawValue(c.suit)}};
}

Card cardFromJson(const Json& j)
{
    return Card{json::integerMember<std::int64_t>(j, "rank"), suitFromJson(json::member(j, "suit"))};
}

Json toJson(const std::vector<Card>& cards)
{
    Json a = Json::array();
    for (const Card& c : cards) a.push_back(toJson(c));
    return a;
}

std::vector<Card> cardsFromJson(const Json& j)
{
    json::requireArray(j);
    std::vector<Card> out;
    out.reserve(j.size());
    for (const Json& c : j) out.push_back(cardFromJson(c));
    return out;
}

} // namespace parlorix
