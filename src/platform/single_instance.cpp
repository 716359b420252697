#include "platform/single_instance.hpp"

#include "core/app_paths.hpp"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QWindow>

#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace parlorix {

namespace {

constexpr char kActivate[] = "activate\n";

// A socket path must fit sockaddr_un (108 bytes with its terminator).
constexpr qsizetype kMaxSocketPath = 100;

// Only the same user may ask for our window: the socket lives in a private folder and is
// created user-only, and the peer's credentials are checked as well.
bool peerIsThisUser(const QLocalSocket& socket)
{
    ucred cred{};
    socklen_t size = sizeof(cred);
    const auto fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) {
        return false;
    }
    return cred.uid == ::getuid();
}

} // namespace

QString SingleInstance::defaultLockFile()
{
    return QString::fromStdString((AppPaths::config() / "parlorix.lock").string());
}

QString SingleInstance::defaultSocketName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        const QString path = runtime + QStringLiteral("/parlorix.sock");
        if (path.size() <= kMaxSocketPath) {
            return path;
        }
    }
    const QString config = QString::fromStdString((AppPaths::config() / "parlorix.sock").string());
    if (config.size() <= kMaxSocketPath) {
        return config;
    }
    // A very deep home folder: a name in the temporary folder, still checked by peer.
    return QStringLiteral("parlorix-%1").arg(::getuid());
}

SingleInstance::SingleInstance(QObject* parent)
    : SingleInstance(defaultLockFile(), defaultSocketName(), parent)
{
    connect(this, &SingleInstance::activationRequested, this, [] { bringWindowsToFront(); });
}

SingleInstance::SingleInstance(const QString& lockFile, const QString& socketName, QObject* parent)
    : QObject(parent), lock_(lockFile), socketName_(socketName)
{
    // A lock is stale only when its process is gone, never because it is old: the program
    // holds it for as long as it runs.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::~SingleInstance()
{
    server_.close();
    if (lock_.isLocked()) {
        lock_.unlock();
    }
}

bool SingleInstance::acquire()
{
    QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
    if (!lock_.tryLock(0)) {
        return false;
    }
    // We hold the lock, so a socket file still there belongs to a copy that ended badly.
    QLocalServer::removeServer(socketName_);
    server_.listen(socketName_); // without it later copies cannot reach us; the lock still holds
    return true;
}

bool SingleInstance::activateRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(kActivate, sizeof(kActivate) - 1);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

int SingleInstance::handOver()
{
    if (activateRunning()) {
        return 0;
    }
    std::fputs("Parlorix is already running.\n", stderr);
    return 1;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        const QPointer<QLocalSocket> guard(socket);
        const auto readRequest = [this, guard] {
            if (!guard) {
                return;
            }
            // One short request; anything longer or different is not ours.
            if (guard->bytesAvailable() > 64) {
                guard->abort();
                return;
            }
            if (!guard->canReadLine()) {
                return;
            }
            const QByteArray line = guard->readLine(64);
            guard->disconnectFromServer();
            if (line == kActivate) {
                Q_EMIT activationRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        readRequest(); // the request may have arrived with the connection
    }
}

void bringWindowsToFront()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() || window->visibility() == QWindow::Minimized) {
            if (window->visibility() == QWindow::Minimized) {
                window->showNormal();
            }
            window->raise();
            window->requestActivate();
        }
    }
}

} // namespace parlorix
