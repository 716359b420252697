/*
 * Stores settings as typed values under text keys and converts them when they are read. The typed
 * readers fetch a value through object(), which each kind of store answers in its own way: from
 * memory, from a JSON file, or from command-line overrides laid over another store. The file store
 * keeps a full copy in memory and a record of changes not yet on disk, so a write can merge them
 * into a file that another process has replaced meanwhile. Each change is announced through the
 * changed signal after the store has been updated.
 */
#include "core/defaults.hpp"

#include "core/atomic_file.hpp"
#include "core/json_support.hpp"

#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parlorix {

namespace {

std::string trim(std::string_view s)
{
    const auto b = s.find_first_not_of(" \t\n\r");
    if (b == std::string_view::npos) {
        return {};
    }
    const auto e = s.find_last_not_of(" \t\n\r");
    return std::string(s.substr(b, e - b + 1));
}

// The whole trimmed text must be a number: " 2.5 " gives 2.5, while "12px" and an empty text give
// nothing. std::from_chars ignores the locale, so the decimal sign is a point whatever the user's
// settings.
std::optional<double> parseNumber(std::string_view text)
{
    const std::string t = trim(text);
    if (t.empty()) {
        return std::nullopt;
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || ptr != t.data() + t.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<std::int64_t> clampToInteger(double d)
{
    if (!std::isfinite(d)) {
        return std::nullopt;
    }
    // The bound is 2^63, as the largest int64 has no exact double. Casting a double outside the
    // integer's range is undefined, so 1e30 gives the maximum here and -1e30 the minimum below;
    // values in range lose their fraction, 2.9 giving 2 and -2.9 giving -2.
    if (d >= 9.2233720368547758e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (d <= -9.2233720368547758e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(d);
}

std::string formatDouble(double d)
{
    std::ostringstream out;
    // With 17 significant digits a double reads back as exactly the same value, at the price of
    // longer texts: 0.1 becomes "0.10000000000000001".
    out.precision(17);
    out << d;
    return out.str();
}

} // namespace

// Text is matched without regard to case or outer spaces, first as a word and then as a number: "
// YES " and "0.5" are true, "0" is false, and "maybe" gives nothing. Bytes have no truth value and
// give nothing.
std::optional<bool> defaultsBool(const Defaults::Value& v)
{
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<std::int64_t>(&v)) return *i != 0;
    if (auto d = std::get_if<double>(&v)) return *d != 0.0;
    if (auto s = std::get_if<std::string>(&v)) {
        std::string t = trim(*s);
        for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "yes" || t == "true") return true;
        if (t == "no" || t == "false") return false;
        if (auto n = parseNumber(t)) return *n != 0.0;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int64_t> defaultsInteger(const Defaults::Value& v)
{
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) return clampToInteger(*d);
    if (auto s = std::get_if<std::string>(&v)) {
        const std::string t = trim(*s);
        std::int64_t i = 0;
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
        // Whole numbers are parsed directly first, since a detour through double would round large
        // ones: 9007199254740993 would turn into 9007199254740992. What fails here is tried as a
        // number with a fraction or out of range, so "2.9" gives 2 and a value too large is
        // clamped, and then as a word, so "yes" gives 1.
        if (ec == std::errc() && ptr == t.data() + t.size() && !t.empty()) return i;
        if (auto n = parseNumber(t)) return clampToInteger(*n);
        const auto b = defaultsBool(v);
        if (b) return *b ? 1 : 0;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> defaultsDouble(const Defaults::Value& v)
{
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    // Words are not accepted here, unlike in defaultsInteger: "yes" gives no double although it
    // reads as the integer 1.
    if (auto s = std::get_if<std::string>(&v)) return parseNumber(*s);
    return std::nullopt;
}

std::optional<std::string> defaultsString(const Defaults::Value& v)
{
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto b = std::get_if<bool>(&v)) return std::string(*b ? "1" : "0");
    if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) return formatDouble(*d);
    return std::nullopt;
}

// The typed readers below follow the same pattern. Nothing comes back both for a missing key and
// for a value that cannot be converted, so a caller cannot tell the two apart.
std::optional<bool> Defaults::boolValue(std::string_view key) const
{
    auto v = object(key);
    return v ? defaultsBool(*v) : std::nullopt;
}
std::optional<std::int64_t> Defaults::integer(std::string_view key) const
{
    auto v = object(key);
    return v ? defaultsInteger(*v) : std::nullopt;
}
std::optional<double> Defaults::doubleValue(std::string_view key) const
{
    auto v = object(key);
    return v ? defaultsDouble(*v) : std::nullopt;
}
std::optional<std::string> Defaults::string(std::string_view key) const
{
    auto v = object(key);
    return v ? defaultsString(*v) : std::nullopt;
}
std::optional<Bytes> Defaults::data(std::string_view key) const
{
    auto v = object(key);
    if (!v) return std::nullopt;
    if (auto b = std::get_if<Bytes>(&*v)) return *b;
    // A text stored where data is expected reads as its bytes, as a defaults domain does.
    if (auto s = std::get_if<std::string>(&*v)) return Bytes(s->begin(), s->end());
    return std::nullopt;
}

// MemoryDefaults

std::optional<Defaults::Value> MemoryDefaults::object(std::string_view key) const
{
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryDefaults::set(std::string_view key, Value value)
{
    values_.insert_or_assign(std::string(key), std::move(value));
    changed.emit(std::string(key));
}

void MemoryDefaults::remove(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    // Announced even when the key was absent and nothing was erased, so a listener must not take
    // the signal as proof of a change.
    changed.emit(std::string(key));
}

std::vector<std::string> MemoryDefaults::keys() const
{
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
}

void MemoryDefaults::removeAll()
{
    values_.clear();
    // An empty key announces that the whole store was cleared, instead of one signal for each key.
    changed.emit(std::string());
}

// FileDefaults

std::string FileDefaults::encode(const Values& values)
{
    Json obj = Json::object();
    for (const auto& entry : values) {
        // Plain names, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        const std::string& k = entry.first;
        const Value& v = entry.second;
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, Bytes>) {
                    // Bytes are wrapped in an object with the single member "data", so that
                    // memberValue can tell them from ordinary text when the file is read again.
                    obj[k] = Json{{"data", json::base64Encode(x)}};
                } else if constexpr (std::is_same_v<T, double>) {
                    // JSON has no infinities; such a value is not kept.
                    if (std::isfinite(x)) obj[k] = x;
                } else {
                    obj[k] = x;
                }
            },
            v);
    }
    // The replace handler writes a substitute character for invalid UTF-8; the strict default
    // would throw, and one bad text would stop the whole file from being saved.
    return obj.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

std::optional<Defaults::Value> memberValue(const Json& v)
{
    using Value = Defaults::Value;
    if (v.is_boolean()) {
        return Value(v.get<bool>());
    }
    // This test must come before the one for integers, which also accepts unsigned numbers. Values
    // above the int64 maximum become doubles instead of wrapping to negative ones:
    // 18446744073709551615 is read as about 1.8e19.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Value(static_cast<double>(u));
        }
        return Value(static_cast<std::int64_t>(u));
    }
    if (v.is_number_integer()) {
        return Value(v.get<std::int64_t>());
    }
    if (v.is_number_float()) {
        return Value(v.get<double>());
    }
    if (v.is_string()) {
        return Value(v.get<std::string>());
    }
    // Only the exact shape written by encode counts as bytes. An object with further members, or
    // with text that is not valid base64, falls through to nothing, and decode then keeps it as
    // text.
    if (v.is_object() && v.size() == 1 && v.contains("data") && v["data"].is_string()) {
        if (auto bytes = json::base64Decode(v["data"].get<std::string>())) {
            return Value(std::move(*bytes));
        }
    }
    return std::nullopt;
}

