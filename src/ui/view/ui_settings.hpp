#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "profile/settings_store.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace parlorix {

// The settings the kit's views read: the shared settings store's values, and the dealer choice
// "wqb.dealerWho" that the settings screen's dealer picker keeps in the defaults domain.
// Republished on every change, so views follow the settings at once. Read-only.
class UiSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fourColor READ fourColor NOTIFY changed)
    Q_PROPERTY(QString dealerWho READ dealerWho NOTIFY changed)
    Q_PROPERTY(QString feltStyle READ feltStyle NOTIFY changed)
    Q_PROPERTY(QString cardBack READ cardBack NOTIFY changed)
    Q_PROPERTY(qint64 avatarHue READ avatarHue NOTIFY changed)
    Q_PROPERTY(QString avatarSymbol READ avatarSymbol NOTIFY changed)
    // What the player's own avatar shows instead of initials; empty for the initials.
    Q_PROPERTY(QString avatarGlyph READ avatarGlyph NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    // The player's own picture on the online service, as an image URL; empty when there is none.
    Q_PROPERTY(QString gamePhoto READ gamePhoto NOTIFY changed)
    // The player's avatar shows that picture: chosen (useGamePhoto) and present.
    Q_PROPERTY(bool showsGamePhoto READ showsGamePhoto NOTIFY changed)

public:
    // The program's: the shared store over the standard domain.
    explicit UiSettings(QObject* parent = nullptr);
    UiSettings(SettingsStore& store, Defaults& defaults, QObject* parent = nullptr);

    bool fourColor() const { return store_.fourColor(); }
    // "today" unless a dealer was chosen.
    QString dealerWho() const;
    // The stored raw text of the felt style.
    QString feltStyle() const;
    // The stored raw text of the card-back style every face-down card shows.
    QString cardBack() const;
    qint64 avatarHue() const { return store_.avatarHue(); }
    // Empty while the player has not picked one.
    QString avatarSymbol() const;
    QString avatarGlyph() const { return QString::fromStdString(store_.avatarGlyph()); }
    QString displayName() const;
    QString gamePhoto() const;
    bool showsGamePhoto() const { return store_.useGamePhoto() && !gamePhoto().isEmpty(); }

    // The program's online service hands the player's picture in (and "" when it goes); every
    // UiSettings, in every engine, republishes it.
    static void setGamePhoto(const QString& url);

Q_SIGNALS:
    void changed();

private:
    SettingsStore& store_;
    Defaults& defaults_;
    ScopedConnection storeConnection_;
    ScopedConnection defaultsConnection_;
    ScopedConnection photoConnection_;
};

} // namespace parlorix
