// The table's QML module loads and its stage renders.
#include "table_screen.hpp"

#include <gtest/gtest.h>

using namespace parlorix::testing;

TEST(TableStageScreen, ModuleLoads)
{
    TableScreen screen;
    ASSERT_TRUE(screen.show(QStringLiteral("TableStage { anchors.fill: parent }"), 440, 780))
        << screen.errors().toStdString();
    EXPECT_NE(screen.findItem(QStringLiteral("tableStage")), nullptr);
}
