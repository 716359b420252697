#include "app/check_for_updates.hpp"
#include "core/app_lifecycle.hpp"
#include "platform/software_center.hpp"
#include "support/screen_test.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

using namespace parlorix;

namespace {

// Private XDG folders, so the machine's own software centre (or its absence) plays no part.
class PrivateDesktop {
public:
    PrivateDesktop()
    {
        for (const char* name : {"data", "datadirs", "config", "configdirs"}) {
            QDir(root_.path()).mkpath(QString::fromLatin1(name));
        }
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", path("datadirs").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("configdirs").toUtf8());
        // xdg-open picks a desktop's own opener when it recognises one: the generic way reads
        // the same association lists as the command.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        qunsetenv("GNOME_DESKTOP_SESSION_ID");
        qunsetenv("BROWSER");
        // A desktop session has a display: xdg-open then opens links with their registered
        // handler (without one it would try text-mode browsers). Nothing connects to it.
        qputenv("DISPLAY", ":199");
    }

    QString path(const QString& sub) const { return QDir(root_.path()).filePath(sub); }

    // A throwaway software centre that writes the link it is handed to a file.
    void installHandler(const QString& out)
    {
        QDir(path("data")).mkpath(QStringLiteral("applications"));
        const QString script = path("center.sh");
        writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(out));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(path("data/applications/test-center.desktop"),
                  QStringLiteral("[Desktop Entry]\nType=Application\nName=Test Centre\nExec=%1 %u\n"
                                 "MimeType=x-scheme-handler/appstream;\n")
                      .arg(script));
        writeFile(path("config/mimeapps.list"),
                  QStringLiteral("[Default Applications]\nx-scheme-handler/appstream=test-center.desktop\n"));
    }

    void removeHandler()
    {
        QFile::remove(path("data/applications/test-center.desktop"));
        QFile::remove(path("config/mimeapps.list"));
    }

    static void writeFile(const QString& file, const QString& text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

private:
    QTemporaryDir root_;
};

bool waitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return done();
}

} // namespace

// The command follows the desktop: disabled with no software centre, enabled as soon as one is
// installed (without asking again), handing it Parlorix's component, and disabled once more when
// it goes.
TEST(CheckForUpdates, FollowsTheRegisteredSoftwareCentre)
{
    parlorix::testing::screenApp();
    PrivateDesktop desktop;
    CheckForUpdatesViewModel model;
    EXPECT_FALSE(model.canCheckForUpdates());
    model.checkForUpdates(); // nothing to open: nothing happens
    EXPECT_EQ(SoftwareCenter::componentId(), QStringLiteral("org.parlorix.Parlorix"));

    const QString out = desktop.path("handed.txt");
    desktop.installHandler(out);
    EXPECT_TRUE(waitUntil([&] { return model.canCheckForUpdates(); })) << "a new handler is noticed by itself";

    model.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(out); })) << "the handler was started";
    QFile handed(out);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(handed.readAll()), QStringLiteral("appstream:org.parlorix.Parlorix"));

    desktop.removeHandler();
    EXPECT_TRUE(waitUntil([&] { return !model.canCheckForUpdates(); }));
}

// The lookup itself: a handler counts when an application declares the scheme or is chosen for
// it, and not when it is hidden, removed, or chosen but missing.
TEST(CheckForUpdates, HandlerLookup)
{
    parlorix::testing::screenApp();
    struct Case {
        const char* what;
        const char* entry;    // test-center.desktop in the data folder, or nullptr
        const char* mimeapps; // mimeapps.list in the config folder, or nullptr
        bool registered;
    };
    const QString declares = QStringLiteral("[Desktop Entry]\nType=Application\nName=C\nExec=true %u\nMimeType=x-scheme-handler/appstream;\n");
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"declared", "declares", nullptr, true},
        {"declared but hidden", "hidden", nullptr, false},
        {"declared but removed", "declares", "[Removed Associations]\nx-scheme-handler/appstream=test-center.desktop;\n", false},
        {"chosen without declaring", "plain", "[Default Applications]\nx-scheme-handler/appstream=test-center.desktop\n", true},
        {"chosen but missing", nullptr, "[Default Applications]\nx-scheme-handler/appstream=gone.desktop\n", false},
        {"other scheme only", "mailto", nullptr, false},
    };
    for (const Case& c : cases) {
        PrivateDesktop desktop;
        QDir(desktop.path("data")).mkpath(QStringLiteral("applications"));
        const QString entryFile = desktop.path("data/applications/test-center.desktop");
        const QString kind = c.entry ? QString::fromLatin1(c.entry) : QString();
        if (kind == QLatin1String("declares")) {
            PrivateDesktop::writeFile(entryFile, declares);
        } else if (kind == QLatin1String("hidden")) {
            PrivateDesktop::writeFile(entryFile, declares + QStringLiteral("Hidden=true\n"));
        } else if (kind == QLatin1String("plain")) {
            PrivateDesktop::writeFile(entryFile, QStringLiteral("[Desktop Entry]\nType=Application\nName=C\nExec=true %u\n"));
        } else if (kind == QLatin1String("mailto")) {
            PrivateDesktop::writeFile(entryFile, QStringLiteral("[Desktop Entry]\nType=Application\nName=C\nExec=true %u\nMimeType=x-scheme-handler/mailto;\n"));
        }
        if (c.mimeapps) {
            PrivateDesktop::writeFile(desktop.path("config/mimeapps.list"), QString::fromLatin1(c.mimeapps));
        }
        EXPECT_EQ(SoftwareCenter::handlerRegistered(), c.registered) << c.what;
    }
}
