#include "app/screens/poker_screens.hpp"

#include "app/app_model.hpp"
#include "app/poker_room.hpp"
#include "core/app_lifecycle.hpp"
#include "core/tr_noop.hpp"
#include "history/hand_history_store.hpp"
#include "history/hand_recorder.hpp"
#include "profile/progress_store.hpp"
#include "profile/settings_store.hpp"
#include "table/table_session.hpp"
#include "table/view/table_screen_model.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_Table_HostingPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_HistoryPlugin)

namespace parlorix {

namespace {

// What the table screen's model runs on, released after it.
struct PokerScreenParts {
    std::shared_ptr<TableSession> session;
    std::unique_ptr<HandRecorder> recorder;
};

} // namespace

void PokerScreenBuilder::build()
{
    if (!app_ || !app_->pokerSession()) return;
    auto parts = std::make_shared<PokerScreenParts>();
    parts->session = app_->pokerSession();
    TableScreenModel::Extras extras;
    // The player's hands go to the hand history. The recorder keeps nothing while there is no
    // seat of the player's (a watched table), so a watcher who takes a seat is recorded from
    // the next hand on.
    parts->recorder = std::make_unique<HandRecorder>(HandHistoryStore::shared());
    extras.record = [recorder = parts->recorder.get()](const TableState& state) { recorder->observe(state); };
    extras.leaveWarning = [session = parts->session.get()] { return leaveWarning(*session); };
    extras.progress = &ProgressStore::shared();
    auto* model = new TableScreenModel(*parts->session, mainScheduler(), SettingsStore::shared(),
                                       QString::fromUtf8(trNoop("Your game will be lost.")), std::move(extras), this);
    setModel(model, std::move(parts));
}

} // namespace parlorix
