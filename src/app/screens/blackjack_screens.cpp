#include "app/screens/blackjack_screens.hpp"

#include "app/screens/screen_release.hpp"
#include "blackjack/blackjack_profile.hpp"
#include "blackjack/blackjack_session.hpp"
#include "core/defaults.hpp"
#include "core/app_lifecycle.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_BlackjackPlugin)

namespace parlorix {

BlackjackScreenBuilder::BlackjackScreenBuilder(QObject* parent) : QObject(parent) {}

BlackjackScreenBuilder::~BlackjackScreenBuilder()
{
    releaseAfterScreen(model_, std::move(session_));
}

void BlackjackScreenBuilder::componentComplete()
{
    // The shared wallet, records and progress; a watched table bets from a wallet of its own.
    BlackjackSession::Options options;
    options.watch = watching_;
    session_ = BlackjackSession::make(StandardBlackjackServices::shared(), mainScheduler(), std::move(options));
    model_ = new BlackjackModel(session_, standardDefaults(), this);
    Q_EMIT modelChanged();
}

} // namespace parlorix
