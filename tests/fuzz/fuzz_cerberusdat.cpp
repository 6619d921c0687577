// Loads CerberusMK7022.dat files made of arbitrary bytes into the points tables of both layouts,
// checks them and builds both signal lists: nothing may crash, the fixed rows stay, every loaded
// element is four hexadecimal digits, and a table saved and loaded again loads the same (on one input in four).
#include "core/gridmodel.h"
#include "fuzzsupport.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberussignals.h"
#include "shell/model/signaltable.h"

using namespace orv::gw::cerberus;
using orv::core::GridModel;

namespace {

orv::fuzz::Program* env = nullptr;

GridModel load(Variant variant)
{
    GridModel grid;
    CerberusPoints points(env->services, variant);
    points.ConfigGrid(grid);
    points.CargaDat(grid);
    return grid;
}

bool fourHexDigits(const QString& text)
{
    if (text.size() != 4)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar ch) {
        return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    env = &program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = orv::fuzz::dataFilePath(QStringLiteral("CerberusMK7022"));

    for (Variant variant : {Variant::W, Variant::Plain}) {
        const Layout& layout = layoutOf(variant);
        orv::fuzz::writeFile(path, bytes);
        program.dialogs.shown.clear();
        const GridModel grid = load(variant);
        FUZZ_CHECK(program.systemBoxes() <= 1);
        FUZZ_CHECK(grid.Cols() == kColumnCount && grid.Rows() >= 1 + layout.filasFijas);
        for (int r = 1; r <= layout.filasFijas; ++r) {
            FUZZ_CHECK(grid.text(r, kColCSX) == DameCSX(variant, r));
            FUZZ_CHECK(grid.text(r, kColSector) == QStringLiteral("-"));
        }
        for (int r = 1 + layout.filasFijas; r < grid.Rows(); ++r)
            FUZZ_CHECK(fourHexDigits(grid.text(r, kColADF)));

        GridModel checked = grid;
        const std::optional<ValidationFault> fault = CerberusPoints(program.services, variant).ValidaDatos(checked);
        FUZZ_CHECK(!fault
                   || (fault->row >= 1 && fault->row < grid.Rows() && fault->col >= 1 && fault->col < kColumnCount
                       && !fault->message.isEmpty()));

        orv::shell::SignalTable table;
        program.dialogs.shown.clear();
        Carga_Senyales(program.services, table, variant);
        FUZZ_CHECK(program.systemBoxes() <= 1);
        FUZZ_CHECK(table.keyCount() <= table.NumSenyales());
        if (variant == Variant::W) {
            FUZZ_CHECK(table.NumSenyales() >= 7);
            for (int a = 1; a <= 7; ++a)
                FUZZ_CHECK(table.IndiceSenyal(orv::shell::SignalTable::keyValue(a)) == a);
        }

        if (orv::fuzz::sampled(data, size, 4)) {
            // What a save makes of a loaded table is a file that loads without a fault, and loads
            // the same again after another save.
            const QString badLine = program.services.Traduce(QStringLiteral("AlgunDatoIncorrecto"));
            program.dialogs.shown.clear();
            FUZZ_CHECK(CerberusPoints(program.services, variant).GrabaDat(grid));
            const GridModel once = load(variant);
            FUZZ_CHECK(program.systemBoxes() == 0);
            FUZZ_CHECK(std::none_of(program.dialogs.shown.begin(), program.dialogs.shown.end(),
                                    [&badLine](const auto& box) { return box.text.startsWith(badLine); }));
            FUZZ_CHECK(CerberusPoints(program.services, variant).GrabaDat(once));
            FUZZ_CHECK(orv::fuzz::contents(load(variant)) == orv::fuzz::contents(once));
        }
    }
    return 0;
}
