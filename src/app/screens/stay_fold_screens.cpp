#include "app/screens/stay_fold_screens.hpp"

#include "app/screens/screen_release.hpp"
#include "core/app_lifecycle.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_StayFoldPlugin)

namespace parlorix {

StayFoldScreenBuilder::StayFoldScreenBuilder(QObject* parent) : QObject(parent) {}

StayFoldScreenBuilder::~StayFoldScreenBuilder() { releaseAfterScreen(model_, session_); }

void StayFoldScreenBuilder::componentComplete()
{
    // A random seed and the player's shared stores; the view starts and stops the session.
    StayFoldSession::Options options;
    options.watch = watching_;
    session_ = StayFoldSession::make(mainScheduler(), options);
    model_ = new StayFoldModel(session_, this);
    Q_EMIT modelChanged();
}

} // namespace parlorix
