/*
 * Checks that one copy of the program holds a lock file while later copies are refused and can ask
 * it, over a local socket, to come forward. Two SingleInstance objects in one process play the two
 * copies, each test using its own temporary folder. The last test forks a real process, since only
 * one that has died can leave a stale lock behind.
 */
#include "platform/single_instance.hpp"
#include "support/screen_test.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

using namespace parlorix;

namespace {

// Runs the event loop until the signal comes or a generous limit passes (a real socket
// cannot run on virtual time); true when it came.
bool waitFor(SingleInstance& instance)
{
    QEventLoop loop;
    bool came = false;
    // Connects after the request has been sent, so callers rely on the signal coming only once the
    // loop below runs.
    const auto c = QObject::connect(&instance, &SingleInstance::activationRequested, &loop, [&] {
        came = true;
        loop.quit();
    });
    // At the limit the loop ends with the flag still false, so a lost request fails the test
    // instead of hanging it.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return came;
}

} // namespace

TEST(SingleInstance, ASecondCopyIsRefusedAndBringsTheFirstForward)
{
    parlorix::testing::screenApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The config folder does not exist yet, so taking the lock has to work without it.
    const QString lock = dir.filePath(QStringLiteral("config/parlorix.lock"));
    const QString socket = dir.filePath(QStringLiteral("parlorix.sock"));

    SingleInstance first(lock, socket);
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(first.holdsLock());

    SingleInstance second(lock, socket);
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.holdsLock());
    EXPECT_TRUE(second.activateRunning());
    EXPECT_TRUE(waitFor(first));
    // Handing over sends a request of its own, which is why the first copy is waited for a second
    // time. 0 means the running copy was reached.
    EXPECT_EQ(second.handOver(), 0);
    EXPECT_TRUE(waitFor(first));

    // Anything but the one request is ignored.
    QLocalSocket stranger;
    stranger.connectToServer(socket);
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("open the window please\n");
    stranger.waitForBytesWritten(2000);
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    bool asked = false;
    QObject::connect(&first, &SingleInstance::activationRequested, &settle, [&] { asked = true; });
    settle.exec();
    EXPECT_FALSE(asked);
}

TEST(SingleInstance, AFirstCopyThatCannotBeReachedIsReportedAndAnEndedOneFreesTheLock)
{
    parlorix::testing::screenApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lock = dir.filePath(QStringLiteral("parlorix.lock"));
    {
        SingleInstance first(lock, dir.filePath(QStringLiteral("first.sock")));
        ASSERT_TRUE(first.acquire());
        // The same lock but a socket nobody serves: the lock is refused, yet there is no one to
        // ask.
        SingleInstance second(lock, dir.filePath(QStringLiteral("nobody-listens.sock")));
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.activateRunning(200));
        EXPECT_EQ(second.handOver(), 1); // "Parlorix is already running."
    }
    // The first copy ended: the next start is the running copy.
    SingleInstance next(lock, dir.filePath(QStringLiteral("next.sock")));
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, ALockLeftByACopyThatDiedIsTakenOver)
{
    parlorix::testing::screenApp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lock = dir.filePath(QStringLiteral("parlorix.lock"));
    // A copy that takes the lock and dies without letting go of it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the QLockFile destructor that would remove the
    // file, and reports through its status whether it got the lock.
    if (child == 0) {
        QLockFile held(lock);
        ::_exit(held.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // Reaping matters: until then the dead child keeps its process id, and the lock would still
    // seem to have a living owner.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without the file left behind, the acquire below would prove nothing about taking over.
    ASSERT_TRUE(QFileInfo::exists(lock));

    SingleInstance next(lock, dir.filePath(QStringLiteral("after-crash.sock")));
    EXPECT_TRUE(next.acquire());
}
