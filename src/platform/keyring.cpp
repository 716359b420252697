/*
 * Stores passwords and seat secrets as QtKeychain jobs, with an in-memory password store beside
 * them. A keyring call sets up a job, starts it and returns; the job's finished signal later
 * carries the result to the caller's callback. Password errors become a sentence for the player,
 * while seat secret errors are dropped. Seat writes pass through a one-place queue, so a newer
 * text replaces one still waiting.
 */
#include "platform/keyring.hpp"

#include "core/localizer.hpp"
#include "net/seat_keys.hpp"

#include <qt6keychain/keychain.h>

#include <QDebug>

namespace parlorix {

namespace {
// Entries are found by this service name plus a key, so changing either loses sight of what is
// already stored.
const QString kService = QStringLiteral("Parlorix online play");
// Not an account name (those have an "@"), so it never meets a password's entry.
const QString kSeatsKey = QStringLiteral("seats at friends' tables");

// Turns a finished job into the error half of an answer, nullopt meaning success. A missing entry
// counts as an error here, so callers that accept one must test for it first.
std::optional<std::string> failure(QKeychain::Job* job)
{
    if (job->error() == QKeychain::NoError) {
        return std::nullopt;
    }
    // The keyring's own reason ("Failed to execute child process dbus-launch", a locked
    // collection) is English system text: it goes to the log for whoever mends the desktop, and
    // the player reads one sentence in their own language. It names no password.
    const QString reason = job->errorString().trimmed();
    if (!reason.isEmpty()) {
        qWarning().noquote() << "Desktop keyring:" << reason;
    }
    return parlorix::tr("The desktop keyring could not be used, so the password was not kept.");
}
} // namespace

void KeyringPasswordStore::read(const std::string& account, ReadDone done)
{
    auto* job = new QKeychain::ReadPasswordJob(kService, this);
    job->setInsecureFallback(false);
    // The job deletes itself after finishing, so the handler copies out what it needs and keeps no
    // pointer to it.
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    QObject::connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* j) {
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
        if (r->error() == QKeychain::EntryNotFound) {
            done(std::nullopt, std::nullopt);
        } else if (r->error() != QKeychain::NoError) {
            done(std::nullopt, failure(r));
        } else {
            done(r->textData().toStdString(), std::nullopt);
        }
    });
    job->start();
}

void KeyringPasswordStore::write(const std::string& account, const std::string& password, WriteDone done)
{
    auto* job = new QKeychain::WritePasswordJob(kService, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    job->setTextData(QString::fromStdString(password));
    QObject::connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* j) { done(failure(j)); });
    job->start();
}

void KeyringPasswordStore::remove(const std::string& account, WriteDone done)
{
    auto* job = new QKeychain::DeletePasswordJob(kService, this);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(QString::fromStdString(account));
    QObject::connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* j) {
        // Removing what was not there has already reached the wanted result, so it counts as
        // success.
        done(j->error() == QKeychain::EntryNotFound ? std::nullopt : failure(j));
    });
    job->start();
}

void MemoryPasswordStore::read(const std::string& account, ReadDone done)
{
    // Here failure is the member, not the function above. When set, it stands in for every read's
    // answer, and done runs before this call returns.
    if (failure) {
        done(std::nullopt, failure);
        return;
    }
    const auto it = entries.find(account);
    done(it == entries.end() ? std::nullopt : std::optional<std::string>(it->second), std::nullopt);
}

void MemoryPasswordStore::write(const std::string& account, const std::string& password, WriteDone done)
{
    // A failing write leaves the earlier entry as it was.
    if (!failure) {
        entries[account] = password;
    }
    done(failure);
}

void MemoryPasswordStore::remove(const std::string& account, WriteDone done)
{
    entries.erase(account);
    done(std::nullopt);
}

void KeyringSeatSecretStore::read(std::function<void(std::optional<std::string>)> done)
{
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kSeatsKey);
    QObject::connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* j) {
        auto* r = static_cast<QKeychain::ReadPasswordJob*>(j);
        // A missing entry and a failed keyring look the same to the caller: no secrets.
        done(r->error() == QKeychain::NoError ? std::optional<std::string>(r->textData().toStdString()) : std::nullopt);
    });
    job->start();
}

void KeyringSeatSecretStore::write(const std::string& kept)
{
    // With A being written, calls for B and then C leave only C here; B never reaches the keyring.
    pending_ = kept;
    if (!writing_) {
        writeNext();
    }
}

// Starts the next job, or goes idle when nothing waits. Each job's finished signal calls this
// again, whether it succeeded or not, so one failure does not stop later texts.
void KeyringSeatSecretStore::writeNext()
{
    if (!pending_) {
        writing_ = false;
        return;
    }
    writing_ = true;
    const std::string text = std::move(*pending_);
    // Moving the text out leaves the optional engaged; without the reset the next round would find
    // something to write again.
    pending_.reset();
    QKeychain::Job* job = nullptr;
    // An empty text means there is nothing to keep, so the entry is deleted instead of being
    // stored blank.
    if (text.empty()) {
        job = new QKeychain::DeletePasswordJob(kService);
    } else {
        auto* writing = new QKeychain::WritePasswordJob(kService);
        writing->setTextData(QString::fromStdString(text));
        job = writing;
    }
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    job->setKey(kSeatsKey);
    QObject::connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job*) { writeNext(); });
    job->start();
}

void keepSeatSecretsInKeyring()
{
    // Lives as long as the program: the shared seat keys use it to the end.
    static auto* store = new KeyringSeatSecretStore();
    SeatKeys::shared().keepIn(*store);
}

} // namespace parlorix