// Serialises the read-modify-write of one file between processes. The lock is taken on the
// file's folder (ours alone), so no lock file is left beside the settings. Without a usable
// folder the write goes ahead unlocked; it will fail there anyway.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file)
    {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            // A signal can interrupt the wait for the lock, which is then tried again. Any other
            // error ends the loop without the lock.
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FileLock()
    {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }
    // A copy would close the same descriptor a second time and could release the lock while the
    // other object still relies on it.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// Identifies one state of the file by device, inode, size and modification time. An atomic replace
// puts a new file under the old name, so the inode usually gives it away even when size and time
// agree.
FileDefaults::Stamp stampOf(const std::filesystem::path& file)
{
    struct ::stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return {};
    }
    return FileDefaults::Stamp{true,
                               static_cast<std::uint64_t>(st.st_dev),
                               static_cast<std::uint64_t>(st.st_ino),
                               static_cast<std::uint64_t>(st.st_size),
                               static_cast<std::int64_t>(st.st_mtim.tv_sec),
                               static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

} // namespace

std::optional<FileDefaults::Values> FileDefaults::decode(std::string_view text)
{
    auto parsed = json::parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    Values out;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (auto value = memberValue(it.value())) {
            out.emplace(it.key(), std::move(*value));
            continue;
        }
        // One odd member must not cost every other setting: keep its text beside its key,
        // under a name no member of this file has.
        std::string aside = it.key() + ".bad";
        // Checking the parsed object as well covers members the loop has not reached yet. A null
        // under "volume" is kept as the text "null" under "volume.bad", or under "volume.bad.2" if
        // the first name is taken. On the next read it is an ordinary text and passes through
        // unchanged.
        for (int n = 2; parsed->contains(aside) || out.count(aside) != 0; ++n) {
            aside = it.key() + ".bad." + std::to_string(n);
        }
        out.emplace(std::move(aside), Value(json::dump(it.value())));
    }
    return out;
}

