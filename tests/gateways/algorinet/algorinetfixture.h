#pragma once

#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "testenv.h"

#include <gtest/gtest.h>

// The form's three Algorinet tables without a form: the points table with its fixed rows and
// the two side tables with their titles, over a project folder of their own.
namespace orv::test {

class AlgorinetTablesFixture : public ::testing::Test {
protected:
    TestEnv env;
    gw::algorinet::AlgorinetPoints points{env.services()};
    core::GridModel pointRows;
    core::GridModel eventRows;
    core::GridModel commandRows;
    core::Columnas eventColumns;
    core::Columnas commandColumns;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("Algorinet");
        resetTables();
    }
    void resetTables()
    {
        using namespace gw::algorinet;
        points.ConfigGrid(pointRows);
        configureTable(eventRows, eventColumns, kEventTable, env.services().language);
        configureTable(commandRows, commandColumns, kCommandTable, env.services().language);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromUtf8(key)); }
};

} // namespace orv::test
