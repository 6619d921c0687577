#include "gateways/fidelio/fideliosignals.h"

#include "core/datafile.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliosettings.h"
#include "shell/model/signaltable.h"

namespace orv::gw::fidelio {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kFidelio);
    core::DataRows dataRows;
    core::LoadReport leftOut;
    if (!core::Datos_Lee(services, kFidelio, QString::fromLatin1(kFidelioDataVersion), dataRows, &leftOut))
        return;
    // The entries follow the rows of the point table as it loads the same lines: a line it leaves
    // out gives no entry; every line of type 0 lands in the one communication-error row, first in
    // the table, which the last of them fills; every other line is a row of its own, in file order.
    {
        core::GridModel grid;
        bool changed = false;
        FidelioPoints points(grid, changed, services);
        points.ConfigGrid();
        points.leftOutLines(dataRows, leftOut);
    }
    const auto kept = [&leftOut](qsizetype i) { return !leftOut.contains(core::dataLineNumber(i)); };
    qsizetype errorCom = -1;
    for (qsizetype i = 0; i < dataRows.size(); ++i) {
        if (kept(i) && commErrorLine(dataRows[i]))
            errorCom = i;
    }
    const auto add = [&table](const QStringList& gridRow) {
        const DataLine cell{gridRow};
        if (!isActiveCell(cell(kColActive), ActiveCell::NonZero))
            return;
        shell::RegSenyal s;
        s.Referencia = cell(kColType);
        s.Nombre = cell(kColName);
        s.Atributo1 = cell(kColRoom);
        s.Atributo2 = cell(kColFormat);
        s.AddMB = core::leadingInt16(cell(kColAddMB));
        s.ES = core::leadingInt16(cell(kColRW));
        table.addWithKey(s);
    };
    if (errorCom >= 0)
        add(dataRows[errorCom]);
    for (qsizetype i = 0; i < dataRows.size(); ++i) {
        if (kept(i) && !commErrorLine(dataRows[i]))
            add(dataRows[i]);
    }
}

} // namespace orv::gw::fidelio
