#include "gateways/algorinet/algorinetsignals.h"

#include "core/services.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/common/datafilesignals.h"
#include "shell/model/signaltable.h"

#include <limits>

namespace orv::gw::algorinet {

namespace {

// A whole number for a 16-bit field; 0 when the cell's number does not fit one.
int entero16(const QString& text)
{
    const std::int64_t v = numeroDe(text);
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max()
        ? static_cast<int>(v)
        : 0;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kAlgorinet);
    forEachActiveRow(services, table, kAlgorinet, QString::fromLatin1(kAlgorinetDataVersion), kColActiva, ActiveCell::RoundsNonZero, [&table](const DataLine& celda) {
        shell::RegSenyal s;
        s.Dispositivo = celda(kColTipo);
        s.Codigo = entero16(celda(kColCentral));
        const int zona = entero16(celda(kColZona));
        const int elemento = entero16(celda(kColElemento));
        s.Referencia = QStringLiteral("P") + QString::number(s.Codigo);
        if (elemento != 0)
            s.Referencia += QStringLiteral(".Z%1.E%2").arg(zona).arg(elemento);
        else if (zona != 0)
            s.Referencia += QStringLiteral(".ZD%1").arg(zona);
        s.Nombre = celda(kColDescripcion);
        s.AddMB = entero16(celda(kColAddMB));
        s.ES = entero16(celda(kColES));
        s.AD = entero16(celda(kColAD));
        table.anadeConClave(std::move(s));
    });
}

} // namespace orv::gw::algorinet
