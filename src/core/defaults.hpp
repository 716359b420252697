#pragma once

#include "core/signal.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parlorix {

using Bytes = std::vector<std::uint8_t>;

// A user-defaults domain: typed values by key. The typed reads convert between types the way
// a defaults domain does (a text "12" reads as the integer 12, an integer reads as a Boolean),
// and give nothing for an absent key or a value that cannot be converted. Main thread only.
class Defaults {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string, Bytes>;

    virtual ~Defaults() = default;

    virtual std::optional<Value> object(std::string_view key) const = 0;
    virtual void set(std::string_view key, Value value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual std::vector<std::string> keys() const = 0;
    // Empties the whole domain.
    virtual void removeAll() = 0;

    bool contains(std::string_view key) const { return object(key).has_value(); }

    std::optional<bool> boolValue(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<double> doubleValue(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<Bytes> data(std::string_view key) const;

    void setBool(std::string_view key, bool v) { set(key, Value(v)); }
    void setInteger(std::string_view key, std::int64_t v) { set(key, Value(v)); }
    void setDouble(std::string_view key, double v) { set(key, Value(v)); }
    void setString(std::string_view key, std::string v) { set(key, Value(std::move(v))); }
    void setData(std::string_view key, Bytes v) { set(key, Value(std::move(v))); }

    // Emitted with the key after every set or remove (an empty key after removeAll).
    Signal<const std::string&> changed;
};

// Conversions shared by every backend.
std::optional<bool> defaultsBool(const Defaults::Value& v);
std::optional<std::int64_t> defaultsInteger(const Defaults::Value& v);
std::optional<double> defaultsDouble(const Defaults::Value& v);
std::optional<std::string> defaultsString(const Defaults::Value& v);

// A domain held in memory only: tests, and watched games that must never touch the player's data.
class MemoryDefaults : public Defaults {
public:
    std::optional<Value> object(std::string_view key) const override;
    void set(std::string_view key, Value value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void removeAll() override;

protected:
    std::map<std::string, Value, std::less<>> values_;
};

// A domain kept in one JSON object in a file. Every change rewrites the file atomically.
// The file is read member by member: a member the domain cannot hold (a null, an array, bad
// base64) is kept as its JSON text under "<key>.bad" and every other member reads as usual.
// A file that is not one JSON object gives an empty domain, and is first kept beside the
// original with the suffix ".bad" (earlier such copies are numbered, not replaced), so
// nothing is lost silently. Bytes are stored as {"data": "<base64>"}.
//
// Two processes on one file must not undo each other's changes: each write happens under a
// lock on the file's folder, starts from the file as it is on disk when another process has
// rewritten it since, and applies only this domain's own changes on top.
class FileDefaults final : public MemoryDefaults {
public:
    using Values = std::map<std::string, Value, std::less<>>;

    explicit FileDefaults(std::filesystem::path file);

    void set(std::string_view key, Value value) override;
    void remove(std::string_view key) override;
    void removeAll() override;

    const std::filesystem::path& file() const { return file_; }
    // False when the last write failed (a full disk, a read-only folder).
    bool lastWriteSucceeded() const { return lastWriteOk_; }

    static std::string encode(const Values& values);
    // Nothing only when the text is not one JSON object. An unreadable member comes back as
    // its JSON text under "<key>.bad" (or "<key>.bad.2", ".3", … when the file already has a
    // member of that name).
    static std::optional<Values> decode(std::string_view text);

    // What identifies one version of the file on disk (absent, or this inode at this size and
    // modification time).
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t seconds = 0, nanoseconds = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

private:
    void load();
    void write();
    std::filesystem::path file_;
    bool lastWriteOk_ = true;
    // Changes not yet on disk: a value, or nothing for a removed key.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    bool cleared_ = false; // removeAll not yet on disk
    Stamp synced_;         // the file as this domain last read or wrote it
};

// The argument domain over another domain: values given at launch as "-key value" pairs
// override the base for this process (as texts, read with the usual conversions); writes go
// to the base.
class ArgumentDefaults final : public Defaults {
public:
    ArgumentDefaults(Defaults& base, const std::vector<std::string>& arguments);

    std::optional<Value> object(std::string_view key) const override;
    void set(std::string_view key, Value value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;
    void removeAll() override;

    static std::map<std::string, std::string, std::less<>> parseArguments(
        const std::vector<std::string>& arguments);

private:
    Defaults& base_;
    std::map<std::string, std::string, std::less<>> overrides_;
    ScopedConnection forward_;
};

// The process's standard domain. Until the program installs its own (the file domain under
// the argument domain), this is an in-memory domain, so nothing of a test reaches the user's
// files.
Defaults& standardDefaults();
void setStandardDefaults(Defaults* defaults);

} // namespace parlorix
