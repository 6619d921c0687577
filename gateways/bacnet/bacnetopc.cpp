/*
 * Turns the points grid's rows into the lines of three OPC export files and writes them. takeRows
 * copies the grid's data rows into an OpcSource once. opcFiles then keeps the active rows of
 * devices in use, maps each one to an item line through the format and object tables, and packs
 * the items' register addresses into poll records. exportOpc builds all the lines before it writes
 * anything, writes the three files in turn and reports the counts.
 */
#include "gateways/bacnet/bacnetopc.h"

#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/bacnet/bacnetpoints.h"

#include <QDir>
#include <array>
#include <optional>

namespace orv::gw::bacnet {

namespace {

const QChar kTab = QLatin1Char('\t');

// One row of kDataTypes: a grid format code, the name written under OPCdataType and the factor
// written under MBfct.
struct DataType {
    int format;
    const char* type;
    int factor;
};

// The server's data type and scale of each Modbus format the points grid offers.
constexpr std::array<DataType, 6> kDataTypes{{
    {1, "s32", 1},
    {2, "s16", 1},
    {3, "f32", 10},
    {5, "f32", 1},
    {6, "s32", 1},
    {7, "f32", 1},
}};

// One row of kObjects: the object-type code from the grid's type column and the abbreviation that
// goes into the item id.
struct ObjectAbbreviation {
    int type;
    const char* abbreviation;
    bool binary; // read as "bool"
};

// BACnet object types as the items name them; 999 is a device's communication-error point.
constexpr std::array<ObjectAbbreviation, 10> kObjects{{
    {0, "AI", false},
    {1, "AO", false},
    {2, "AV", false},
    {3, "BI", true},
    {4, "BO", true},
    {5, "BV", true},
    {13, "MI", false},
    {14, "MO", false},
    {19, "MV", false},
    {999, "ErrCom", true},
}};

// A format that is not in kDataTypes gives nullopt, and opcFiles then counts the row in leftOut.
std::optional<DataType> dataType(int format)
{
    for (const DataType& d : kDataTypes) {
        if (d.format == format)
            return d;
    }
    return std::nullopt;
}

std::optional<ObjectAbbreviation> objectOf(int type)
{
    for (const ObjectAbbreviation& o : kObjects) {
        if (o.type == type)
            return o;
    }
    return std::nullopt;
}

// QStringList::value returns an empty cell for a column past the row's end, so a short row is
// never indexed out of range.
int number(const QStringList& row, int col)
{
    return core::leadingInt(row.value(col));
}

// Formats 5, 6 and 7 take two registers.
int registers(int format)
{
    return format == 5 || format == 6 || format == 7 ? 2 : 1;
}

// A TAB, CR or LF in a name would split the item's fields or its line.
QString oneField(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

// At least five digits ("00007"), the sign before them.
QString fiveDigits(int n)
{
    // The value is widened before it is negated, so the lowest int does not overflow: 7 gives
    // "00007", -42 gives "-00042".
    const QString digits =
        QStringLiteral("%1").arg(static_cast<qint64>(n < 0 ? -static_cast<qint64>(n) : n), 5, 10, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString record(int start, int count)
{
    // One poll line in the header's column order: slave 1, function 3, start address, register
    // count, type 0.
    return QStringLiteral("1\t3\t") + QString::number(start) + kTab + QString::number(count) + QStringLiteral("\t0");
}

} // namespace

void OpcSource::takeRows(const core::GridModel& grid)
{
    rows.clear();
    // Row 0 is not a data row, so copying starts at 1.
    for (int r = 1; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        rows.push_back(std::move(cells));
    }
}

OpcFiles opcFiles(const OpcSource& source, const QString& qn)
{
    OpcFiles f;
    f.ini = QStringList{QStringLiteral("[ModBusTCP]"),
                        QStringLiteral("IP=") + source.ip,
                        QStringLiteral("Port=") + source.port,
                        QStringLiteral("Name=QNDR-RUZ-BACNET"),
                        QStringLiteral("tmInteframe_ms=100"),
                        QStringLiteral("tmAnswer_ms=1000"),
                        QStringLiteral("tmTCP_ms=5000"),
                        QStringLiteral("Reps=4"),
                        QString()};

    f.opc << QStringLiteral("OPCsvrID\tOPCitemID\tOPCitemDesc\tOPCrw\tOPCdataType\tMBslv\tMBfnc\tMBadd\tMBfmt\tMBfct");
    struct Item {
        int format;
        int address;
    };
    std::vector<Item> items;
    for (const QStringList& row : source.rows) {
        // Inactive rows and rows of devices that are out of range or unused are skipped without
        // being counted in leftOut.
        if (number(row, kColActive) == 0)
            continue;
        const int device = number(row, kColDisp);
        if (device < 1 || device > static_cast<int>(source.devices.size())
            || !source.devices[static_cast<std::size_t>(device - 1)])
            continue;
        const int format = number(row, kColFormat);
        const std::optional<DataType> type = dataType(format);
        const std::optional<ObjectAbbreviation> object = objectOf(number(row, kColType));
        // An item the server could not read right is better missing than wrong.
        if (!type || !object) {
            ++f.leftOut;
            continue;
        }
        const int address = number(row, kColAddMB);
        items.push_back({format, address});
        // Device 2, object type 0, instance 7 under "QN3" give "QN3.D2.AI.00007".
        const QString id = qn + QStringLiteral(".D") + QString::number(device) + QLatin1Char('.')
                           + QLatin1String(object->abbreviation) + QLatin1Char('.') + fiveDigits(number(row, kColInstance));
        // A binary object is typed "bool" whatever its format, and the MBfmt column keeps the
        // grid's format cell as typed.
        f.opc << QStringList{QStringLiteral("VELMORA.QNDRMB.1"),
                             id,
                             oneField(row.value(kColSignal)),
                             number(row, kColRW) != 0 ? QStringLiteral("RW") : QStringLiteral("R"),
                             object->binary ? QStringLiteral("bool") : QLatin1String(type->type),
                             QStringLiteral("1"),
                             QStringLiteral("3"),
                             QString::number(address),
                             oneField(row.value(kColFormat)),
                             QString::number(type->factor)}
                     .join(kTab);
    }
    f.items = static_cast<int>(items.size());
    f.opc << QString();

    f.poll << QStringLiteral("Slv\tFnc\tAdd\tNRegs\tType");
    std::vector<core::OrderPair> order;
    order.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order.push_back({static_cast<std::int32_t>(i), items[i].address});
    // Each pair holds an item's index and its address, and the loop below joins neighbours in the
    // order OrdenaPares leaves.
    core::OrdenaPares(order);
    if (!order.empty()) {
        const Item* previous = &items[static_cast<std::size_t>(order.front().gridRow)];
        int start = previous->address;
        int count = 0;
        // Addresses 10 (format 1), 11 (format 5), 13 (format 2) and 20 (format 2) give count 1,
        // then 3, then 4. At 20 the chain breaks, so the loop writes record(10, 4) and the final
        // line writes record(20, 1).
        for (std::size_t k = 1; k < order.size(); ++k) {
            const Item& item = items[static_cast<std::size_t>(order[k].gridRow)];
            const int size = registers(previous->format);
            count += size;
            // A record closes when the next address does not follow the previous item's registers,
            // which includes a repeated address, or once the count reaches 124.
            if (static_cast<qint64>(item.address) != static_cast<qint64>(previous->address) + size || count >= 124) {
                f.poll << record(start, count);
                start = item.address;
                count = 0;
            }
            previous = &item;
        }
        // count holds only the registers before the last item, so the last item's own size is
        // added here.
        f.poll << record(start, count + registers(previous->format));
    }
    // The header line is left out of the count, and the count is taken before the closing empty
    // line.
    f.records = static_cast<int>(f.poll.size()) - 1;
    f.poll << QString();
    return f;
}

bool exportOpc(core::Services& s, const QString& folder, const QString& qn, const OpcSource& source)
{
    const OpcFiles files = opcFiles(source, qn);
    const QDir dir(folder);
    const std::pair<QString, const QStringList*> parts[] = {
        {qn + QStringLiteral(".ini"), &files.ini},
        {qn + QStringLiteral(".opc"), &files.opc},
        {qn + QStringLiteral(".poll"), &files.poll},
    };
    // The first file that cannot be written ends the export with a notice, and files written
    // before it stay.
    for (const auto& [name, lines] : parts) {
        const QString path = dir.filePath(name);
        const QString error = core::writeAnsiLines(path, *lines);
        if (!error.isEmpty()) {
            const QString cr = QStringLiteral("\r");
            s.dialogs.notice(s.Traduce(QStringLiteral("NoSePuedeGrabar")) + cr + QDir::toNativeSeparators(path) + cr
                                 + core::errorLine(error),
                             3);
            return false;
        }
    }
    QString summary = QStringLiteral("Items OPC exported: ") + QString::number(files.items) + QStringLiteral("\rPoll records: ")
                      + QString::number(files.records) + QStringLiteral("\rFiles: ") + parts[0].first + QStringLiteral(", ")
                      + parts[1].first + QStringLiteral(", ") + parts[2].first;
    // The leftOut line appears only when some active point was left out.
    if (files.leftOut > 0)
        summary += QStringLiteral("\rPoints without an OPC data type or object, left out: ") + QString::number(files.leftOut);
    s.dialogs.notice(summary, 2);
    return true;
}

} // namespace orv::gw::bacnet
