#pragma once

#include "platform/view/online_bridges.hpp"
#include "support/screen_test.hpp"

#include <string>

namespace parlorix::testing {

// The online part of Settings on its own, bound to one account model, in a phone-sized window:
// what the account tests look at. Returns false (with the engine's errors in `screen`) when the
// section does not load.
inline bool loadSettingsSection(ScreenTest& screen, OnlineAccountModel& account)
{
    static const QByteArray qml = R"(
import QtQuick
import Parlorix.Online
Rectangle {
    color: "#5a3d9a"
    OnlineSettingsSection { x: 20; y: 20; width: parent.width - 40; account: bridge }
}
)";
    screen.engine().addImportPath("qrc:/qt/qml");
    screen.setContextObject("bridge", &account);
    return screen.loadText(qml, {}, 440, 780);
}

// The sentence the section shows under its fields.
inline std::string shownProblem(ScreenTest& screen)
{
    return screen.find("onlineProblem")->property("text").toString().toStdString();
}

} // namespace parlorix::testing
