#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace parlorix {

// One running copy of Parlorix per user. Two copies would each hold the whole defaults domain
// and overwrite each other's changes, so the first copy holds a lock file in the config folder
// and listens on a local socket only this user can reach; a second copy asks it to bring its
// window to the front and then ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // The program's own: "parlorix.lock" in the config folder, the socket in the user's runtime
    // folder (or the config folder without one).
    explicit SingleInstance(QObject* parent = nullptr);
    SingleInstance(const QString& lockFile, const QString& socketName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs: this one now holds the lock and answers later copies.
    // A lock left behind by a copy that is no longer running is taken over.
    bool acquire();
    bool holdsLock() const { return lock_.isLocked(); }

    // For a second copy: asks the running one to come to the front. False when it cannot be
    // reached.
    bool activateRunning(int timeoutMs = 2000);

    // What a second copy does instead of starting: brings the first copy forward, or says on
    // the standard error that Parlorix is already running. The process's exit code.
    int handOver();

    static QString defaultLockFile();
    static QString defaultSocketName();

Q_SIGNALS:
    // A later copy asked for the window. The program's own instance also raises every
    // top-level window when this comes.
    void activationRequested();

private:
    void onConnection();

    QLockFile lock_;
    QString socketName_;
    QLocalServer server_;
};

// Shows, raises and activates every top-level window of the application.
void bringWindowsToFront();

} // namespace parlorix
