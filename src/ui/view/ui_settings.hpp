#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace parlorix {

// The settings the kit's views read, straight from a defaults domain (the process's standard
// one unless told otherwise) and republished on every change of it, so views follow the
// settings screen at once. Read-only: the settings screen writes them.
class UiSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fourColor READ fourColor NOTIFY changed)
    Q_PROPERTY(QString dealerWho READ dealerWho NOTIFY changed)
    Q_PROPERTY(QString feltStyle READ feltStyle NOTIFY changed)
    Q_PROPERTY(qint64 avatarHue READ avatarHue NOTIFY changed)
    Q_PROPERTY(QString avatarSymbol READ avatarSymbol NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)

public:
    explicit UiSettings(QObject* parent = nullptr);
    // A view of another domain (tests).
    explicit UiSettings(Defaults& defaults, QObject* parent = nullptr);

    bool fourColor() const;
    QString dealerWho() const;
    QString feltStyle() const;
    qint64 avatarHue() const;
    // Empty while the player has not picked one.
    QString avatarSymbol() const;
    // The stored name trimmed, or the looked-up "You" when that is empty or exactly "You".
    QString displayName() const;

Q_SIGNALS:
    void changed();

private:
    Defaults& defaults_;
    ScopedConnection connection_;
};

} // namespace parlorix
