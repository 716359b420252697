#pragma once

#include "core/signal.hpp"
#include "net/seat_secret_store.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parlorix {

// A guest's side of getting a held seat back: the secret each host handed this program with a
// seat, by host (the peer id of the table's host: one table at a time each) and seat name,
// shown again when the guest greets that host under that name. With a store, the secrets
// outlive the program, so that a friend whose program crashed or restarted comes back to his
// held seat; without one (no keyring) they live in memory only. A secret goes when that table
// is over for this guest (closed, or he was removed), when he gives his seat to somebody else,
// and after a day at most: a game that ended while this program was away leaves nothing
// behind for long. Main thread only.
class SeatKeys {
public:
    static constexpr std::size_t kLimit = 64;
    static constexpr std::int64_t kKeptSeconds = 24 * 60 * 60;
    // Seconds on the wall clock; tests give their own.
    using Clock = std::function<std::int64_t()>;

    explicit SeatKeys(Clock now = {});
    ~SeatKeys();
    SeatKeys(const SeatKeys&) = delete;
    SeatKeys& operator=(const SeatKeys&) = delete;

    // The program's keys; memory only until keepIn.
    static SeatKeys& shared();
    // Tests: the keys `shared` gives (nullptr: the program's own again).
    static void setShared(SeatKeys* keys);

    // From now on the secrets are kept in `store` as well (which must outlive this object).
    // What it kept is read at the first need (see load).
    void keepIn(SeatSecretStore& store);
    // Reads what the store kept, once; `loaded` tells when that is at hand.
    void load();
    // What the store kept is at hand (always, without a store).
    bool ready() const { return !store_ || loaded_; }
    Signal<> loaded;

    void remember(const std::string& host, const std::string& name, const std::string& key);
    // The secret for that host and name; empty when there is none.
    std::string keyFor(const std::string& host, const std::string& name) const;
    // Nothing is held at that host's table for this guest any more.
    void forget(const std::string& host);

    struct Entry {
        std::string host;
        std::string name;
        std::string key;
        std::int64_t at = 0; // when it was handed, in Clock seconds
    };
    // The stored form: entries newest first; a text that does not read gives none.
    static std::string encode(const std::deque<Entry>& entries);
    static std::deque<Entry> decode(const std::string& text);

private:
    void merge(const std::optional<std::string>& kept);
    void save();
    std::int64_t now() const;

    Clock now_;
    std::deque<Entry> entries_; // newest first
    SeatSecretStore* store_ = nullptr;
    bool loading_ = false;
    bool loaded_ = false;
    // Hosts forgotten before the store's answer came: what it kept of them goes too.
    std::vector<std::string> forgottenEarly_;
    // The store's answer may come after this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace parlorix
