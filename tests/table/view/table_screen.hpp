#pragma once

#include "support/screen_test.hpp"

#include <QString>
#include <QVariantMap>

namespace parlorix::testing {

// A screen test with the kit's and the table's modules importable: loads a snippet of QML
// (wrapped in "import QtQuick; import Parlorix.Ui; import Parlorix.Table").
class TableScreen : public ScreenTest {
public:
    TableScreen();
    bool show(const QString& body, int width, int height, const QVariantMap& properties = {});
};

} // namespace parlorix::testing