FileDefaults::FileDefaults(std::filesystem::path file) : file_(std::move(file))
{
    load();
}

void FileDefaults::load()
{
    // The stamp is taken before reading. If another process replaces the file in between, the
    // stamp is merely too old, and the next write() notices the difference and reads the file
    // again; a stamp taken afterwards would hide that change.
    synced_ = stampOf(file_);
    if (!synced_.exists) {
        return;
    }
    const auto text = readFile(file_);
    auto decoded = text ? decode(*text) : std::nullopt;
    if (decoded) {
        values_ = std::move(*decoded);
    } else {
        // Keep what cannot be read; the next write starts a fresh file.
        keepAside(file_, ".bad");
        // The file has been moved away, so the stamp is renewed; otherwise the next write() would
        // take the move for another process's change.
        synced_ = stampOf(file_);
    }
}

void FileDefaults::write()
{
    // Held until the new stamp is taken at the end. Without it, two processes could both read the
    // same file, and the later rename would drop the changes of the earlier one.
    const FileLock lock(file_);
    if (stampOf(file_) != synced_) {
        // Another process has written since: start from its file, then apply our own changes.
        const auto text = readFile(file_);
        // A file that is gone or cannot be opened counts as empty, so only our own unsaved changes
        // survive. If another process stored "b" while we set "a", the result holds both. Text
        // that does not decode goes to the else branch, where the file is moved aside and our copy
        // in memory is written.
        if (auto disk = text ? decode(*text) : std::optional<Values>(Values{})) {
            values_ = std::move(*disk);
            // Clearing comes before the replay because removeAll() empties unsaved_: whatever is
            // in it now was changed after the clearing and must survive.
            if (cleared_) {
                values_.clear();
            }
            for (auto& [key, value] : unsaved_) {
                if (value) {
                    values_.insert_or_assign(key, *value);
                } else {
                    values_.erase(key);
                }
            }
        } else {
            keepAside(file_, ".bad");
        }
    }
    lastWriteOk_ = atomicWrite(file_, encode(values_));
    // After a failed write the unsaved changes and the old stamp stay, so a later write() can
    // still merge and save them.
    if (lastWriteOk_) {
        unsaved_.clear();
        cleared_ = false;
        synced_ = stampOf(file_);
    }
}

