#pragma once

#include "core/defaults.hpp"

#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON conventions of every stored and sent record:
// - a record is an object with its field names as keys; absent optional fields are left out;
//   unknown members are ignored;
// - an enumeration with payloads is an object with exactly one key, the case name, whose value
//   is an object of the payload's labels ("_0" for an unlabelled payload), {} for no payload;
// - a map keyed by integers is an object whose member names are the integers in decimal;
// - dates are seconds since 2001-01-01 00:00:00 UTC as a number;
// - byte strings are base64 text;
// - integers must be whole and within their type's range.
namespace parlorix {

using Json = nlohmann::json;

// A value that does not decode. Decoders throw it internally; the public decode functions of
// each type turn it into an empty result.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

inline constexpr const char* kInvalidCaseCount = "Invalid number of keys found, expected one.";
inline constexpr int kDefaultMaxDepth = 64;
inline constexpr std::size_t kDefaultMaxBytes = 16u * 1024u * 1024u;

// Parses untrusted text: too long, nested too deep or malformed gives nothing (and the reason
// in *error when asked).
std::optional<Json> parse(std::string_view text, int maxDepth = kDefaultMaxDepth,
                          std::size_t maxBytes = kDefaultMaxBytes, std::string* error = nullptr);
// The texts of the elements of a top-level array, in order, found in one pass that skips
// strings; nothing when text is not one array whose brackets balance. The elements are not
// checked: each is for `parse`. Lets a long list be read one element at a time.
std::optional<std::vector<std::string_view>> arrayElements(std::string_view text);
// The pass arrayElements makes, a character at a time after the opening bracket, for a list
// read in pieces: tells which character ends an element (a comma or the closing bracket
// outside strings and nested values).
class ArrayScanner {
public:
    bool endsElement(char c);

private:
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};
inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
std::string dump(const Json& value);
// Like dump, but gives nothing when the value holds a number JSON cannot express (NaN or an
// infinity, which dump would silently turn into null).
std::optional<std::string> dumpFinite(const Json& value);
bool allFinite(const Json& value);

// Members. `member` fails when obj is not an object or the key is absent; `optionalMember`
// gives nullptr for an absent key or a null value (fails only when obj is not an object).
const Json& member(const Json& obj, std::string_view key);
const Json* optionalMember(const Json& obj, std::string_view key);
void requireObject(const Json& value);
void requireArray(const Json& value);

bool boolean(const Json& value);
double number(const Json& value);
std::string text(const Json& value);

// A whole number within T's range. A number written with a fraction part that is zero (3.0)
// is accepted; 3.5, 1e300 or a text are not.
template <std::integral T>
T integer(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            throw DecodeError("number out of range");
        }
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) {
                throw DecodeError("number out of range");
            }
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                throw DecodeError("number out of range");
            }
        }
        return static_cast<T>(v);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) {
            throw DecodeError("number is not whole");
        }
        // Compare in long double so the limits of 64-bit types are exact.
        const long double ld = d;
        if (ld < static_cast<long double>(std::numeric_limits<T>::min()) ||
            ld > static_cast<long double>(std::numeric_limits<T>::max())) {
            throw DecodeError("number out of range");
        }
        return static_cast<T>(d);
    }
    throw DecodeError("expected a number");
}

template <std::integral T>
T integerMember(const Json& obj, std::string_view key)
{
    return integer<T>(member(obj, key));
}
template <std::integral T>
T integerInRange(const Json& value, T lo, T hi)
{
    const T v = integer<T>(value);
    if (v < lo || v > hi) {
        throw DecodeError("number out of range");
    }
    return v;
}

// Enumerations with payloads.
Json enumCase(std::string_view name, Json payload = Json::object());
Json unlabelled(Json value); // {"_0": value}
// The one case of an enumeration object: its name and its payload. Fails with
// kInvalidCaseCount unless exactly one key is present.
std::pair<std::string, const Json&> enumCaseOf(const Json& value);

// An array decoded element by element.
template <typename F>
auto list(const Json& value, F&& decode) -> std::vector<std::decay_t<decltype(decode(value))>>
{
    requireArray(value);
    std::vector<std::decay_t<decltype(decode(value))>> out;
    out.reserve(value.size());
    for (const Json& element : value) {
        out.push_back(decode(element));
    }
    return out;
}

// An array of whole numbers within T's range.
template <std::integral T>
std::vector<T> integers(const Json& value)
{
    return list(value, [](const Json& v) { return integer<T>(v); });
}

// Enumerations whose cases are known by name. indexOfName gives the position of name in
// names, or nothing. caseIndex reads an enumeration object in which only the member names
// that are cases count (others are ignored): exactly one must be present, else it fails with
// kInvalidCaseCount; the result is that case's position in names.
std::optional<std::size_t> indexOfName(std::span<const std::string_view> names,
                                       std::string_view name);
std::size_t caseIndex(const Json& value, std::span<const std::string_view> names);

// Byte strings.
std::string base64Encode(const Bytes& bytes);
std::string base64Encode(std::string_view bytes);
std::optional<Bytes> base64Decode(std::string_view text);

// Dates.
inline constexpr std::int64_t kReferenceDateUnix = 978307200; // 2001-01-01 00:00:00 UTC
double toReferenceSeconds(std::chrono::system_clock::time_point t);
std::chrono::system_clock::time_point fromReferenceSeconds(double seconds);

// Maps keyed by integers.
template <typename K, typename V, typename Encode>
Json intKeyedMap(const std::map<K, V>& map, Encode encode)
{
    Json obj = Json::object();
    for (const auto& [k, v] : map) {
        obj[std::to_string(k)] = encode(v);
    }
    return obj;
}

std::int64_t parseIntKey(std::string_view key);

template <std::integral K, typename V, typename Decode>
std::map<K, V> decodeIntKeyedMap(const Json& obj, Decode decode)
{
    requireObject(obj);
    std::map<K, V> out;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::int64_t k = parseIntKey(it.key());
        if (k < static_cast<std::int64_t>(std::numeric_limits<K>::min()) ||
            k > static_cast<std::int64_t>(std::numeric_limits<K>::max())) {
            throw DecodeError("map key out of range");
        }
        out.emplace(static_cast<K>(k), decode(it.value()));
    }
    return out;
}

// Runs a throwing decoder and turns any decoding failure into nothing.
template <typename F>
auto tryDecode(F&& decode) -> std::optional<decltype(decode())>
{
    try {
        return decode();
    } catch (const DecodeError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Parses then decodes, for a whole message or file.
template <typename F>
auto decodeText(std::string_view text, F&& decode, int maxDepth = kDefaultMaxDepth,
                std::size_t maxBytes = kDefaultMaxBytes)
    -> std::optional<decltype(decode(std::declval<const Json&>()))>
{
    auto parsed = parse(text, maxDepth, maxBytes);
    if (!parsed) {
        return std::nullopt;
    }
    return tryDecode([&] { return decode(*parsed); });
}

} // namespace json
} // namespace parlorix
