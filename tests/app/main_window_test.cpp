/*
 * Loads the program's main QML window to check its title, canvas size and centre colour, and
 * checks separately that QtScheduler runs posted work and timers on the Qt event loop.
 */
#include "platform/qt_scheduler.hpp"
#include "support/screen_test.hpp"

#include <gtest/gtest.h>

#include <QColor>
#include <QEventLoop>
#include <QTimer>

#include <thread>

using namespace parlorix;
using namespace parlorix::testing;

TEST(MainWindow, OpensTitledParlorixAtTheCanvasSize)
{
    ScreenTest screen;
    const QUrl url = QUrl::fromLocalFile(QStringLiteral(PARLORIX_SOURCE_DIR) +
                                         QStringLiteral("/src/app/qml/Main.qml"));
    ASSERT_TRUE(screen.load(url)) << screen.errors().toStdString();
    ASSERT_NE(screen.window(), nullptr);
    EXPECT_EQ(screen.window()->title(), QStringLiteral("Parlorix"));
    EXPECT_EQ(screen.window()->width(), 440);
    EXPECT_EQ(screen.window()->height(), 780);
    EXPECT_LE(screen.window()->minimumWidth(), 440);
    EXPECT_NE(screen.find(QStringLiteral("root")), nullptr);

    const auto png = screen.savePng("main-window");
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor("#1b1430"));
}

TEST(QtScheduler, RunsTimersAndPostsOnTheEventLoopInOrder)
{
    screenApp();
    QtScheduler s;
    std::vector<int> seen;
    QEventLoop loop;
    s.schedule(std::chrono::milliseconds(30), [&] { seen.push_back(3); loop.quit(); });
    auto cancelled = s.schedule(std::chrono::milliseconds(10), [&] { seen.push_back(99); });
    cancelled.cancel();
    // Joining the worker first means both posts are made before the loop runs, so they are
    // expected ahead of the 30 ms timer. A 99 in the result would mean the cancelled 10 ms timer
    // still fired.
    std::thread worker([&] {
        s.post([&] { seen.push_back(1); });
        s.post([&] { seen.push_back(2); });
    });
    worker.join();
    // Ends the loop after two seconds if the 30 ms timer never does, so a failure can't hang the
    // run.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_GT(s.now().count(), 0);
}
