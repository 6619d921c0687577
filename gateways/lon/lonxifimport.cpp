/*
 * Turns chosen XIF entries into new rows of the LON points grid, one per device of the range and
 * per variable entry. Each row takes its columns from the entry and, when the SNVT table knows its
 * name, its offset, data type, scales, filter and a format chosen by xifFormat. All rows are added
 * inside one GridModel batch, and each goes through points.UpdateRow once its cells are set.
 */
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
    // Both ends are inclusive.
    int from;
    int hasta;
    int formatCode;
};
// No two runs overlap, so the order of the search does not change its result.
constexpr FormatoSnvt kFormatosSnvt[] = {
    {95, 95, 1},   {1, 4, 3},     {14, 14, 3},   {17, 28, 3},   {30, 35, 3},   {39, 39, 3},   {41, 47, 3},   {70, 71, 3},
    {76, 78, 3},   {81, 82, 3},   {98, 98, 3},   {100, 100, 3}, {104, 107, 3}, {110, 112, 3}, {125, 125, 3}, {129, 129, 3},
    {131, 131, 3}, {135, 135, 3}, {143, 143, 3}, {147, 147, 3}, {153, 153, 3}, {160, 161, 3}, {172, 172, 3}, {7, 7, 1},
};
// Any other SNVT by the data type of its row ("0-8bit sig" .. "7-bit field").
constexpr std::array<int, 8> kFormatByType{2, 1, 2, 1, 6, 5, 7, 1};

QString textValue(std::string_view t)
{
    return lonText(t);
}

} // namespace

int xifFormat(int snvt, int dataType)
{
    // SNVT 20 gives 3 from the run 17..28; SNVT 8 with data type 4 gives kFormatByType[4], which
    // is 6.
    for (const FormatoSnvt& f : kFormatosSnvt) {
        if (snvt >= f.from && snvt <= f.hasta)
            return f.formatCode;
    }
    // A data type outside 0..7 gives 0, so no format is set.
    if (dataType < 0 || dataType >= static_cast<int>(kFormatByType.size()))
        return 0;
    return kFormatByType[static_cast<std::size_t>(dataType)];
}

int importXif(LonPoints& points, const SnvtTable& tbl, const std::vector<XifEntry>& selection, const XifImportOptions& o)
{
    std::vector<const XifEntry*> variables;
    for (const XifEntry& e : selection) {
        // Entries whose SNVT text has a leading number of 0 are not variables and are passed over.
        if (core::leadingNumber(e.snvt) != 0)
            variables.push_back(&e);
    }
    // Worked out in 64 bits so that last - first + 1 cannot overflow; last < first gives 0, and
    // nothing is added.
    const std::int64_t deviceList = std::max<std::int64_t>(0, std::int64_t{o.last} - o.first + 1);
    if (variables.empty() || deviceList == 0)
        return 0;
    // Devices 3..5 with 4 variables give 12 rows.
    const int fresh = static_cast<int>(deviceList * static_cast<std::int64_t>(variables.size()));
    core::GridModel& g = points.grid();
    core::GridModel::Batch batch(g);
    // New rows go after the existing ones, and kColNo takes the grid row index r.
    int r = g.Rows();
    g.setRows(r + fresh);
    for (int d = o.first; d <= o.last; ++d) {
        for (const XifEntry* e : variables) {
            const QString disp = QString::number(d);
            g.setText(r, kColNo, QString::number(r));
            g.setText(r, kColDisp, disp);
            g.setText(r, kColSnvt, e->snvt);
            g.setText(r, kColSnvtName, e->itemName);
            g.setText(r, kColIdx, e->idx);
            g.setText(r, kColNvRW, e->rw);
            g.setText(r, kColDescription,
                      o.prefix ? QLatin1Char('D') + disp + QLatin1Char('.') + e->descriptionText : e->descriptionText);
            g.setText(r, kColActive, o.active);
            // A name the table no longer holds leaves the SNVT data empty.
            if (const int i = tbl.IndiceNombreSNVT(e->itemName); i > 0) {
                const RegSNVT& s = tbl.TablaSNVT(i);
                g.setText(r, kColOffset, QString::number(s.Offset));
                // A data type outside kLonDataTypes leaves that cell unset.
                if (s.TipoDato >= 0 && s.TipoDato < static_cast<int>(kLonDataTypes.size()))
                    g.setText(r, kColDataType, textValue(kLonDataTypes[static_cast<std::size_t>(s.TipoDato)]));
                g.setText(r, kColA, QString::number(s.EscalaA));
                g.setText(r, kColB, QString::number(s.EscalaB));
                g.setText(r, kColC, QString::number(s.EscalaC));
                g.setText(r, kColFilter, QString::number(s.Filtro));
                // The SNVT text is rounded and clamped to the int16 range before the lookup:
                // "20.5" gives 20.
                const int snvt =
                    static_cast<int>(std::clamp<std::int64_t>(core::roundHalfEven(core::leadingNumber(e->snvt)), -32768, 32767));
                const int formatCode = xifFormat(snvt, s.TipoDato);
                if (formatCode > 0)
                    g.setText(r, kColFormat, textValue(kLonFormats[static_cast<std::size_t>(formatCode)]));
            }
            points.UpdateRow(r);
            ++r;
        }
    }
    return fresh;
}

} // namespace orv::gw::lon
