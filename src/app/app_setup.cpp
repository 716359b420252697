#include "app/app_setup.hpp"

#include "core/app_paths.hpp"

#include <QGuiApplication>
#include <QIcon>

namespace parlorix {

AppSetup::AppSetup(const QStringList& arguments)
{
    QGuiApplication::setApplicationName(QStringLiteral("Parlorix"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Parlorix"));
    QGuiApplication::setOrganizationName(QStringLiteral("Parlorix"));
    QGuiApplication::setApplicationVersion(QStringLiteral(PARLORIX_VERSION));
    // The desktop entry the program is installed with: window managers match the window to it
    // (its icon and name in the task switcher).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parlorix.Parlorix"));
    // The installed icon from the icon theme, for task bars that read it from the window
    // (_NET_WM_ICON) rather than through the desktop entry; where the desktop has no such theme
    // (a minimal one), the same icon from the program's resources.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.parlorix.Parlorix"),
                                                    QIcon(QStringLiteral(":/parlorix/org.parlorix.Parlorix.svg"))));

    std::vector<std::string> args;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        args.push_back(arguments[i].toStdString());
    }
    file_ = std::make_unique<FileDefaults>(AppPaths::defaultsFile());
    arguments_ = std::make_unique<ArgumentDefaults>(*file_, args);
    setStandardDefaults(arguments_.get());
}

AppSetup::~AppSetup()
{
    setStandardDefaults(nullptr);
}

} // namespace parlorix
