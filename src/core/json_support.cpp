/*
 * Turns text into JSON values and back under limits, and supplies the checked readers and the
 * enumeration, base64, date and integer-key conversions that record code builds on. Text passes a
 * size check, then a nesting check, and only then the parser; a long list can instead be cut by
 * arrayElements, whose slices go to parse one at a time. Failures take two forms: parse,
 * arrayElements and base64Decode return nothing, while readers of a parsed value and parseIntKey
 * throw DecodeError, which tryDecode turns into nothing.
 */
#include "core/json_support.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace parlorix::json {

namespace {

// The deepest nesting of objects and arrays in text, found in one pass that skips strings, or
// nothing once it passes maxDepth. Malformed text is left for the parser to refuse: this only
// has to keep deep nesting away from it. (A depth check inside the parser, as a callback, makes
// the parser rescan each parent after every child: quadratic in the number of objects.)
bool nestingWithin(std::string_view text, int maxDepth)
{
    // May go below zero on stray closing brackets. That hides no deep nesting from the parser,
    // which stops at the first stray bracket.
    int depth = 0;
    bool inString = false;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (inString) {
            // Jump to the next quote or backslash; everything between is string content.
            while (p < end && *p != '"' && *p != '\\') {
                ++p;
            }
            if (p == end) {
                break;
            }
            if (*p == '\\') {
                p += 2; // the escaped character can be neither a closing quote nor a bracket
                continue;
            }
            inString = false;
            ++p;
            continue;
        }
        switch (*p) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            // With maxDepth 2, [[1]] passes and [[[1]]] is refused at its third bracket.
            if (++depth > maxDepth) {
                return false;
            }
            break;
        case '}':
        case ']':
            --depth;
            break;
        default:
            break;
        }
        ++p;
    }
    return true;
}

} // namespace

// State carries over between calls, so one scanner must see every character of one array in order,
// starting after its opening bracket. For 1,[2,3]] it returns true at the first comma and at the
// last bracket; the inner comma and bracket fall at depth 1.
bool ArrayScanner::endsElement(char c)
{
    if (inString_) {
        if (escaped_) escaped_ = false; // the escaped character can be neither a quote nor a bracket
        else if (c == '\\') escaped_ = true;
        else if (c == '"') inString_ = false;
        return false;
    }
    if (c == '"') {
        inString_ = true;
    } else if (c == '{' || c == '[') {
        ++depth_;
    } else if ((c == '}' || c == ']') && depth_ > 0) {
        // Tested before the end of an element, so a bracket that closes a nested value is not
        // taken for the end of the whole array. Kinds are not matched here; a mismatched pair is
        // left for parse to refuse.
        --depth_;
    } else if (depth_ == 0 && (c == ',' || c == ']')) {
        return true;
    }
    return false;
}

// The results are views into text, so the caller must keep its storage alive while using them.
std::optional<std::vector<std::string_view>> arrayElements(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    if (i == text.size() || text[i] != '[') return std::nullopt;
    ++i;
    std::vector<std::string_view> elements;
    ArrayScanner scan;
    std::size_t start = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (scan.endsElement(c)) {
            std::string_view element = text.substr(start, i - start);
            while (!element.empty() && isSpace(element.front())) element.remove_prefix(1);
            while (!element.empty() && isSpace(element.back())) element.remove_suffix(1);
            if (c == ']') {
                // An empty last element is allowed only when it is the sole one: [] gives an empty
                // list, not a failure.
                if (!element.empty()) elements.push_back(element);
                else if (!elements.empty()) return std::nullopt; // "[1,]"
                for (++i; i < text.size(); ++i)
                    if (!isSpace(text[i])) return std::nullopt; // text after the array
                return elements;
            }
            if (element.empty()) return std::nullopt; // "[,1]" or "[1,,2]"
            elements.push_back(element);
            start = i + 1;
        }
    }
    return std::nullopt; // the array never closes
}

