#pragma once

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

} // namespace parlorix
