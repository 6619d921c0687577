/*
 * Holds the frame of every gateway type as a table of FrameVariant rows, one per type number and
 * variant. Each row is made with local builders that mirror frame.cpp's. frameVariants builds the
 * table once on first use as a function-local static and hands out references that stay valid
 * afterwards. frameVariant finds a row by number and variant. A row's header, filler, block and
 * tail widths fix its offsets, and the last argument to row is the content offset of the type's
 * own part.
 */
#include "core/frame.h"

// The frame of every gateway type: what a type's writer shares with the others. A type with
// several frames (by data version or firmware) has one row per frame.
namespace orv::core {

namespace {

using I = FrameItem;

HeaderVariant standard()
{
    return {};
}

HeaderVariant version(const char* v)
{
    HeaderVariant h;
    h.version = QString::fromLatin1(v);
    return h;
}

// "QUENDERLIN-RUZ--": the later firmware of some types carries a doubled dash.
HeaderVariant doubleDash(const char* v)
{
    HeaderVariant h = version(v);
    h.prefix = QStringLiteral("QUENDERLIN-RUZ--");
    return h;
}

BlockVariant classic(int lower = 0)
{
    BlockVariant b;
    b.lowerBound = lower;
    return b;
}

BlockVariant newer(int lower = 0)
{
    BlockVariant b;
    b.layout = BlockLayout::New;
    b.timeout = TimeoutKey::KeepAlive;
    b.lowerBound = lower;
    return b;
}

BlockVariant own(int length)
{
    BlockVariant b;
    b.layout = BlockLayout::Own;
    b.length = length;
    return b;
}

FrameVariant row(int number, HeaderVariant header, std::vector<FrameItem> filler, BlockVariant block,
                 std::vector<FrameItem> tail, int ownPartAt, bool hasOwnPart = true)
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

FrameVariant variantOf(FrameVariant v, int variant, const char* name)
{
    v.variant = variant;
    v.variantName = name;
    return v;
}

std::vector<FrameVariant> build()
{
    // These shared runs are copied into each row that uses them.
    const auto b64 = std::vector<FrameItem>{I::blanks(64)};
    const auto b32 = std::vector<FrameItem>{I::blanks(32)};
    const auto n64 = std::vector<FrameItem>{I::nuls(64)};
    const auto n32 = std::vector<FrameItem>{I::nuls(32)};
    // Four keep-alive bytes, one mode byte and two blanks make 7 bytes.
    const auto kaMode2 = std::vector<FrameItem>{I::keepAlive(), I::mode(), I::blanks(2)};

    std::vector<FrameVariant> t;
    // Type 5 writes its block past rel 57 itself, and 64 + 66 + 23 puts its own part at 153.
    t.push_back(row(5, standard(), {}, own(66), {I::nuls(23)}, 153, false));
    // Offsets: 64 (line) + 64 (filler) = 128, plus the 66-byte block gives 194, plus an 11-byte
    // tail gives 205.
    t.push_back(row(13, standard(), b64, classic(), {I::nuls(1), I::keepAlive(), I::mode(), I::blanks(5)}, 205));
    {
        // The lower bound 1 raises a time-out of 0 to 1, and the parity byte is written as 0.
        BlockVariant b = classic(1);
        b.parityZero = true;
        t.push_back(variantOf(row(16, standard(), b64, b, {I::blanks(7)}, 201), 0, "RUZ.1.0"));
        // The second frame replaces the tail's first blank with the mode byte, so the tail stays 7
        // bytes and 201 holds.
        t.push_back(variantOf(row(16, version("-V.2.0 "), b64, classic(), {I::mode(), I::blanks(6)}, 201), 1,
                              "RUZ.2.0"));
    }
    {
        HeaderVariant h = version("-V.1.1 ");
        h.nameInCapitals = false;
        // The keep-alive sits in the filler (60 + 4 = 64), so the block keeps the inactivity
        // time-out. The five one-byte tail items end at 199.
        t.push_back(row(22, h, {I::blanks(60), I::keepAlive()}, classic(),
                        {I::byte("ContinuousPoll"), I::byte("MBusSerialLine"), I::mode(), I::byte("PowerInMW"),
                         I::nuls(1)},
                        199));
    }
    // Kilsen sets the value of the parity byte itself.
    t.push_back(row(23, standard(), b32, classic(), kaMode2, 169));
    t.push_back(row(30, standard(), b64, classic(), {I::int32("EsserTimeout"), I::mode(), I::blanks(2)}, 201));
    t.push_back(row(33, standard(), b64, classic(), kaMode2, 201));
    t.push_back(row(35, standard(), b32, classic(1), {I::mode(), I::blanks(5)}, 168));
    {
        const auto tail = std::vector<FrameItem>{I::byte("ByteOrder32"), I::mode(), I::blanks(5)};
        t.push_back(variantOf(row(38, standard(), b64, classic(), tail, 201), 0, "first firmware"));
        t.push_back(variantOf(row(38, doubleDash("-V.2.0 "), b64, classic(), tail, 201), 1, "other firmware"));
    }
    {
        // The line stops at 56 bytes and the two 4-byte runs complete 64. With no filler, 64 + 66
        // + 7 = 137.
        HeaderVariant h;
        h.nameInCapitals = false;
        h.textWidth = 0; // CR LF right after the date
        h.lineWidth = 56;
        h.after = {I::bytes("G50Setting1", 4), I::bytes("G50Setting2", 4)};
        t.push_back(row(39, h, {}, classic(), kaMode2, 137));
    }
    {
        // Both tails are 8 bytes: 6 shared bytes plus two blanks, or a byte and one blank, so all
        // three frames end at 202.
        const auto head = std::vector<FrameItem>{I::byte("DetecChangeWriteMB"), I::keepAlive(), I::mode()};
        auto first = head;
        first.push_back(I::blanks(2));
        auto later = head;
        later.push_back(I::byte("BitAccessMB"));
        later.push_back(I::blanks(1));
        t.push_back(variantOf(row(47, standard(), b64, classic(), first, 202), 0, "firmware 0"));
        t.push_back(variantOf(row(47, doubleDash("-V.2.0 "), b64, classic(), later, 202), 1, "firmware 1"));
        t.push_back(variantOf(row(47, doubleDash("-V.3.0 "), b64, classic(), later, 202), 2, "firmware 2"));
    }
    t.push_back(row(53, standard(), b64, classic(), kaMode2, 201));
    // The 3-byte panel number, a NUL and 28 blanks make a 32-byte filler; 64 + 32 + 66 + 7 = 169.
    t.push_back(row(54, standard(), {I::bytes("PanelNumber", 3), I::nuls(1), I::blanks(28)}, classic(), kaMode2, 169));
    t.push_back(row(59, standard(), b32, classic(), kaMode2, 169));
    t.push_back(row(60, standard(), b64, classic(),
                    {I::byte("ByteOrder32"), I::keepAlive(), I::mode(), I::blanks(1)}, 201));
    t.push_back(row(63, version("-V.1.1 "), b64, classic(), {I::mode(), I::blanks(6)}, 201));
    t.push_back(row(76, standard(), n32, classic(), {I::mode(), I::blanks(6)}, 169, false));
    t.push_back(row(79, standard(), n64, classic(), {I::blanks(7)}, 201, false));
    {
        // Mode and line settings come from the type's serial ports; the meter delay replaces
        // the slave number.
        BlockVariant b = newer(1);
        // The two-byte meter delay in the last place makes the block 67 bytes, and 64 + 64 + 67 +
        // 6 = 201.
        b.length = 67;
        b.last = LastByte::MeterDelay16;
        t.push_back(row(80, standard(), n64, b, {I::nuls(6)}, 201));
    }
    {
        BlockVariant b = classic();
        b.timeout = TimeoutKey::KeepAlive;
        // With no upper bound the keep-alive is limited only by the time rule's 32-bit range.
        b.upperBound.reset();
        t.push_back(row(81, standard(), b64, b, {I::mode(), I::nuls(10)}, 205));
    }
    t.push_back(row(82, standard(), n32, own(73), {I::nuls(16)}, 185, false));
    {
        BlockVariant b = classic(1);
        b.timeout = TimeoutKey::KeepAlive;
        // A classic block ending in the mode byte carries SoloTCP at rel 57 and the mode again at
        // rel 65.
        b.last = LastByte::Mode;
        t.push_back(row(88, standard(), n64, b, {I::nuls(7)}, 201));
    }
    t.push_back(row(89, standard(), n64, newer(1), {I::nuls(7)}, 201));
    t.push_back(row(90, standard(), n64, newer(1), {I::nuls(7)}, 201));
    t.push_back(row(91, standard(), b64, newer(), {I::blanks(7)}, 201));
    t.push_back(row(92, standard(), n64, newer(1), {I::byte("ByteOrder32"), I::byte("WriteOnChange"), I::nuls(5)},
                    201));
    {
        BlockVariant b = newer();
        b.upperBound.reset();
        t.push_back(row(93, standard(), b64, b, {I::byte("WriteOnChange"), I::byte("NoDeviceBusy"), I::nuls(9)},
                        205));
    }
    {
        HeaderVariant h;
        // The first line is padded with NULs instead of blanks up to its 62 bytes.
        h.pad = '\0';
        BlockVariant b = newer();
        b.upperBound.reset();
        t.push_back(row(94, h, n64, b, {I::byte("ByteOrder32"), I::byte("WriteOnChange"), I::nuls(28)}, 224));
    }
    return t;
}

} // namespace

const std::vector<FrameVariant>& frameVariants()
{
    // Built on the first call only; C++ makes that initialisation happen once even across threads.
    static const std::vector<FrameVariant> table = build();
    return table;
}

const FrameVariant* frameVariant(int number, int variant)
{
    // Types with a single frame use variant 0. An unknown pair gives nullptr, which callers must
    // check.
    for (const FrameVariant& v : frameVariants()) {
        if (v.number == number && v.variant == variant)
            return &v;
    }
    return nullptr;
}

} // namespace orv::core
