#pragma once

#include "core/gridmodel.h"
#include "shell/signalviewer/signallayout.h"

// Layouts of test data for the signal viewer's tests.
namespace orv::shell::fixtures {

using core::GridModel;

// A colouring layout of test data: code 1 light cyan, names beginning "Comm" light yellow.
constexpr const char* kUno[] = {"1"};
constexpr const char* kComm[] = {"Comm"};
constexpr ReglaColor kTestColours[] = {
    {CampoSenyal::Codigo, false, kUno, 0xFFFFC0},
    {CampoSenyal::Nombre, true, kComm, 0xC0FFFF},
};
constexpr ColumnaVisor kTestColumns[] = {
    {1, {"Name", 2000, GridModel::LeftCenter, 0, 0, 0, "Name help", {}}, CampoSenyal::Nombre, FormaCelda::BlancoYTexto},
    {2, {"Code", 500, -1, 0, 0, 0, {}, {}}, CampoSenyal::Codigo},
    {4, {"Value", 800, GridModel::CenterCenter, 0, 0, 0, {}, {}}},
};
constexpr SignalLayout kColouring{.nombre = "test colours",
                                  .columnas = 5,
                                  .colDato = 4,
                                  .colAddMB = 3,
                                  .propias = kTestColumns,
                                  .filasIniciales = 1,
                                  .colores = kTestColours};
// The same columns listed from entry 0, the name column aligned by the character set.
constexpr SignalLayout kFromZero{.nombre = "test from entry 0",
                                 .columnas = 5,
                                 .colDato = 4,
                                 .colAddMB = 3,
                                 .propias = kTestColumns,
                                 .filasIniciales = 1,
                                 .desdeCero = true,
                                 .colCharSet = 1};

} // namespace orv::shell::fixtures
