#include "gateways/lon/lonxifimport.h"

#include "core/gridmodel.h"
#include "core/text.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsnvttable.h"

#include <algorithm>
#include <array>

namespace orv::gw::lon {

namespace {

// SNVT numbers that take a format of their own, first match wins: a run of numbers and the
// format item.
struct FormatoSnvt {
    int desde;
    int hasta;
    int formato;
};
constexpr FormatoSnvt kFormatosSnvt[] = {
    {95, 95, 1},   {1, 4, 3},     {14, 14, 3},   {17, 28, 3},   {30, 35, 3},   {39, 39, 3},   {41, 47, 3},
    {70, 71, 3},   {76, 78, 3},   {81, 82, 3},   {98, 98, 3},   {100, 100, 3}, {104, 107, 3}, {110, 112, 3},
    {125, 125, 3}, {129, 129, 3}, {131, 131, 3}, {135, 135, 3}, {143, 143, 3}, {147, 147, 3}, {153, 153, 3},
    {160, 161, 3}, {172, 172, 3}, {7, 7, 1},
};
// Any other SNVT by the data type of its row ("0-8bit sig" .. "7-bit field").
constexpr std::array<int, 8> kFormatoPorTipo{2, 1, 2, 1, 6, 5, 7, 1};

QString texto(std::string_view t)
{
    return lonText(t);
}

} // namespace

int formatoXif(int snvt, int tipoDato)
{
    for (const FormatoSnvt& f : kFormatosSnvt) {
        if (snvt >= f.desde && snvt <= f.hasta)
            return f.formato;
    }
    if (tipoDato < 0 || tipoDato >= static_cast<int>(kFormatoPorTipo.size()))
        return 0;
    return kFormatoPorTipo[static_cast<std::size_t>(tipoDato)];
}

int importaXif(LonPoints& points, const SnvtTable& tabla, const std::vector<XifEntry>& seleccion,
               const XifImportacion& o)
{
    std::vector<const XifEntry*> variables;
    for (const XifEntry& e : seleccion) {
        if (core::leadingNumber(e.snvt) != 0)
            variables.push_back(&e);
    }
    const std::int64_t dispositivos = std::max<std::int64_t>(0, std::int64_t{o.ultimo} - o.primero + 1);
    if (variables.empty() || dispositivos == 0)
        return 0;
    const int nuevas = static_cast<int>(dispositivos * static_cast<std::int64_t>(variables.size()));
    core::GridModel& g = points.grid();
    core::GridModel::Batch batch(g);
    int r = g.Rows();
    g.setRows(r + nuevas);
    for (int d = o.primero; d <= o.ultimo; ++d) {
        for (const XifEntry* e : variables) {
            const QString disp = QString::number(d);
            g.setText(r, kColNo, QString::number(r));
            g.setText(r, kColDisp, disp);
            g.setText(r, kColSnvt, e->snvt);
            g.setText(r, kColSnvtName, e->nombre);
            g.setText(r, kColIdx, e->idx);
            g.setText(r, kColNvRW, e->rw);
            g.setText(r, kColDescripcion, o.prefijo ? QLatin1Char('D') + disp + QLatin1Char('.') + e->descripcion : e->descripcion);
            g.setText(r, kColActiva, o.activa);
            // A name the table no longer holds leaves the SNVT data empty.
            if (const int i = tabla.IndiceNombreSNVT(e->nombre); i > 0) {
                const RegSNVT& s = tabla.TablaSNVT(i);
                g.setText(r, kColOffset, QString::number(s.Offset));
                if (s.TipoDato >= 0 && s.TipoDato < static_cast<int>(kLonDataTypes.size()))
                    g.setText(r, kColDataType, texto(kLonDataTypes[static_cast<std::size_t>(s.TipoDato)]));
                g.setText(r, kColA, QString::number(s.EscalaA));
                g.setText(r, kColB, QString::number(s.EscalaB));
                g.setText(r, kColC, QString::number(s.EscalaC));
                g.setText(r, kColFilter, QString::number(s.Filtro));
                const int snvt = static_cast<int>(std::clamp<std::int64_t>(core::roundHalfEven(core::leadingNumber(e->snvt)),
                                                                           -32768, 32767));
                const int formato = formatoXif(snvt, s.TipoDato);
                if (formato > 0)
                    g.setText(r, kColFormato, texto(kLonFormats[static_cast<std::size_t>(formato)]));
            }
            points.UpdateRow(r);
            ++r;
        }
    }
    return nuevas;
}

} // namespace orv::gw::lon