void FileDefaults::set(std::string_view key, Value value)
{
    // Stores write their whole set of keys back after each change; rewriting the file for values
    // that did not change would cost one synced file write per key.
    const auto it = values_.find(key);
    // After a failed write even an equal value is written again, since the copy in memory may hold
    // what the disk does not.
    const bool same = lastWriteOk_ && it != values_.end() && it->second == value;
    if (!same) {
        values_.insert_or_assign(std::string(key), value);
        // Recorded before write(), which replays this map when the file on disk has changed.
        unsaved_.insert_or_assign(std::string(key), std::move(value));
        write();
    }
    changed.emit(std::string(key));
}

void FileDefaults::remove(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        // An entry without a value marks a removal. Merely leaving the key out would let a merge
        // bring it back from the file on disk.
        unsaved_.insert_or_assign(std::string(key), std::nullopt);
        write();
    }
    changed.emit(std::string(key));
}

void FileDefaults::removeAll()
{
    values_.clear();
    // Earlier unsaved changes are void once everything is cleared; replaying them in write() would
    // bring back removed keys.
    unsaved_.clear();
    cleared_ = true;
    write();
    changed.emit(std::string());
}

// ArgumentDefaults

std::map<std::string, std::string, std::less<>> ArgumentDefaults::parseArguments(
    const std::vector<std::string>& arguments)
{
    std::map<std::string, std::string, std::less<>> out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // "-key value"; a lone "-" or "--option" is not a defaults pair.
        if (a.size() < 2 || a[0] != '-' || a[1] == '-') continue;
        if (i + 1 >= arguments.size()) break;
        // The next argument is taken as the value even if it starts with a hyphen: "-a -b c" sets
        // "a" to "-b" and skips "c". When a key is repeated, the last value wins.
        out.insert_or_assign(a.substr(1), arguments[i + 1]);
        ++i;
    }
    return out;
}

ArgumentDefaults::ArgumentDefaults(Defaults& base, const std::vector<std::string>& arguments)
    : base_(base), overrides_(parseArguments(arguments))
{
    // Changes in the base store are passed on under their own key, also for a key whose override
    // hides the new value. The base is held by reference and must outlive this object.
    forward_ = base_.changed.connect([this](const std::string& key) { changed.emit(key); });
}

std::optional<Defaults::Value> ArgumentDefaults::object(std::string_view key) const
{
    const auto it = overrides_.find(key);
    // Overrides are texts, and the typed readers convert them: after "-volume 5",
    // integer("volume") gives 5.
    if (it != overrides_.end()) return Value(it->second);
    return base_.object(key);
}

// Changes go to the base store and leave the overrides alone, so an overridden key still reads as
// its command-line value after set, remove or removeAll.
void ArgumentDefaults::set(std::string_view key, Value value) { base_.set(key, std::move(value)); }
void ArgumentDefaults::remove(std::string_view key) { base_.remove(key); }
void ArgumentDefaults::removeAll() { base_.removeAll(); }

std::vector<std::string> ArgumentDefaults::keys() const
{
    auto out = base_.keys();
    for (const auto& [k, v] : overrides_) {
        // A key present in both places is listed once, through the base.
        if (!base_.contains(k)) out.push_back(k);
    }
    return out;
}

// The standard domain

namespace {
Defaults* g_standard = nullptr;
}

Defaults& standardDefaults()
{
    if (!g_standard) {
        // Until a store is installed, settings live in memory only and are not carried over to one
        // installed later. Installing null brings this same memory store back, with the values it
        // held.
        static MemoryDefaults memory;
        g_standard = &memory;
    }
    return *g_standard;
}

void setStandardDefaults(Defaults* defaults)
{
    // Only the pointer is kept, so the caller owns the store and must keep it alive while it is
    // installed.
    g_standard = defaults;
}

} // namespace parlorix
