#pragma once

#include <functional>
#include <optional>
#include <string>

namespace parlorix {

// Where a guest's seat secrets outlive the program: the desktop keyring, where the online
// password is kept too, and never a file or a log. All of them are kept as one text, read once
// and written whole after each change. Answers may come later, on the main thread.
class SeatSecretStore {
public:
    virtual ~SeatSecretStore() = default;
    // What was kept; nothing when nothing was, or when the store cannot be used.
    virtual void read(std::function<void(std::optional<std::string> kept)> done) = 0;
    // Keeps this instead of what was kept; an empty text keeps nothing.
    virtual void write(const std::string& kept) = 0;
};

// Tests: a store that outlives the program's seat keys, as the keyring does.
class MemorySeatSecretStore final : public SeatSecretStore {
public:
    void read(std::function<void(std::optional<std::string>)> done) override
    {
        done(kept.empty() ? std::nullopt : std::optional<std::string>(kept));
    }
    void write(const std::string& text) override { kept = text; }
    std::string kept;
};

} // namespace parlorix
