#pragma once

#include "net/seat_secret_store.hpp"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace parlorix {

// Where the online account's password lives: the desktop keyring and nowhere else (never in
// the defaults file, never in a log). Answers come later, on the main thread.
class PasswordStore {
public:
    // error: a sentence when the keyring failed; a missing entry is no password and no error.
    using ReadDone = std::function<void(std::optional<std::string> password, std::optional<std::string> error)>;
    using WriteDone = std::function<void(std::optional<std::string> error)>;

    virtual ~PasswordStore() = default;
    virtual void read(const std::string& account, ReadDone done) = 0;
    virtual void write(const std::string& account, const std::string& password, WriteDone done) = 0;
    virtual void remove(const std::string& account, WriteDone done) = 0;
};

// The desktop keyring through QtKeychain (Secret Service). Its plaintext fallback stays off:
// without a keyring nothing is stored and the player types the password again.
class KeyringPasswordStore final : public QObject, public PasswordStore {
    Q_OBJECT
public:
    explicit KeyringPasswordStore(QObject* parent = nullptr) : QObject(parent) {}
    void read(const std::string& account, ReadDone done) override;
    void write(const std::string& account, const std::string& password, WriteDone done) override;
    void remove(const std::string& account, WriteDone done) override;
};

// Tests and screenshots: the same answers, held in memory.
class MemoryPasswordStore final : public PasswordStore {
public:
    void read(const std::string& account, ReadDone done) override;
    void write(const std::string& account, const std::string& password, WriteDone done) override;
    void remove(const std::string& account, WriteDone done) override;
    std::map<std::string, std::string> entries;
    std::optional<std::string> failure;
};

// The guest's seat secrets in the desktop keyring beside the online password. Without a
// keyring (none running, none installed, or it refused) nothing is kept and nothing is said:
// the secrets then live as long as the program, as they always did. Writes go one at a time,
// the latest text last. A job under way finishes even when the store is gone (the keyring's
// queue must not lose it midway); only its answer is dropped.
class KeyringSeatSecretStore final : public QObject, public SeatSecretStore {
    Q_OBJECT
public:
    explicit KeyringSeatSecretStore(QObject* parent = nullptr) : QObject(parent) {}
    void read(std::function<void(std::optional<std::string>)> done) override;
    void write(const std::string& kept) override;

private:
    void writeNext();
    bool writing_ = false;
    std::optional<std::string> pending_;
};

// The program keeps its guest seat secrets in the keyring from now on.
void keepSeatSecretsInKeyring();

} // namespace parlorix
