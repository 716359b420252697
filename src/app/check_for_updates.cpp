#include "app/check_for_updates.hpp"

#include "core/app_lifecycle.hpp"

#include <QCoreApplication>

namespace parlorix {

CheckForUpdatesViewModel::CheckForUpdatesViewModel(QObject* parent) : QObject(parent)
{
    connect(&center_, &SoftwareCenter::canOpenChanged, this, &CheckForUpdatesViewModel::canCheckForUpdatesChanged);
    // A software centre installed while the window was in the background is found when the
    // player comes back.
    active_ = appBecameActive().connect([this] { center_.refresh(); });
}

QString CheckForUpdatesViewModel::version() const { return QCoreApplication::applicationVersion(); }

void CheckForUpdatesViewModel::checkForUpdates() { center_.open(); }

} // namespace parlorix
