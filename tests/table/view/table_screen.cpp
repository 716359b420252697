/*
 * Links the table's QML modules into the test program and loads QML snippets behind a fixed block
 * of imports.
 */
#include "table_screen.hpp"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Parlorix_UiPlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_TablePlugin)
Q_IMPORT_QML_PLUGIN(Parlorix_Table_HostingPlugin)

namespace parlorix::testing {

TableScreen::TableScreen()
{
    engine().addImportPath(QStringLiteral("qrc:/qt/qml"));
}

bool TableScreen::show(const QString& body, int width, int height, const QVariantMap& properties)
{
    const QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Layouts\nimport Parlorix.Ui\n"
                                       "import Parlorix.Table\nimport Parlorix.Table.Hosting\n") +
                        body;
    return loadText(qml.toUtf8(), properties, width, height);
}

} // namespace parlorix::testing
