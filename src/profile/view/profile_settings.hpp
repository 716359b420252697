#pragma once

#include "core/defaults.hpp"
#include "core/signal.hpp"
#include "profile/settings_store.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace parlorix {

class StatsStore;
class CardGameStore;
class StarStore;
class ProgressStore;

// The settings the player edits on the settings and style sheets, read and written straight
// through the shared settings store (every write is stored at once), plus the dealer choice
// kept under "wqb.dealerWho" and the two resets. Lists give QML the choices with their texts.
class ProfileSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString playerName READ playerName WRITE setPlayerName NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(int difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(int speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(bool showDealer READ showDealer WRITE setShowDealer NOTIFY changed)
    Q_PROPERTY(int soloClock READ soloClock WRITE setSoloClock NOTIFY changed)
    Q_PROPERTY(bool soundOn READ soundOn WRITE setSoundOn NOTIFY changed)
    Q_PROPERTY(bool coachOn READ coachOn WRITE setCoachOn NOTIFY changed)
    Q_PROPERTY(bool largeCards READ largeCards WRITE setLargeCards NOTIFY changed)
    Q_PROPERTY(bool rightHandedDeck READ rightHandedDeck WRITE setRightHandedDeck NOTIFY changed)
    Q_PROPERTY(bool fourColor READ fourColor WRITE setFourColor NOTIFY changed)
    Q_PROPERTY(QString feltStyle READ feltStyle WRITE setFeltStyle NOTIFY changed)
    Q_PROPERTY(QString cardBack READ cardBack WRITE setCardBack NOTIFY changed)
    Q_PROPERTY(QString avatarFrame READ avatarFrame WRITE setAvatarFrame NOTIFY changed)
    Q_PROPERTY(QString avatarSymbol READ avatarSymbol WRITE setAvatarSymbol NOTIFY changed)
    // What the avatar shows instead of initials; empty for the initials.
    Q_PROPERTY(QString avatarGlyph READ avatarGlyph NOTIFY changed)
    Q_PROPERTY(int avatarHue READ avatarHue WRITE setAvatarHue NOTIFY changed)
    Q_PROPERTY(bool useGamePhoto READ useGamePhoto WRITE setUseGamePhoto NOTIFY changed)
    Q_PROPERTY(QString dealerWho READ dealerWho WRITE setDealerWho NOTIFY changed)
    Q_PROPERTY(QString difficultyBlurb READ difficultyBlurb NOTIFY changed)

public:
    explicit ProfileSettings(QObject* parent = nullptr);
    ProfileSettings(SettingsStore& store, Defaults& defaults, StatsStore& stats, CardGameStore& cards,
                    StarStore& stars, ProgressStore& progress, QObject* parent = nullptr);

    QString playerName() const;
    void setPlayerName(const QString& v);
    QString displayName() const;
    QString language() const;
    void setLanguage(const QString& raw);
    int difficulty() const;
    void setDifficulty(int v);
    int speed() const;
    void setSpeed(int v);
    bool showDealer() const { return store_.showDealer(); }
    void setShowDealer(bool v) { store_.setShowDealer(v); }
    int soloClock() const { return static_cast<int>(store_.soloClock()); }
    void setSoloClock(int v) { store_.setSoloClock(v); }
    bool soundOn() const { return store_.soundOn(); }
    void setSoundOn(bool v) { store_.setSoundOn(v); }
    bool coachOn() const { return store_.coachOn(); }
    void setCoachOn(bool v) { store_.setCoachOn(v); }
    bool largeCards() const { return store_.largeCards(); }
    void setLargeCards(bool v) { store_.setLargeCards(v); }
    bool rightHandedDeck() const { return store_.rightHandedDeck(); }
    void setRightHandedDeck(bool v) { store_.setRightHandedDeck(v); }
    bool fourColor() const { return store_.fourColor(); }
    void setFourColor(bool v) { store_.setFourColor(v); }
    QString feltStyle() const;
    void setFeltStyle(const QString& raw);
    QString cardBack() const;
    void setCardBack(const QString& raw);
    QString avatarFrame() const;
    void setAvatarFrame(const QString& raw);
    QString avatarSymbol() const;
    // An empty text removes the picture (the initials show).
    void setAvatarSymbol(const QString& name);
    QString avatarGlyph() const { return QString::fromStdString(store_.avatarGlyph()); }
    int avatarHue() const { return static_cast<int>(store_.avatarHue()); }
    void setAvatarHue(int v) { store_.setAvatarHue(v); }
    bool useGamePhoto() const { return store_.useGamePhoto(); }
    void setUseGamePhoto(bool v) { store_.setUseGamePhoto(v); }
    QString dealerWho() const;
    void setDealerWho(const QString& v);
    QString difficultyBlurb() const;

    // [{value, label}] in the order the pickers show them.
    Q_INVOKABLE QVariantList languages() const;
    Q_INVOKABLE QVariantList difficulties() const;
    Q_INVOKABLE QVariantList speeds() const;
    Q_INVOKABLE QVariantList clocks() const;
    // [{raw, title, unlockLevel, light, mid, dark, rail}] for felts; [{raw, title, unlockLevel}]
    // for card backs; [{raw, title, unlockLevel, colors}] for frames.
    Q_INVOKABLE QVariantList felts() const;
    Q_INVOKABLE QVariantList cardBacks() const;
    Q_INVOKABLE QVariantList frames() const;

    // Poker statistics, 21 and card-game records, and the star wallet start over.
    Q_INVOKABLE void resetStatistics();
    // Experience, level, belt, missions, achievements and the bonus streak start over.
    Q_INVOKABLE void resetProgress();

Q_SIGNALS:
    void changed();

private:
    SettingsStore& store_;
    Defaults& defaults_;
    StatsStore& stats_;
    CardGameStore& cards_;
    StarStore& stars_;
    ProgressStore& progress_;
    ScopedConnection storeConnection_;
    ScopedConnection defaultsConnection_;
};

} // namespace parlorix
