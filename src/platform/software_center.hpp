#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

namespace parlorix {

// Updates on Linux come from the distribution's software centre. This is the program's way to
// it: an `appstream:` link names our component, and whichever software centre the desktop has
// registered for that scheme (GNOME Software, Discover, …) opens its page, where the update is.
// The command is offered exactly while such a handler is registered; a handler installed while
// the program runs is noticed through the application folders and the association lists.
class SoftwareCenter final : public QObject {
    Q_OBJECT

public:
    explicit SoftwareCenter(QObject* parent = nullptr);

    // Parlorix's AppStream component id.
    static QString componentId();

    bool canOpen() const { return canOpen_; }

    // Hands `appstream:<id>` to the registered handler. False when none is registered or the
    // desktop refused to start it.
    bool open(const QString& component = componentId());

    // Looks for a handler again (the window became active, a folder changed).
    void refresh();

    // Whether some application declares or is chosen for the `appstream` scheme, following the
    // freedesktop lookup: mimeapps.list in the config folders and the application folders, and
    // the MimeType of the desktop entries. Entries that are hidden or removed do not count.
    static bool handlerRegistered();

Q_SIGNALS:
    void canOpenChanged();

private:
    void watchFolders();

    QFileSystemWatcher watcher_;
    bool canOpen_ = false;
};

} // namespace parlorix
