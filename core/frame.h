#pragma once

#include "core/framebytes.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The frame every gateway file shares (first line, filler, Modbus-side block, tail), each
// type's variant of it as data, and the checksum put in front of the content.
namespace orv::core {

// One run of bytes of a filler, a tail or the end of a type's own first line.
struct FrameItem {
    enum Kind : std::uint8_t {
        Blanks,    // `width` blanks
        Nuls,      // `width` NUL bytes
        Byte,      // the named number, one byte
        Time32,    // the named time, 32-bit, through the time rule
        KeepAlive, // tmoutKeepAlive_sec, 32-bit, negative written as 0
        Mode,      // ModoModbus, one byte
        Bytes,     // the named byte run, exactly `width` bytes
    };
    Kind kind = Nuls;
    int width = 0;
    const char* name = nullptr;

    static FrameItem blanks(int n) { return {Blanks, n, nullptr}; }
    static FrameItem nuls(int n) { return {Nuls, n, nullptr}; }
    static FrameItem byte(const char* n) { return {Byte, 1, n}; }
    static FrameItem time32(const char* n) { return {Time32, 4, n}; }
    static FrameItem keepAlive() { return {KeepAlive, 4, nullptr}; }
    static FrameItem mode() { return {Mode, 1, nullptr}; }
    static FrameItem bytes(const char* n, int w) { return {Bytes, w, n}; }
};

int widthOf(const std::vector<FrameItem>& items);

// The 64-byte first line LineaCabecera.
struct HeaderVariant {
    QString prefix = QStringLiteral("QUENDERLIN-RUZ-");
    QString version = QStringLiteral("-V.1.0 "); // VersionFichero, ends with the blank before the date
    bool nameInCapitals = true;
    char pad = ' ';               // pads the text up to `textWidth`
    int textWidth = 62;           // then CR LF
    int lineWidth = 64;           // NULs after CR LF up to this width
    std::vector<FrameItem> after; // the type's bytes that complete the 64 bytes
};

enum class BlockLayout : std::uint8_t {
    Classic, // variant C: rel 57 is SoloTCP
    New,     // variant N: rel 57 is ModoModbus
    Own,     // rel 0..56 shared, the rest written by the type
};
enum class TimeoutKey : std::uint8_t { Inactivity, KeepAlive };
enum class LastByte : std::uint8_t { Slave, Mode, MeterDelay16 };

// BloqueModbus of one type.
struct BlockVariant {
    BlockLayout layout = BlockLayout::Classic;
    int length = 66;
    TimeoutKey timeout = TimeoutKey::Inactivity; // the value at rel 53
    int lowerBound = 0;
    std::optional<int> upperBound = 65535; // none: the type limits it itself
    bool parityZero = false;               // the parity byte is always 0
    LastByte last = LastByte::Slave;       // rel 65
};

struct FrameVariant {
    int number = 0;  // protocol number
    int variant = 0; // for types with several frames (data version, firmware)
    const char* variantName = "";
    HeaderVariant header;
    std::vector<FrameItem> filler; // Relleno
    BlockVariant block;            // BloqueModbus
    std::vector<FrameItem> tail;   // ColaModbus
    int ownPartAt = 0;             // content offset of BloqueProtocolo; the content length when none
    bool hasOwnPart = true;

    static constexpr int kHeaderLength = 64;
    int fillerOffset() const { return kHeaderLength; }
    int blockOffset() const { return fillerOffset() + widthOf(filler); }
    int tailOffset() const { return blockOffset() + block.length; }
    int frameLength() const { return tailOffset() + widthOf(tail); }
};

// The builders a type's writer puts its frame together with.
// The first line most types write: "QUENDERLIN-RUZ-", the name in capitals, "-V.1.0 ", blanks.
HeaderVariant standardHeader();
// The same with another VersionFichero (ending with the blank before the date).
HeaderVariant versionHeader(const char* version);
// "QUENDERLIN-RUZ--": the later firmware of some types carries a doubled dash.
HeaderVariant doubleDashHeader(const char* version);
// Variant C of BloqueModbus; the time-out is raised to `lower` at least.
BlockVariant classicBlock(int lower = 0);
// Variant N: ModoModbus at rel 57 and the keep-alive time-out at rel 53.
BlockVariant newerBlock(int lower = 0);
// A block of `length` bytes whose part after the shared first 57 the type writes itself.
BlockVariant ownBlock(int length);
// One frame: the type's number, first line, filler, block, tail and where its own part starts.
FrameVariant frameRow(int number, HeaderVariant header, std::vector<FrameItem> filler, BlockVariant block,
                      std::vector<FrameItem> tail, int ownPartAt, bool hasOwnPart = true);
// The frame as one of several of its type (by data version or firmware).
FrameVariant frameVariantOf(FrameVariant v, int variant, const char* name);

// BloqueModbus values, already taken as numbers from the form's texts.
struct ModbusBlockValues {
    QString ip;
    QString netMask;
    QString router;
    std::int64_t port = 502;
    std::int64_t nagle = 0;
    std::int64_t inactivity = 30; // tmoutInactivity_sec
    std::int64_t keepAlive = 0;   // tmoutKeepAlive_sec
    int rsTcp = 0;                // RS_TCP: 0 RTU, 1 TCP, 2 TCP + RTU
    // A list index below 0 (no choice; a baud rate below 0 for none) fails its field as not valid.
    std::int64_t serialLine = 0; // RS485 list index
    std::int64_t baud = 0;       // the rate itself, not its index
    std::int64_t dataBits = 0;
    std::int64_t parity = 0;
    std::int64_t slave = 1;
    std::int64_t meterDelay = 0;
};

struct FrameValues {
    ModbusBlockValues modbus;
    QHash<QString, std::int64_t> numbers; // Byte and Int32 items by name
    QHash<QString, QByteArray> bytes;     // Bytes items by name
};

// The time-out of rel 53 within the variant's bounds.
std::int64_t clampTimeout(std::int64_t value, const BlockVariant& block);

// The first line, up to its CR LF and the NULs that follow (the `after` items excluded).
QByteArray LineaCabecera(const HeaderVariant& header, const QString& typeName, const QDateTime& when);

// Writes LineaCabecera, Relleno, BloqueModbus and ColaModbus. For an Own block the shared
// first 57 bytes are written and `writeOwnBlock` writes the rest, which must fill the block.
void writeFrame(FrameBytes& out, const FrameVariant& variant, const QString& typeName, const QDateTime& when,
                const FrameValues& values, const std::function<void(FrameBytes&)>& writeOwnBlock = {});

// Puts the sum of the content bytes in front of them (AnadeChecksum); returns the sum.
std::int32_t AnadeChecksum(QByteArray& content);

} // namespace orv::core
