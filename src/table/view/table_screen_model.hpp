#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "profile/settings_store.hpp"
#include "table/number_style.hpp"
#include "table/table_screen_feed.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace parlorix {

// The poker table screen's bridge over a table driver (a solo or hosted table session, or a
// guest's remote table). It publishes the picture and every text and choice the screen shows,
// only when they changed; the turn clock (once a second) and the next-hand countdown (four
// times a second) republish their own small values without touching the rest. The screen's
// buttons and keys come back here and go to the driver. The driver, the scheduler and the
// settings belong to whoever built the screen and must outlive this object.
class WatchPlayModel;

class TableScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the app over a table driver")
    // The driver's picture as JSON values.
    Q_PROPERTY(QVariantMap state READ state NOTIFY stateChanged)
    // The texts and choices derived from it (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QVariantMap countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(QVariantMap raise READ raise NOTIFY raiseChanged)
    Q_PROPERTY(QString preAction READ preAction WRITE setPreAction NOTIFY preActionChanged)
    Q_PROPERTY(QVariantMap seats READ seats NOTIFY seatsChanged)
    Q_PROPERTY(QString leaveWarning READ leaveWarning CONSTANT)
    // The watch controls of a watched computer table, else null.
    Q_PROPERTY(QObject* watch READ watch CONSTANT)

public:
    // Hooks the builder fills to join the table's effects and the hand recorder (the feed
    // order — effects first — is kept by TableScreenFeed).
    struct Extras {
        std::function<void(std::function<void(const PokerAction&)>)> setEffectsAct;
        std::function<void(const TableState&, SettingsStore::Speed)> effects;
        std::function<void()> cancelEffects;
        std::function<void(const TableState&)> record;
        // The queued pre-action ("", "checkFold", "callAny") lives with the effects; without
        // them this object keeps it.
        std::function<QString()> preAction;
        std::function<void(const QString&)> setPreAction;
        // The picture to draw now (cards held back while the deal runs); the driver's own
        // without effects.
        std::function<TableState(const TableState&)> presented;
    };

    TableScreenModel(TableDriver& driver, Scheduler& scheduler, SettingsStore& settings, QString leaveWarning,
                     Extras extras = {}, QObject* parent = nullptr);
    ~TableScreenModel() override;

    QVariantMap state() const { return state_; }
    QVariantMap view() const { return view_; }
    QVariantMap clock() const { return clock_; }
    QVariantMap countdown() const { return countdown_; }
    QVariantMap raise() const { return raise_; }
    QVariantMap seats() const { return seats_; }
    QString preAction() const;
    void setPreAction(const QString& value);
    // The leave question's message in the chosen language.
    QString leaveWarning() const;
    QObject* watch() const;

    TableScreenFeed& feed() { return feed_; }
    // The effects joined after construction (they may need this object's driver first).
    void setExtras(Extras extras);

    // The screen came into view / left it.
    Q_INVOKABLE void show();
    Q_INVOKABLE void hide();

    // The action bar.
    Q_INVOKABLE void fold();
    Q_INVOKABLE void checkOrCall();
    Q_INVOKABLE void raiseNow();
    Q_INVOKABLE void choosePreset(int index);
    Q_INVOKABLE void stepDown();
    Q_INVOKABLE void stepUp();
    Q_INVOKABLE void doubleAmount();
    Q_INVOKABLE void slide(double value);
    // "f", "c", "r" or "return"; true when the key pressed a button.
    Q_INVOKABLE bool key(const QString& key, bool modifiers, bool enabled, bool overlay);
    Q_INVOKABLE void togglePreAction(const QString& which);

    // The rest of the bottom area, the question and the tray.
    Q_INVOKABLE void useTimeBank();
    Q_INVOKABLE void dealNow();
    Q_INVOKABLE void rebuy();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void sendEmote(int code);
    Q_INVOKABLE void tipDealer();
    Q_INVOKABLE void takeSeat();
    Q_INVOKABLE void requestSeat(qint64 seat);
    Q_INVOKABLE void answerSeatPrompt(bool accept);
    Q_INVOKABLE void republish();

    // The emote catalogue: [{code, text, isPhrase}], phrases in the chosen language.
    Q_INVOKABLE QVariantList emotes() const;
    // "Tip the dealer · 1,000".
    Q_INVOKABLE QString tipLabel(qint64 amount) const;
    // A point on the table's rim (see stadiumPoint): {x, y}.
    Q_INVOKABLE QVariantMap rimPoint(double t, double width, double height, double cx, double cy) const;
    // The tournament information sheet's figures for the picture as published.
    Q_INVOKABLE QVariantMap tournamentInfo() const;
    // The table's log as the effects show it (the hand-history sheet's lines).
    Q_INVOKABLE QStringList logLines() const;

Q_SIGNALS:
    void stateChanged();
    void clockChanged();
    void countdownChanged();
    void raiseChanged();
    void preActionChanged();
    void seatsChanged();

private:
    void driverChanged();
    void rebuild();
    void rebuildRaise();
    void rebuildSeats();
    void tickClock();
    void tickCountdown();
    void scheduleTimers();
    double secondsSinceReceived() const;
    TableState presentedState() const;
    void act(const PokerAction& action);

    TableDriver& driver_;
    Scheduler& scheduler_;
    SettingsStore& settings_;
    QString leaveWarning_;
    Extras extras_;
    NumberStyle numbers_;
    TableScreenFeed feed_;
    ScopedConnection driverLink_;
    ScopedConnection settingsLink_;
    QVariantMap state_;
    QVariantMap view_;
    QVariantMap clock_;
    QVariantMap countdown_;
    QVariantMap raise_;
    QVariantMap seats_;
    QString ownPreAction_;
    std::optional<std::int64_t> clockLeft_;
    Task clockTask_;
    Task countdownTask_;
    std::unique_ptr<WatchPlayModel> watchModel_;
};

} // namespace parlorix
