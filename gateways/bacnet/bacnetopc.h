#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace orv::core {
class GridModel;
class Services;
} // namespace orv::core

// The export of a BACnet configuration's points for an OPC server that reads the gateway over
// Modbus TCP: a connection file, one item per exported point, and the read blocks that cover
// them ("QN<n>.ini", ".opc", ".poll").
namespace orv::gw::bacnet {

// What the export reads of the configuration form, taken once when it starts.
struct OpcSource {
    QString ip; // the Modbus side's address and port, as typed
    QString port;
    std::vector<bool> devices;     // device n in use at [n - 1]
    std::vector<QStringList> rows; // the points grid's data rows, cells by column

    // The data rows of the points grid.
    void takeRows(const core::GridModel& grid);
};

// The three files' lines, each file ended by an empty line.
struct OpcFiles {
    QStringList ini;
    QStringList opc;
    QStringList poll;
    int items = 0;   // item lines
    int records = 0; // poll records
    int leftOut = 0; // active points whose format or object type the server has no item for
};

// `qn` is the gateway's name part ("QN3"): the files' base name and the items' prefix.
OpcFiles opcFiles(const OpcSource& source, const QString& qn);

// Writes the three files into `folder` in the order .ini, .opc, .poll, each in one step; the
// first that cannot be written is reported and stops the export (the earlier ones stay). The
// summary follows the last. True when all three were written.
bool exportOpc(core::Services& services, const QString& folder, const QString& qn, const OpcSource& source);

} // namespace orv::gw::bacnet
