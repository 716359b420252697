#pragma once

// Documents a hostile peer can send within the frame cap, shaped to cost a parser the most:
// shared by the hostile-input tests and the decode benchmark.
#include <cstddef>
#include <string>
#include <vector>

namespace parlorix::testing {

struct HostileShape {
    std::string name;
    std::string json; // one JSON value
    int depth;        // its deepest nesting of objects and arrays
};

// `count` copies of item in one array.
inline std::string repeatedInArray(const std::string& item, std::size_t count)
{
    std::string out = "[";
    out.reserve(count * (item.size() + 1) + 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += item;
    }
    out += ']';
    return out;
}

inline std::string nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// Every shape is about `bytes` long; `deep` is the nesting just under a decoder's cap once the
// value sits one level inside a document.
inline std::vector<HostileShape> hostileShapes(std::size_t bytes, int deep)
{
    std::vector<HostileShape> out;
    out.push_back({"many empty objects", repeatedInArray("{}", bytes / 3), 2});
    out.push_back({"many empty arrays", repeatedInArray("[]", bytes / 3), 2});
    out.push_back({"many small objects", repeatedInArray(R"({"a":{}})", bytes / 9), 3});
    out.push_back({"deep once", nested(deep), deep});
    const std::string deepItem = nested(deep - 1);
    out.push_back({"deep many times", repeatedInArray(deepItem, bytes / (deepItem.size() + 1)), deep});
    out.push_back({"long string", '"' + std::string(bytes - 2, 'x') + '"', 0});
    std::string escapes = "\"";
    while (escapes.size() + 8 < bytes) escapes += "\\u005b\\\"";
    out.push_back({"string of escapes and brackets", escapes + "\"", 0});
    out.push_back({"brackets inside strings", repeatedInArray("\"" + std::string(64, '[') + "\"", bytes / 67), 1});
    out.push_back({"many numbers", repeatedInArray("-1.5e300", bytes / 9), 1});
    std::string members = "{";
    for (std::size_t i = 0; members.size() + 16 < bytes; ++i) {
        if (i > 0) members += ',';
        members += "\"k" + std::to_string(i) + "\":0";
    }
    out.push_back({"many members", members + "}", 1});
    return out;
}

// A document (a JSON object) with value added as its first member.
inline std::string withPadding(const std::string& document, const std::string& value)
{
    return "{\"pad\":" + value + "," + document.substr(1);
}

} // namespace parlorix::testing
