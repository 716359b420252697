#include "ui/view/watch_play_model.hpp"


namespace parlorix {

WatchPlayModel::WatchPlayModel(QObject* parent)
    : QObject(parent), own_(std::make_unique<WatchPlay>()), watch_(own_.get())
{
    follow();
}

void WatchPlayModel::setWatch(WatchPlay* watch)
{
    watch_ = watch ? watch : own_.get();
    follow();
    Q_EMIT changed();
}

void WatchPlayModel::follow()
{
    // The controller announces a change before it lands; QML reads after it, so the
    // notification is passed on once the assignment is done: at once for assignments made
    // here, from the event loop for those a game makes.
    connection_ = watch_->willChange.connect([this] {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
    });
}

void WatchPlayModel::flush()
{
    if (!pending_) return;
    pending_ = false;
    Q_EMIT changed();
}

void WatchPlayModel::setPaused(bool v)
{
    watch_->setPaused(v);
    flush();
}

void WatchPlayModel::setShowHands(bool v)
{
    watch_->setShowHands(v);
    flush();
}

void WatchPlayModel::setClean(bool v)
{
    watch_->setClean(v);
    flush();
}

QString WatchPlayModel::speedLabel() const
{
    return QString::fromStdString(WatchPlay::label(watch_->speed()));
}

void WatchPlayModel::setSpeed(int v)
{
    if (const auto s = WatchPlay::speedFromRaw(v)) watch_->setSpeed(*s);
    flush();
}

void WatchPlayModel::cycleSpeed()
{
    watch_->setSpeed(WatchPlay::next(watch_->speed()));
    flush();
}

} // namespace parlorix
