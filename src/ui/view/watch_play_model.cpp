#include "ui/view/watch_play_model.hpp"

#include <QTimer>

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
    // notification is passed on once the assignment is done.
    connection_ = watch_->willChange.connect([this] {
        QMetaObject::invokeMethod(this, &WatchPlayModel::changed, Qt::QueuedConnection);
    });
}

QString WatchPlayModel::speedLabel() const
{
    return QString::fromStdString(WatchPlay::label(watch_->speed()));
}

void WatchPlayModel::setSpeed(int v)
{
    if (const auto s = WatchPlay::speedFromRaw(v)) watch_->setSpeed(*s);
}

void WatchPlayModel::cycleSpeed()
{
    watch_->setSpeed(WatchPlay::next(watch_->speed()));
}

} // namespace parlorix
