/*
 * Lays a gateway file's shared frame into a FrameBytes and puts the checksum in front of the
 * finished content. The builder functions only fill HeaderVariant, BlockVariant and FrameVariant
 * values. writeFrame walks such a variant in a fixed order: the first line, the header's `after`
 * items, the filler, the Modbus block, then the tail. writeItems turns each FrameItem list into
 * bytes, taking named values from FrameValues. A value that cannot be written still leaves NULs of
 * its field's width, so every later offset matches the variant's computed offsets.
 */
#include "core/frame.h"

#include "core/ansi.h"
#include "core/clock.h"

#include <algorithm>
#include <numeric>

namespace orv::core {

namespace {

// Each item puts exactly `item.width` bytes whether its value is found, refused or missing, which
// keeps the offsets that FrameVariant derives through widthOf.
void writeItems(FrameBytes& out, const std::vector<FrameItem>& items, const FrameValues& values)
{
    for (const FrameItem& item : items) {
        // Items without a name (Blanks, Nuls, KeepAlive, Mode) get an empty name, which their
        // branches never read.
        const QString name = item.name ? QString::fromLatin1(item.name) : QString();
        switch (item.kind) {
        case FrameItem::Blanks: out.fill(item.width, ' '); break;
        case FrameItem::Nuls: out.fill(item.width, '\0'); break;
        case FrameItem::Byte:
        case FrameItem::Time32: {
            // A name absent from values.numbers fails the field with the default fault and writes
            // `item.width` NULs, so a Byte item leaves 1 byte and a Time32 item leaves 4.
            const auto it = values.numbers.constFind(name);
            if (it == values.numbers.constEnd())
                out.fail(name, item.width);
            else if (item.kind == FrameItem::Byte)
                out.byte(name, *it);
            else
                out.time(name, *it, TimeField::Int32);
            break;
        }
        case FrameItem::KeepAlive:
            // The gateway takes a negative keep-alive as none.
            out.time(QStringLiteral("tmoutKeepAlive_sec"), std::max<std::int64_t>(values.modbus.keepAlive, 0), TimeField::Int32);
            break;
        // The written mode is RS_TCP plus one: 0 (RTU) gives 1, 1 (TCP) gives 2 and 2 (TCP + RTU)
        // gives 3.
        case FrameItem::Mode: out.byte(QStringLiteral("RS_TCP"), values.modbus.rsTcp + 1); break;
        // A name missing from values.bytes yields an empty array, which fails on length unless the
        // width is 0.
        case FrameItem::Bytes: out.exact(name, values.bytes.value(name), item.width); break;
        }
    }
}

} // namespace

int widthOf(const std::vector<FrameItem>& items)
{
    // Sums the declared widths. The frame offsets rest on this sum, so it must match what
    // writeItems puts.
    return std::accumulate(items.begin(), items.end(), 0, [](int sum, const FrameItem& i) { return sum + i.width; });
}

HeaderVariant standardHeader()
{
    // All defaults: the standard prefix and version, the name in capitals, text padded with blanks
    // to 62 bytes, and a 64-byte line with no NULs.
    return {};
}

HeaderVariant versionHeader(const char* version)
{
    HeaderVariant h;
    h.version = QString::fromLatin1(version);
    return h;
}

HeaderVariant doubleDashHeader(const char* version)
{
    // Built on versionHeader, so only the prefix differs from a header with that version.
    HeaderVariant h = versionHeader(version);
    h.prefix = QStringLiteral("QUENDERLIN-RUZ--");
    return h;
}

BlockVariant classicBlock(int lower)
{
    // The remaining defaults apply: Classic layout, 66 bytes, the inactivity time-out and an upper
    // bound of 65535.
    BlockVariant b;
    b.lowerBound = lower;
    return b;
}

BlockVariant newerBlock(int lower)
{
    BlockVariant b;
    b.layout = BlockLayout::New;
    b.timeout = TimeoutKey::KeepAlive;
    b.lowerBound = lower;
    return b;
}

// The inactivity time-out and the 0..65535 bounds stay at their defaults. Only rel 57 onward is
// left to the type.
BlockVariant ownBlock(int length)
{
    BlockVariant b;
    b.layout = BlockLayout::Own;
    b.length = length;
    return b;
}

FrameVariant frameRow(int number, HeaderVariant header, std::vector<FrameItem> filler, BlockVariant block,
                      std::vector<FrameItem> tail, int ownPartAt, bool hasOwnPart)
{
    FrameVariant v;
    v.number = number;
    v.header = std::move(header);
    v.filler = std::move(filler);
    v.block = block;
    v.tail = std::move(tail);
    v.ownPartAt = ownPartAt;
    v.hasOwnPart = hasOwnPart;
    return v;
}

// `v` is taken by value, so a shared row passed in is copied rather than changed.
FrameVariant frameVariantOf(FrameVariant v, int variant, const char* name)
{
    v.variant = variant;
    v.variantName = name;
    return v;
}

// The lower bound is checked first. Example with classicBlock(1): 0 becomes 1, and 70000 becomes
// 65535. With no upper bound, 70000 passes here and is limited only by the time rule's 32-bit
// range.
std::int64_t clampTimeout(std::int64_t value, const BlockVariant& block)
{
    if (value < block.lowerBound)
        return block.lowerBound;
    if (block.upperBound && value > *block.upperBound)
        return *block.upperBound;
    return value;
}

QByteArray LineaCabecera(const HeaderVariant& header, const QString& typeName, const QDateTime& when)
{
    // Widths below are counted after toAnsi, so they are byte counts.
    const QString name = header.nameInCapitals ? typeName.toUpper() : typeName;
    QByteArray line = toAnsi(QString(header.prefix + name + header.version + stamp(when)));
    // Example with the defaults: the text is cut or padded with `pad` to 62 bytes, CR LF makes 64,
    // and no NULs follow. With textWidth 0 and lineWidth 56, the text keeps its own length and
    // NULs fill up to 56.
    if (header.textWidth > 0) {
        line.truncate(header.textWidth);
        line.append(header.textWidth - line.size(), header.pad);
    }
    line.append("\r\n");
    // A line already past `lineWidth` is left longer instead of being cut; the max keeps the count
    // from going negative.
    line.append(std::max<qsizetype>(header.lineWidth - line.size(), 0), '\0');
    return line;
}

void writeFrame(FrameBytes& out, const FrameVariant& variant, const QString& typeName, const QDateTime& when,
                const FrameValues& values, const std::function<void(FrameBytes&)>& writeOwnBlock)
{
    // The `after` items must follow the line directly to complete the 64 bytes before the filler
    // offset.
    out.raw(LineaCabecera(variant.header, typeName, when));
    writeItems(out, variant.header.after, values);
    writeItems(out, variant.filler, values);

    const BlockVariant& block = variant.block;
    const ModbusBlockValues& m = values.modbus;
    // Kept to measure the block and to cut it back if its length is wrong.
    const qsizetype blockStart = out.size();
    // Three 16-byte texts (48), the port (4) and Nagle (1) put the time-out at rel 53. Its 4 bytes
    // end at rel 57, where the layouts part.
    out.text16(m.ip);
    out.text16(m.netMask);
    out.text16(m.router);
    out.int32(QStringLiteral("Port"), m.port);
    out.byte(QStringLiteral("Nagle"), m.nagle != 0 ? 1 : 0);
    const bool keepAlive = block.timeout == TimeoutKey::KeepAlive;
    out.time(keepAlive ? QStringLiteral("tmoutKeepAlive_sec") : QStringLiteral("tmoutInactivity_sec"),
             clampTimeout(keepAlive ? m.keepAlive : m.inactivity, block), TimeField::Int32);
    // An Own block without a callback stops at 57 bytes and then fails the length check below.
    if (block.layout == BlockLayout::Own) {
        if (writeOwnBlock)
            writeOwnBlock(out);
    } else {
        // For a classic block the SoloTCP byte is 1 only when RS_TCP is 1 (TCP); RTU and TCP + RTU
        // both give 0.
        if (block.layout == BlockLayout::Classic)
            out.byte(QStringLiteral("RS_TCP"), m.rsTcp == 1 ? 1 : 0); // SoloTCP
        else
            out.byte(QStringLiteral("RS_TCP"), m.rsTcp + 1); // ModoModbus
        // A list with no choice has no number to write: the choice is what to mend.
        const auto choice = [&out](const QString& field, std::int64_t index, qsizetype width) {
            if (index < 0)
                out.fail(field, width, FieldFault::NotValid);
            else if (width == 1)
                out.byte(field, index);
            else
                out.int32(field, index);
        };
        // Classic and new layouts reach 66 bytes: RS_TCP at 57, RS485 at 58, the baud rate at
        // 59..62, bits at 63, parity at 64 and the last byte at 65. MeterDelay16 takes two bytes,
        // making 67.
        choice(QStringLiteral("RS485"), m.serialLine, 1);
        choice(QStringLiteral("Baudios"), m.baud, 4);
        out.byte(QStringLiteral("Bits"), m.dataBits);
        // With parityZero a negative parity index cannot fail the field, because 0 is written in
        // its place.
        choice(QStringLiteral("Paridad"), block.parityZero ? 0 : m.parity, 1);
        switch (block.last) {
        case LastByte::Slave: out.byte(QStringLiteral("Slave"), m.slave); break;
        case LastByte::Mode: out.byte(QStringLiteral("RS_TCP"), m.rsTcp + 1); break;
        case LastByte::MeterDelay16: out.time(QStringLiteral("MeterDelay"), m.meterDelay, TimeField::Int16); break;
        }
    }
    const qsizetype written = out.size() - blockStart;
    // truncate drops the block's bytes and its WrittenField records but keeps failures already
    // named inside it. The NULs then restore the declared length, so the tail's offset holds.
    if (written != block.length) {
        // A type's own block that does not fill its width would move every later offset.
        out.truncate(blockStart);
        out.fail(QStringLiteral("BloqueModbus"), block.length);
    }
    writeItems(out, variant.tail, values);
}

std::int32_t AnadeChecksum(QByteArray& content)
{
    // The unsigned sum wraps modulo 2^32 and covers the content only, not the four bytes put in
    // front.
    std::uint32_t sum = 0;
    // std::as_const keeps the loop off QByteArray's non-const begin(), which could detach a shared
    // copy.
    for (const char c : std::as_const(content))
        sum += static_cast<unsigned char>(c);
    const auto result = static_cast<std::int32_t>(sum);
    QByteArray front(4, '\0');
    // Little-endian: a sum of 256 (bytes 0x01 and 0xFF) puts 00 01 00 00 in front.
    for (int i = 0; i < 4; ++i)
        front[i] = static_cast<char>((sum >> (8 * i)) & 0xFFu);
    content.prepend(front);
    return result;
}

} // namespace orv::core
