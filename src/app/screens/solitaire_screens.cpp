#include "app/screens/solitaire_screens.hpp"

#include "core/defaults.hpp"
#include "core/app_lifecycle.hpp"
#include "profile/settings_store.hpp"
#include "solitaire/solitaire_profile.hpp"
#include "solitaire/solitaire_store.hpp"
#include "solitaire/solver_worker.hpp"
#include "solitaire/view/solitaire_game_model.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_SolitairePlugin)

namespace parlorix {

namespace {

// The searches of every solitaire screen (hints, the watched computer) run here, never on the
// main thread; it outlives every screen.
SolverWorker& solverWorker()
{
    static ThreadSolverWorker worker;
    return worker;
}

} // namespace

void SolitaireScreenBuilder::build()
{
    SolitaireScreenServices services{mainScheduler(),       solverWorker(),          SolitaireStore::shared(),
                                     standardDefaults(),    standardSolitaireHooks(),
                                     [] { return SettingsStore::shared().hapticsOn(); }};
    SolitaireOpening opening;
    if (watching_) opening.how = SolitaireOpening::How::watch;
    setModel(new SolitaireGameModel(kind_, services, opening, this));
}

} // namespace parlorix
