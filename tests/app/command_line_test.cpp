#include "app/app_setup.hpp"
#include "app/command_line.hpp"

#include "support/screen_test.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace parlorix;

TEST(CommandLine, AsksForHelpOrVersionOnlyOutsideASettingsPair)
{
    using R = CommandLineRequest;
    const struct {
        std::vector<std::string> arguments;
        R expected;
    } cases[] = {
        {{}, R::Run},
        {{"-wqb.autostart", "stay"}, R::Run},
        {{"--help"}, R::Help},
        {{"-h"}, R::Help},
        {{"--version"}, R::Version},
        {{"-wqb.language", "de", "--help"}, R::Help},
        {{"--version", "--help"}, R::Version},
        // A setting's value, whatever it looks like, is the setting's.
        {{"-wqb.playerName", "--help"}, R::Run},
        {{"-wqb.playerName", "-h", "--version"}, R::Version},
        // A lone "-key" at the end has no value: nothing follows it to be skipped.
        {{"-wqb.autostart"}, R::Run},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += a + ' ';
        EXPECT_EQ(commandLineRequest(c.arguments), c.expected) << shown;
    }
    EXPECT_NE(commandLineHelp().find("-wqb.autostart stay"), std::string::npos);
    EXPECT_NE(commandLineVersion().find("Parlorix " PARLORIX_VERSION "\n"), std::string::npos);
    EXPECT_NE(commandLineVersion().find("GPL version 3 or later"), std::string::npos);
}

// A minimal desktop has no icon theme holding the program's icon: the window still carries it,
// from the program's resources.
TEST(AppSetup, WindowIconWithoutAnIconTheme)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        ::setenv(variable, empty.path().toUtf8().constData(), 1);
    }
    parlorix::testing::screenApp();
    AppSetup setup(QStringList{QStringLiteral("parlorix")});
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(64, 64).toImage();
    ASSERT_EQ(picture.size(), QSize(64, 64));
    // Drawn, not an empty square.
    EXPECT_GT(qAlpha(picture.pixel(32, 32)), 200);
}
