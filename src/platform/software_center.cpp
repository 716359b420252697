#include "platform/software_center.hpp"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <functional>

namespace parlorix {

namespace {

const QString kScheme = QStringLiteral("x-scheme-handler/appstream");

// The folders of the lookup, most important first.
QStringList configFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders << QDir(data).filePath(QStringLiteral("applications"));
    }
    return folders;
}

// One key=value list of a group of an ini-style file ("a.desktop;b.desktop;").
QStringList listValue(const QString& line)
{
    const auto eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
        return {};
    }
    QStringList items = line.mid(eq + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items) {
        item = item.trimmed();
    }
    return items;
}

struct Associations {
    QStringList chosen;  // [Default Applications] and [Added Associations] for the scheme
    QStringList removed; // [Removed Associations]
};

// Calls fn(group, line) for every key line of an ini-style file ("[Group]" headers, key=value
// lines). False when the file cannot be read.
bool forEachKeyLine(const QString& path, const std::function<void(const QString&, const QString&)>& fn)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            fn(group, line);
        }
    }
    return true;
}

void readMimeApps(const QString& path, Associations& out)
{
    forEachKeyLine(path, [&](const QString& group, const QString& line) {
        if (!line.startsWith(kScheme + QLatin1Char('=')) && !line.startsWith(kScheme + QLatin1Char(' '))) {
            return;
        }
        if (group == QLatin1String("[Default Applications]") || group == QLatin1String("[Added Associations]")) {
            out.chosen << listValue(line);
        } else if (group == QLatin1String("[Removed Associations]")) {
            out.removed << listValue(line);
        }
    });
}

struct Entry {
    bool usable = false;
    bool declaresScheme = false;
};

// A desktop entry's [Desktop Entry] group: whether it can be started and whether it declares
// the scheme.
Entry readEntry(const QString& path)
{
    Entry entry;
    bool hidden = false;
    bool hasExec = false;
    const bool read = forEachKeyLine(path, [&](const QString& group, const QString& line) {
        if (group != QLatin1String("[Desktop Entry]")) {
            return;
        }
        if (line.startsWith(QLatin1String("Hidden="))) {
            hidden = line.mid(7).trimmed() == QLatin1String("true");
        } else if (line.startsWith(QLatin1String("Exec="))) {
            hasExec = !line.mid(5).trimmed().isEmpty();
        } else if (line.startsWith(QLatin1String("MimeType="))) {
            entry.declaresScheme = listValue(line).contains(kScheme);
        }
    });
    entry.usable = read && !hidden && hasExec;
    return entry;
}

// The desktop entry with this id (sub-folders map to '-' in ids), the first folder that has it.
Entry findEntry(const QString& id)
{
    for (const QString& folder : applicationFolders()) {
        const QString direct = QDir(folder).filePath(id);
        if (QFileInfo::exists(direct)) {
            return readEntry(direct);
        }
        const QString nested = QDir(folder).filePath(QString(id).replace(QLatin1Char('-'), QLatin1Char('/')));
        if (QFileInfo::exists(nested)) {
            return readEntry(nested);
        }
    }
    return {};
}

} // namespace

SoftwareCenter::SoftwareCenter(QObject* parent) : QObject(parent), canOpen_(handlerRegistered())
{
    watchFolders();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { refresh(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { refresh(); });
}

QString SoftwareCenter::componentId()
{
    return QStringLiteral("org.parlorix.Parlorix");
}

bool SoftwareCenter::handlerRegistered()
{
    Associations assoc;
    for (const QString& folder : configFolders()) {
        readMimeApps(QDir(folder).filePath(QStringLiteral("mimeapps.list")), assoc);
    }
    for (const QString& folder : applicationFolders()) {
        readMimeApps(QDir(folder).filePath(QStringLiteral("mimeapps.list")), assoc);
    }
    for (const QString& id : assoc.chosen) {
        if (!assoc.removed.contains(id) && findEntry(id).usable) {
            return true;
        }
    }
    // Any application that declares the scheme and is not removed; an id seen in an earlier
    // folder hides the same id further down the path.
    QSet<QString> seen;
    for (const QString& folder : applicationFolders()) {
        QDir dir(folder);
        const auto files = dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable);
        for (const QFileInfo& info : files) {
            const QString id = info.fileName();
            if (seen.contains(id)) {
                continue;
            }
            seen.insert(id);
            const Entry entry = readEntry(info.filePath());
            if (entry.usable && entry.declaresScheme && !assoc.removed.contains(id)) {
                return true;
            }
        }
    }
    return false;
}

void SoftwareCenter::refresh()
{
    watchFolders();
    const bool now = handlerRegistered();
    if (now != canOpen_) {
        canOpen_ = now;
        Q_EMIT canOpenChanged();
    }
}

bool SoftwareCenter::open(const QString& component)
{
    refresh();
    if (!canOpen_) {
        return false;
    }
    const QString link = QStringLiteral("appstream:") + component;
    // xdg-open is the desktop's own opener, whatever the desktop and however the program draws
    // its window; without it, Qt's own way (which on some platforms cannot open links).
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {link});
    }
    return QDesktopServices::openUrl(QUrl(link));
}

// The folders and lists whose change can add or remove a handler. A folder that does not exist
// yet is watched through its nearest existing parent, so creating it is noticed too.
void SoftwareCenter::watchFolders()
{
    QStringList paths;
    auto nearestExisting = [](QString path) {
        while (!path.isEmpty() && !QFileInfo::exists(path)) {
            const QString up = QFileInfo(path).path();
            if (up == path) {
                break;
            }
            path = up;
        }
        return path;
    };
    for (const QString& folder : applicationFolders()) {
        paths << nearestExisting(folder);
    }
    for (const QString& folder : configFolders()) {
        const QString list = QDir(folder).filePath(QStringLiteral("mimeapps.list"));
        paths << (QFileInfo::exists(list) ? list : nearestExisting(folder));
    }
    paths.removeDuplicates();
    paths.removeAll(QString());
    QStringList fresh;
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : paths) {
        if (!watched.contains(path)) {
            fresh << path;
        }
    }
    if (!fresh.isEmpty()) {
        watcher_.addPaths(fresh);
    }
}

} // namespace parlorix
