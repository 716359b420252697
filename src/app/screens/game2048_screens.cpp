#include "app/screens/game2048_screens.hpp"

#include "core/defaults.hpp"
#include "core/app_lifecycle.hpp"
#include "game2048/game2048_profile.hpp"
#include "game2048/view/game2048_model.hpp"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_Game2048Plugin)

namespace parlorix {

void Game2048ScreenBuilder::build()
{
    // Cues and haptics go to the program's sound output; results to the profile.
    Game2048ScreenServices services{mainScheduler(), standardDefaults(), nullptr, &Game2048ProfileRewards::shared(), {}, {}};
    setModel(new Game2048Model(services, /*resume*/ !watching_, /*watch*/ watching_, this));
}

} // namespace parlorix
