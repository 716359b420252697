#include "core/json_writer.hpp"

#include "core/json_support.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace parlorix {

namespace {

// Whether a byte can be copied into a JSON string as it stands (plain ASCII that needs no
// escape). Everything else takes the careful path.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = true;
    plain['"'] = false;
    plain['\\'] = false;
    return plain;
}();

// The length of the well-formed UTF-8 sequence at text[i] (a lead byte of 0x80 or more), or 0
// when it is not well formed (a stray continuation byte, an overlong form, a surrogate, beyond
// U+10FFFF, or cut short).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return length;
}

} // namespace

void JsonWriter::beginObject()
{
    separate();
    out_ += '{';
}

void JsonWriter::endObject()
{
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::beginArray()
{
    separate();
    out_ += '[';
}

void JsonWriter::endArray()
{
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::key(std::string_view name)
{
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
}

void JsonWriter::string(std::string_view text)
{
    separate();
    needComma_ = true;
    const std::size_t start = out_.size();
    out_ += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Copy the longest run that needs nothing done in one go.
        std::size_t run = i;
        while (run < text.size() && kPlain[static_cast<unsigned char>(text[run])]) ++run;
        out_.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                // Not UTF-8: the tree's writer decides how each bad byte is replaced, so
                // the text stays the same as it would have written.
                out_.resize(start);
                out_ += json::dump(Json(std::string(text)));
                return;
            }
            out_.append(text.data() + i, length);
            i += length;
            continue;
        }
        out_ += '\\';
        switch (c) {
        case '"': out_ += '"'; break;
        case '\\': out_ += '\\'; break;
        case '\b': out_ += 'b'; break;
        case '\t': out_ += 't'; break;
        case '\n': out_ += 'n'; break;
        case '\f': out_ += 'f'; break;
        case '\r': out_ += 'r'; break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            out_ += "u00";
            out_ += kHex[c >> 4];
            out_ += kHex[c & 0x0F];
        }
        }
        ++i;
    }
    out_ += '"';
}

void JsonWriter::integer(std::int64_t value)
{
    separate();
    needComma_ = true;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonWriter::unsignedInteger(std::uint64_t value)
{
    separate();
    needComma_ = true;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, static_cast<std::size_t>(end - buffer));
}

void JsonWriter::boolean(bool value)
{
    separate();
    needComma_ = true;
    out_ += value ? "true" : "false";
}

void JsonWriter::number(double value)
{
    separate();
    needComma_ = true;
    if (!std::isfinite(value)) {
        finite_ = false;
        out_ += "null";
        return;
    }
    // The tree's own shortest round-trip formatting, so both write the same digits.
    std::array<char, 64> buffer{};
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void JsonWriter::stringMember(std::string_view name, std::string_view text)
{
    key(name);
    string(text);
}

void JsonWriter::integerMember(std::string_view name, std::int64_t value)
{
    key(name);
    integer(value);
}

void JsonWriter::booleanMember(std::string_view name, bool value)
{
    key(name);
    boolean(value);
}

void JsonWriter::rewind(std::size_t size, bool needsComma)
{
    out_.resize(size);
    needComma_ = needsComma;
    finite_ = true;
}

} // namespace parlorix
