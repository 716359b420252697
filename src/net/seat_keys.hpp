#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace parlorix {

// A guest's side of getting a held seat back: the secret each host handed this program with a
// seat, by host and seat name, shown again when the guest greets that host under that name.
// Kept in memory only: a secret is not written anywhere, so a program that restarts comes back
// as a newcomer. Main thread only.
class SeatKeys {
public:
    static constexpr std::size_t kLimit = 64;

    static SeatKeys& shared();

    void remember(const std::string& host, const std::string& name, const std::string& key);
    // The secret for that host and name; empty when there is none.
    std::string keyFor(const std::string& host, const std::string& name) const;

private:
    struct Entry {
        std::string host;
        std::string name;
        std::string key;
    };
    std::deque<Entry> entries_; // newest first
};

} // namespace parlorix
