#pragma once

#include "core/gridmodel.h"
#include "shell/signalviewer/signallayout.h"

// Layouts of test data for the signal viewer's tests.
namespace orv::shell::fixtures {

using core::GridModel;

// A colouring layout of test data: code 1 light cyan, names beginning "Comm" light yellow.
constexpr const char* kUno[] = {"1"};
constexpr const char* kComm[] = {"Comm"};
constexpr ColourRule kTestColours[] = {
    {SignalField::Codigo, false, kUno, 0xFFFFC0},
    {SignalField::Nombre, true, kComm, 0xC0FFFF},
};
constexpr ViewerColumn kTestColumns[] = {
    {1, {"Name", 2000, GridModel::LeftCenter, 0, 0, 0, "Name help", {}}, SignalField::Nombre, FormaCelda::BlancoYTexto},
    {2, {"Code", 500, -1, 0, 0, 0, {}, {}}, SignalField::Codigo},
    {4, {"Value", 800, GridModel::CenterCenter, 0, 0, 0, {}, {}}},
};
constexpr SignalLayout kColouring{.itemName = "test colours",
                                  .gridColumns = 5,
                                  .colValue = 4,
                                  .colAddMB = 3,
                                  .ownColumns = kTestColumns,
                                  .initialRows = 1,
                                  .colours = kTestColours};
// The same columns listed from entry 0, the name column aligned by the character set.
constexpr SignalLayout kFromZero{.itemName = "test from entry 0",
                                 .gridColumns = 5,
                                 .colValue = 4,
                                 .colAddMB = 3,
                                 .ownColumns = kTestColumns,
                                 .initialRows = 1,
                                 .fromZero = true,
                                 .colCharSet = 1};

} // namespace orv::shell::fixtures
