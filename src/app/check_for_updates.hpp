#pragma once

#include "core/signal.hpp"
#include "platform/software_center.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace parlorix {

// "Check for Updates…": the program's page in the desktop's software centre, where its updates
// come from. The command is enabled exactly while a software centre is registered, and follows
// one that is installed or removed while the program runs.
class CheckForUpdatesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit CheckForUpdatesViewModel(QObject* parent = nullptr);

    bool canCheckForUpdates() const { return center_.canOpen(); }
    QString version() const;

    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    void canCheckForUpdatesChanged();

private:
    SoftwareCenter center_;
    ScopedConnection active_;
};

} // namespace parlorix