std::optional<Json> parse(std::string_view text, int maxDepth, std::size_t maxBytes,
                          std::string* error)
{
    // The cheapest check comes first, so oversized text is not even scanned. *error is written
    // only on failure.
    if (text.size() > maxBytes) {
        if (error) {
            *error = "too large";
        }
        return std::nullopt;
    }
    if (!nestingWithin(text, maxDepth)) {
        if (error) {
            *error = "nested too deep";
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const Json::exception& e) {
        if (error) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

std::string dump(const Json& value)
{
    // Writes one line without indentation and leaves non-ASCII text as UTF-8. The replace handler
    // puts U+FFFD in place of invalid UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool allFinite(const Json& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    // Iterating an object yields its member values, so arrays and objects share this loop. The
    // recursion goes one level deeper per nesting level, which the depth limit in parse bounds for
    // parsed values.
    if (value.is_structured()) {
        for (const Json& v : value) {
            if (!allFinite(v)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> dumpFinite(const Json& value)
{
    if (!allFinite(value)) {
        return std::nullopt;
    }
    return dump(value);
}

void requireObject(const Json& value)
{
    if (!value.is_object()) {
        throw DecodeError("expected an object");
    }
}

void requireArray(const Json& value)
{
    if (!value.is_array()) {
        throw DecodeError("expected an array");
    }
}

const Json& member(const Json& obj, std::string_view key)
{
    // Without this check a non-object would be reported as a missing member, since find on it
    // returns end().
    requireObject(obj);
    const auto it = obj.find(key);
    if (it == obj.end()) {
        throw DecodeError("missing member " + std::string(key));
    }
    return *it;
}

const Json* optionalMember(const Json& obj, std::string_view key)
{
    // Keeps a value of the wrong type from passing as an object that merely lacks the member.
    requireObject(obj);
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return nullptr;
    }
    // Points into obj, so it is valid only while obj lives unchanged.
    return &*it;
}

bool boolean(const Json& value)
{
    if (!value.is_boolean()) {
        throw DecodeError("expected a Boolean");
    }
    return value.get<bool>();
}

// Integers are accepted too; those beyond 2^53 may be rounded to the nearest double.
double number(const Json& value)
{
    if (!value.is_number()) {
        throw DecodeError("expected a number");
    }
    return value.get<double>();
}

std::string text(const Json& value)
{
    if (!value.is_string()) {
        throw DecodeError("expected a text");
    }
    return value.get<std::string>();
}

Json enumCase(std::string_view name, Json payload)
{
    Json obj = Json::object();
    obj[std::string(name)] = std::move(payload);
    return obj;
}

Json unlabelled(Json value)
{
    Json obj = Json::object();
    obj["_0"] = std::move(value);
    return obj;
}

// Counts all members, so an unknown extra one fails here, while caseIndex ignores it. The name is
// a copy, but the payload refers into value, which must outlive the result.
std::pair<std::string, const Json&> enumCaseOf(const Json& value)
{
    requireObject(value);
    if (value.size() != 1) {
        throw DecodeError(kInvalidCaseCount);
    }
    const auto it = value.begin();
    return {it.key(), it.value()};
}

std::optional<std::size_t> indexOfName(std::span<const std::string_view> names,
                                       std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// Walks the names, not the members: with names a and b, {"b":{},"x":1} gives 1, while
// {"a":{},"b":{}} and {"x":1} both fail.
std::size_t caseIndex(const Json& value, std::span<const std::string_view> names)
{
    requireObject(value);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (value.contains(names[i])) {
            if (found) {
                throw DecodeError(kInvalidCaseCount);
            }
            found = i;
        }
    }
    if (!found) {
        throw DecodeError(kInvalidCaseCount);
    }
    return *found;
}

namespace {

// A character's position is its six-bit value; sextet is the inverse and must stay in step.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string base64Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // The unsigned cast keeps bytes above 127 from being sign-extended and spilling into their
    // neighbours when combined.
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four six-bit indexes: "Man" is 0x4D616E, giving 19,
        // 22, 5, 46 and so "TWFu".
        const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One leftover byte fills two characters, its low bits padded with zeros: "M" gives 19 and 16,
    // so "TQ==".
    if (rest == 1) {
        const std::uint32_t v = at(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (at(i) << 16) | (at(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string base64Encode(const Bytes& bytes)
{
    return base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Bytes> base64Decode(std::string_view text)
{
    // Strict: padded to a multiple of four, no whitespace, padding only at the end.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> s{};
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group; elsewhere '=' reaches
            // sextet, which gives -1 and refuses the text.
            if (c == '=' && last && k >= 2) {
                s[static_cast<std::size_t>(k)] = 0;
                ++pad;
                continue;
            }
            // Refuses a character after padding, as in "TQ=A".
            if (pad > 0) {
                return std::nullopt;
            }
            s[static_cast<std::size_t>(k)] = sextet(c);
            if (s[static_cast<std::size_t>(k)] < 0) {
                return std::nullopt;
            }
        }
        const std::uint32_t v = (static_cast<std::uint32_t>(s[0]) << 18) |
                                (static_cast<std::uint32_t>(s[1]) << 12) |
                                (static_cast<std::uint32_t>(s[2]) << 6) | static_cast<std::uint32_t>(s[3]);
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // Each padding character drops one byte: "TQ==" yields only 0x4D, "TWE=" yields two bytes.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

double toReferenceSeconds(std::chrono::system_clock::time_point t)
{
    using namespace std::chrono;
    const auto sinceUnix = duration_cast<microseconds>(t.time_since_epoch()).count();
    // The epochs are subtracted as whole microseconds before the division, so no precision is lost
    // to the large Unix offset.
    return static_cast<double>(sinceUnix - kReferenceDateUnix * 1'000'000) / 1'000'000.0;
}

std::chrono::system_clock::time_point fromReferenceSeconds(double seconds)
{
    using namespace std::chrono;
    // Rounding absorbs the binary error of fractions such as 0.1, which truncation could turn into
    // one microsecond less.
    double micros = std::round((seconds + static_cast<double>(kReferenceDateUnix)) * 1'000'000.0);
    // Clamp what no clock can hold (a stored value edited by hand) instead of overflowing.
    // (The system clock counts nanoseconds: about 292 years either side of 1970.)
    constexpr double kLimit = 9.0e15;
    // Must precede the clamp, which would let NaN through to an undefined integer conversion. NaN
    // and infinities become the 1970 epoch, not 2001.
    if (!std::isfinite(micros)) {
        micros = 0;
    }
    micros = std::clamp(micros, -kLimit, kLimit);
    return system_clock::time_point(duration_cast<system_clock::duration>(
        microseconds(static_cast<std::int64_t>(micros))));
}

std::int64_t parseIntKey(std::string_view key)
{
    std::int64_t v = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    if (first != last && *first == '+') {
        throw DecodeError("map key is not an integer");
    }
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // from_chars stops at the first non-digit, so "12a" is caught by ptr; a value beyond 64 bits
    // is caught by ec. Negative keys and leading zeros are accepted, so "007" and "7" read as the
    // same key.
    if (ec != std::errc() || ptr != last || key.empty()) {
        throw DecodeError("map key is not an integer");
    }
    return v;
}

} // namespace parlorix::json
