/*
 * Keeps seat secrets in a list, newest first, and mirrors it to a store once that store has been
 * read. keepIn names the store, load reads it asynchronously and merge adds what it kept behind
 * the secrets learnt meanwhile. Until that answer arrives, changes stay in memory and save writes
 * nothing. Expired secrets are passed over on lookup and on merging.
 */
#include "net/seat_keys.hpp"

#include "core/json_support.hpp"

#include <algorithm>
#include <chrono>

namespace parlorix {

namespace {

SeatKeys*& sharedOverride()
{
    static SeatKeys* keys = nullptr;
    return keys;
}

// What one kept entry may hold: a peer id, a seat name and a secret are all far shorter.
constexpr std::size_t kMaxTextBytes = 1024;

} // namespace

SeatKeys::SeatKeys(Clock now) : now_(std::move(now)) {}

SeatKeys::~SeatKeys()
{
    *alive_ = false;
}

SeatKeys& SeatKeys::shared()
{
    static SeatKeys keys;
    return sharedOverride() ? *sharedOverride() : keys;
}

void SeatKeys::setShared(SeatKeys* keys)
{
    sharedOverride() = keys;
}

std::int64_t SeatKeys::now() const
{
    if (now_) {
        return now_();
    }
    // Wall-clock time, because the stored times are compared again after a restart, which a steady
    // clock would not allow.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SeatKeys::keepIn(SeatSecretStore& store)
{
    store_ = &store;
    // Clearing `loaded_` holds back every save until the new store has been read, so its contents
    // are not overwritten before they are merged. Secrets already in memory stay.
    loading_ = false;
    loaded_ = false;
}

void SeatKeys::load()
{
    if (!store_ || loaded_ || loading_) {
        return;
    }
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    SeatSecretStore* asked = store_;
    store_->read([this, alive, asked](std::optional<std::string> kept) {
        // The weak pointer expires with this object, so it is tested before a member is touched.
        // An answer from a store that keepIn has since replaced is ignored, as is a second answer.
        if (!alive.lock() || asked != store_ || loaded_) {
            return;
        }
        merge(kept);
        loading_ = false;
        // Must be set before save, which writes only once loaded. That save stores what was
        // remembered while waiting and drops expired or forgotten entries.
        loaded_ = true;
        save();
        loaded.emit();
    });
}

void SeatKeys::merge(const std::optional<std::string>& kept)
{
    if (!kept) {
        return;
    }
    const std::int64_t oldest = now() - kKeptSeconds;
    // What this run learnt meanwhile is newer than anything kept.
    for (auto& entry : decode(*kept)) {
        const bool known = std::any_of(entries_.begin(), entries_.end(),
                                       [&](const Entry& e) { return e.host == entry.host && e.name == entry.name; });
        const bool forgotten = std::find(forgottenEarly_.begin(), forgottenEarly_.end(), entry.host) != forgottenEarly_.end();
        // Appending keeps the list newest first. An entry exactly 86,400 seconds old still counts,
        // one second more and it is left out. When memory already holds 64 secrets, nothing kept
        // is added.
        if (!known && !forgotten && entry.at >= oldest && entries_.size() < kLimit) {
            entries_.push_back(std::move(entry));
        }
    }
    forgottenEarly_.clear();
}

void SeatKeys::save()
{
    if (store_ && loaded_) {
        store_->write(entries_.empty() ? std::string() : encode(entries_));
    }
}

void SeatKeys::remember(const std::string& host, const std::string& name, const std::string& key)
{
    if (key.empty() || name.empty()) {
        return;
    }
    // Removing the old secret first leaves one entry per host and name, and moves a renewed one to
    // the front. Past the limit, the entry at the back is the oldest.
    std::erase_if(entries_, [&](const Entry& e) { return e.host == host && e.name == name; });
    entries_.push_front(Entry{host, name, key, now()});
    if (entries_.size() > kLimit) {
        entries_.pop_back();
    }
    save();
}

std::string SeatKeys::keyFor(const std::string& host, const std::string& name) const
{
    const std::int64_t oldest = now() - kKeptSeconds;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.host == host && e.name == name && e.at >= oldest; });
    return it == entries_.end() ? std::string() : it->key;
}

void SeatKeys::forget(const std::string& host)
{
    if (store_ && !loaded_) {
        // The store may still hold secrets for this host that cannot be erased yet, so merge is
        // told to skip them, under whatever name.
        forgottenEarly_.push_back(host);
    }
    if (std::erase_if(entries_, [&](const Entry& e) { return e.host == host; }) != 0) {
        save();
    }
}

std::string SeatKeys::encode(const std::deque<Entry>& entries)
{
    Json list = Json::array();
    for (const auto& e : entries) {
        list.push_back(Json{{"host", e.host}, {"name", e.name}, {"key", e.key}, {"at", e.at}});
    }
    return json::dump(Json{{"seats", list}});
}

std::deque<SeatKeys::Entry> SeatKeys::decode(const std::string& text)
{
    std::deque<Entry> out;
    const auto parsed = json::parse(text, 4, kLimit * 4 * kMaxTextBytes);
    if (!parsed || !parsed->is_object() || !parsed->contains("seats") || !(*parsed)["seats"].is_array()) {
        return out;
    }
    const auto field = [](const Json& object, const char* name) -> std::optional<std::string> {
        const auto it = object.find(name);
        // The length is checked through a reference, before the text is copied. 1,024 bytes pass,
        // 1,025 do not.
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()
            || it->get_ref<const std::string&>().size() > kMaxTextBytes) {
            return std::nullopt;
        }
        return it->get<std::string>();
    };
    for (const auto& one : (*parsed)["seats"]) {
        // A malformed entry is skipped without spoiling the others, and does not count towards the
        // limit.
        if (out.size() == kLimit || !one.is_object()) {
            continue;
        }
        auto host = field(one, "host");
        auto name = field(one, "name");
        auto key = field(one, "key");
        const auto at = one.find("at");
        if (host && name && key && at != one.end() && at->is_number_integer()) {
            out.push_back(Entry{std::move(*host), std::move(*name), std::move(*key), at->get<std::int64_t>()});
        }
    }
    return out;
}

} // namespace parlorix
