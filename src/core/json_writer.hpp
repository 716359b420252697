#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parlorix {

// Writes JSON text straight into a string, without building a tree first: for large documents
// written often, such as the hand history, where the tree cost most of the time. The text is
// the same, byte for byte, as json::dump of a tree with the same members: callers write an
// object's keys in the order the tree keeps them (by name, bytewise), strings are escaped the
// same way (text that is not UTF-8 gets the same replacement characters), and numbers are
// formatted by the same routine. A number that is not finite is written as null, as dump does,
// and remembered: finite() tells a caller to refuse the text.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // A member's name. Names are the program's own field names: written as they stand.
    void key(std::string_view name);

    void string(std::string_view text);
    void integer(std::int64_t value);
    void unsignedInteger(std::uint64_t value);
    void boolean(bool value);
    void number(double value);

    // Shorthands for a member and its value.
    void stringMember(std::string_view name, std::string_view text);
    void integerMember(std::string_view name, std::int64_t value);
    void booleanMember(std::string_view name, bool value);

    // False once a number that is not finite was written.
    bool finite() const { return finite_; }
    // Forgets what was written after size (text the caller takes back, such as a record it
    // refuses), and starts counting finiteness afresh.
    void rewind(std::size_t size, bool needsComma);
    bool needsComma() const { return needComma_; }

private:
    void separate()
    {
        if (needComma_) out_ += ',';
        needComma_ = false;
    }

    std::string& out_;
    bool needComma_ = false;
    bool finite_ = true;
};

} // namespace parlorix
