/*
 * Declares the link between the replay view's properties and a ReplayPlayer that exists only once
 * a record id is set. Until then missing is true and the other getters give neutral values, so the
 * view can bind to them at once. The properties share one notify signal, except the stage, whose
 * pointer stays the same for the model's whole life.
 */
#pragma once

#include "core/signal.hpp"
#include "history/replay_player.hpp"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <memory>
#include <optional>

namespace parlorix {

class TableStageModel;

// One kept hand replayed step by step for the replay view: the controls, the caption and the
// table stage fed with the frame on show.
class ReplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY changed)
    Q_PROPERTY(bool missing READ missing NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)
    Q_PROPERTY(QObject* stage READ stage CONSTANT)

public:
    explicit ReplayModel(QObject* parent = nullptr);
    // Both references are kept, so the scheduler and the store must outlive the model.
    ReplayModel(Scheduler& scheduler, HandHistoryStore& store, QObject* parent = nullptr);
    ~ReplayModel() override;

    QString recordId() const { return id_; }
    void setRecordId(const QString& id);
    // Covers both an unset id and a player with no frame to show, so the view needs only one test.
    bool missing() const { return !player_ || !player_->frame(); }
    QString title() const;
    QString caption() const;
    // Zero also stands for no player, so ask missing() before reading it as a position.
    int step() const { return player_ ? int(player_->step()) : 0; }
    int frameCount() const { return player_ ? int(player_->frameCount()) : 0; }
    bool playing() const { return player_ && player_->playing(); }
    bool canGoBack() const { return player_ && player_->canGoBack(); }
    bool canGoForward() const { return player_ && player_->canGoForward(); }
    bool favorite() const;
    QObject* stage() const;

    Q_INVOKABLE void first();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void next();
    Q_INVOKABLE void last();
    Q_INVOKABLE void scrub(double value);
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void copyShareText() const;
    // The view goes away: autoplay stops.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void changed();

private:
    void refresh();

    Scheduler& scheduler_;
    HandHistoryStore& store_;
    QString id_;
    // Null until the first setRecordId() and replaced whole for another hand, so its users test it
    // first.
    std::unique_ptr<ReplayPlayer> player_;
    // Owned through its QObject parent, which is this model, so it needs no delete.
    TableStageModel* stage_;
    // Both connections are declared after player_ and so are destroyed before it; their handlers
    // run refresh(), which reads the player.
    ScopedConnection playerConnection_;
    ScopedConnection storeConnection_;
    // A copy of the state last given to the stage; empty means the next frame is handed over
    // whatever it holds.
    std::optional<TableState> shown_;
};

} // namespace parlorix
