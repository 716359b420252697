#pragma once

#include "core/scheduler.hpp"
#include "core/signal.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "table/number_style.hpp"
#include "table/table_fx_model.hpp"
#include "table/table_screen_feed.hpp"
#include "table/view/table_stage_model.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace parlorix {

class WatchPlayModel;

// What the builder adds: the hand recorder's observe, called with every picture the
// screen shows, once the table shows all of it (its board face up). Empty while there is none.
struct TableScreenExtras {
    std::function<void(const TableState&)> record;
    // The leave question's English message as the table stands now, used instead of the
    // fixed one when given; an empty text asks without a message.
    std::function<std::string()> leaveWarning;
    // The player's progress: its toasts wait while the table holds back a hand's result.
    ProgressStore* progress = nullptr;
};

// The poker table screen's bridge over a table driver (a solo or hosted table session, or a
// guest's remote table). It publishes the picture and every text and choice the screen shows,
// only when they changed; the turn clock (once a second) and the next-hand countdown (four
// times a second) republish their own small values without touching the rest. The screen's
// buttons and keys come back here and go to the driver. It owns the table's effects model and
// the stage model drawn from it: every picture goes to the effects first, then to the hand
// recorder once the table shows it, and whatever the effects change (cards landing, the board
// revealed, a banner, a queued pre-action played) is republished from the picture as presented
// at that moment.
// The driver, the scheduler and the settings belong to whoever built the screen and must
// outlive this object.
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
    // The leave question's message; a table whose answer changes as it is played (a solo game
    // is kept once a hand has finished) re-reads it with every picture.
    Q_PROPERTY(QString leaveWarning READ leaveWarning NOTIFY stateChanged)
    // The watch controls of a watched computer table, else null.
    Q_PROPERTY(QObject* watch READ watch CONSTANT)
    // The living table the stage draws (fed by this object; the stage sets its size).
    Q_PROPERTY(TableStageModel* stage READ stage CONSTANT)
    // What the screen reads of the effects: {dealing, tableBanner: {icon, title, subtitle} or null}.
    Q_PROPERTY(QVariantMap effects READ effects NOTIFY effectsChanged)
    // The table's log as the effects show it, oldest first: the hand-history sheet's Log tab,
    // kept current while the sheet is open.
    Q_PROPERTY(QStringList log READ logLines NOTIFY logChanged)

public:
    using Extras = TableScreenExtras;

    // Chip amounts and percents as the player's region writes them.
    static NumberStyle regionNumbers();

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
    TableStageModel* stage() const { return stage_.get(); }
    QVariantMap effects() const { return effects_; }
    TableFXModel& fx() { return *fx_; }

    TableScreenFeed& feed() { return feed_; }
    // The recorder joined after construction.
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
    void effectsChanged();
    void logChanged();

private:
    void driverChanged();
    void rebuild();
    // True when the view changed (and was announced).
    bool rebuildView();
    void publishPreAction();
    void rebuildEffects();
    void rebuildLog();
    void effectsMoved();
    void letOutToasts();
    void feedEffects(const TableState& s, SettingsStore::Speed pace);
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
    // The stage model follows the effects model: it goes first.
    std::unique_ptr<TableFXModel> fx_;
    std::unique_ptr<TableStageModel> stage_;
    TableScreenFeed feed_;
    ScopedConnection driverLink_;
    ScopedConnection settingsLink_;
    ScopedConnection fxLink_;
    ScopedConnection toastLink_;
    Task toastTask_;
    bool holdingToasts_ = false;
    bool feeding_ = false;
    QVariantMap state_;
    QVariantMap view_;
    QVariantMap clock_;
    QVariantMap countdown_;
    QVariantMap raise_;
    QVariantMap seats_;
    QVariantMap effects_;
    QString shownPreAction_;
    QStringList log_;
    std::optional<std::int64_t> clockLeft_;
    Task clockTask_;
    Task countdownTask_;
    std::unique_ptr<WatchPlayModel> watchModel_;
};

} // namespace parlorix
