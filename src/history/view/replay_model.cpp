/*
 * Steps through one kept hand and mirrors its position to the view and the table stage.
 * setRecordId() builds a player for the hand; the controls forward to it and do nothing before
 * that. Changes from the player and from the store both arrive at refresh(), which feeds the stage
 * first and then emits the single changed signal.
 */
#include "history/view/replay_model.hpp"

#include "core/app_lifecycle.hpp"
#include "core/localizer.hpp"
#include "history/hand_recorder.hpp"
#include "history/play_style.hpp"
#include "table/view/table_stage_model.hpp"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>

namespace parlorix {

ReplayModel::ReplayModel(QObject* parent)
    : ReplayModel(mainScheduler(), HandHistoryStore::shared(), parent)
{
}

ReplayModel::ReplayModel(Scheduler& scheduler, HandHistoryStore& store, QObject* parent)
    : QObject(parent), scheduler_(scheduler), store_(store), stage_(new TableStageModel(this))
{
    storeConnection_ = store_.changed.connect([this] { refresh(); });
}

ReplayModel::~ReplayModel() = default;

QObject* ReplayModel::stage() const { return stage_; }

void ReplayModel::setRecordId(const QString& id)
{
    // The player is tested too: before the first call id_ is empty, and setting an empty id then
    // still builds a player.
    if (id == id_ && player_) return;
    id_ = id;
    player_ = std::make_unique<ReplayPlayer>(scheduler_, store_, id.toStdString());
    playerConnection_ = player_->changed.connect([this] { refresh(); });
    // Forgets the last picture, so that the new hand's opening frame reaches the stage even when
    // it equals the one shown before.
    shown_.reset();
    refresh();
}

QString ReplayModel::title() const
{
    const HandRecord* r = player_ ? player_->record() : nullptr;
    // The fallback names parlorix::tr in full because QObject's own tr hides it inside this class.
    return r ? QString::fromStdString(trf("Hand %lld", {static_cast<long long>(r->handNumber)}))
             : QString::fromStdString(parlorix::tr("Hand History"));
}

QString ReplayModel::caption() const
{
    const ReplayFrame* f = player_ ? player_->frame() : nullptr;
    return f ? QString::fromStdString(HandRecorder::shownCaption(f->caption)) : QString();
}

bool ReplayModel::favorite() const
{
    const HandRecord* r = player_ ? player_->record() : nullptr;
    return r && r->favorite;
}

void ReplayModel::refresh()
{
    if (missing() && player_) player_->stop(); // the hand is gone: no autoplay behind the notice
    // The stage is handed a picture only when the frame on show changes.
    const ReplayFrame* frame = player_ ? player_->frame() : nullptr;
    // Without a frame the stage keeps the picture it has.
    if (frame && shown_ != frame->state) {
        shown_ = frame->state;
        stage_->setPictures(frame->state, frame->state, QDateTime::currentMSecsSinceEpoch());
    }
    // Sent even when the picture stayed the same, since the star, the play state or the caption
    // may have changed.
    Q_EMIT changed();
}

void ReplayModel::first() { if (player_) player_->first(); }
void ReplayModel::previous() { if (player_) player_->previous(); }
void ReplayModel::togglePlay() { if (player_) player_->togglePlay(); }
void ReplayModel::next() { if (player_) player_->next(); }
void ReplayModel::last() { if (player_) player_->last(); }
void ReplayModel::scrub(double value) { if (player_) player_->scrub(value); }
void ReplayModel::stop() { if (player_) player_->stop(); }

void ReplayModel::toggleFavorite()
{
    // The id comes from the record and not from id_, so nothing is toggled once the hand is gone.
    // No signal is sent here; the model reports changes of the store through storeConnection_.
    if (const HandRecord* r = player_ ? player_->record() : nullptr) store_.toggleFavorite(r->id);
}

void ReplayModel::copyShareText() const
{
    const HandRecord* r = player_ ? player_->record() : nullptr;
    if (!r) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(shareText(*r)));
}

} // namespace parlorix
