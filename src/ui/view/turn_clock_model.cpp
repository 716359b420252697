/*
 * Passes a turn clock's change signal on to QML and, when asked, turns its remaining and total
 * time into the map of values that a clock face draws from.
 */
#include "ui/view/turn_clock_model.hpp"

namespace parlorix {

TurnClockModel::TurnClockModel(TurnClock& clock, QObject* parent) : QObject(parent), clock_(clock)
{
    connection_ = clock_.changed.connect([this] { Q_EMIT changed(); });
}

QVariantMap TurnClockModel::face() const
{
    const auto f = TurnClockFace::at(clock_.remaining(), clock_.total());
    return {{QStringLiteral("fraction"), f.fraction},
            {QStringLiteral("warning"), f.warning},
            {QStringLiteral("seconds"), static_cast<qlonglong>(f.seconds)},
            {QStringLiteral("opacity"), f.opacity}};
}

} // namespace parlorix
