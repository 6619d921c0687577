/*
 * Table-driven checks of the KNX address parsers: group addresses as one, two or three parts or as
 * a plain number, listening lists split on commas, area.line.device physical addresses, and the
 * turning of a value into a signed 16-bit word. Each table row holds the text, whether the wide
 * range applies, and either the expected value or the refusal's messages in their order. The loops
 * run every row under SCOPED_TRACE, so a failure names its case. Accepted group and physical texts
 * also go through the writer's conversion, which must give the same value.
 */
#include "gateways/knx/knxaddress.h"

#include <gtest/gtest.h>

using namespace orv::gw::knx;

namespace {

// Marks the text as a key to be translated rather than text to show as it stands, so expectations
// match on the key alone.
KnxMessage key(const char* k)
{
    return {QString::fromLatin1(k), true};
}
// The one refusal given as literal text (isKey false): a wide-range main group of 32 is expected
// to carry this sentence itself rather than a key.
const KnxMessage kMain31{QStringLiteral("Main KNX Group must be a number between 0 and 31"), false};

// Renders messages as "key X; text Y; " so that a failed comparison prints what was actually
// returned.
std::string show(const KnxMessages& messages)
{
    std::string out;
    for (const KnxMessage& m : messages)
        out += (m.isKey ? "key " : "text ") + m.text.toStdString() + "; ";
    return out;
}

struct GroupCase {
    const char* name;
    const char* text;
    // True selects the wide range: main groups up to 31 and plain numbers up to 65535, instead of
    // 15 and 32767.
    bool extended;
    int value;           // when accepted
    KnxMessages refusal; // empty: accepted
};

// Values follow main·2048 + middle·256 + sub for three parts and main·2048 + sub for two: 1/1/1 is
// 2048 + 256 + 1 = 2305, and 15/7/255 is 30720 + 1792 + 255 = 32767. Fractional parts round half
// to even, so 3.5 reads 4 and 2.5 reads 2. A thirty-digit part is refused with that part's own
// range key.
const GroupCase kGroups[] = {
    {"an empty text is no address", "", false, 0, {}},
    {"blanks are an empty text", "   ", false, 0, {}},
    {"0000 is no address", "0000", false, 0, {}},
    {"0 is refused", "0", false, 0, {key("EIB30")}},
    {"0/0 is refused", "0/0", false, 0, {key("EIB30")}},
    {"0/0/0 is refused", "0/0/0", false, 0, {key("EIB30")}},
    {"-0 is refused", "-0", false, 0, {key("EIB30")}},
    {"three levels", "1/1/1", false, 2305, {}},
    {"blanks around the text and the parts", "  1 / 2 /3 ", false, 2563, {}},
    {"a sign on a part", "+1/1/1", false, 2305, {}},
    {"15/7/255 is the top", "15/7/255", false, 32767, {}},
    {"15/2047 is the top of two levels", "15/2047", false, 32767, {}},
    {"main 16 is refused", "16/0/0", false, 0, {key("EIB21")}},
    {"main below 0 is refused", "-1/0/0", false, 0, {key("EIB21")}},
    {"main 16 with the wide range", "16/0/0", true, 32768, {}},
    {"31/7/255 with the wide range", "31/7/255", true, 65535, {}},
    {"main 32 with the wide range shows the text as it stands", "32/0/0", true, 0, {kMain31}},
    {"plain 32767", "32767", false, 32767, {}},
    {"plain 32768 is refused", "32768", false, 0, {key("EIB29")}},
    {"plain negative is refused", "-1", false, 0, {key("EIB29")}},
    {"plain 65535 with the wide range", "65535", true, 65535, {}},
    {"plain 65536 with the wide range is refused", "65536", true, 0, {key("EIB29")}},
    {"middle 8", "1/8/0", false, 0, {key("EIB23")}},
    {"middle negative", "1/-1/0", false, 0, {key("EIB23")}},
    {"sub 256", "1/2/256", false, 0, {key("EIB25")}},
    {"two-level sub 2048", "1/2048", false, 0, {key("EIB27")}},
    {"empty sub group", "1/2/", false, 0, {key("EIB24")}},
    {"empty middle makes a two-level text", "1//2", false, 0, {key("EIB26")}},
    {"a slash first is a plain text", "/5", false, 0, {key("EIB28")}},
    {"letters in the main group", "a/1/1", false, 0, {key("EIB20")}},
    {"letters in the middle group", "1/x/1", false, 0, {key("EIB22")}},
    {"a fourth level", "1/2/3/4", false, 0, {key("EIB24")}},
    {"a comma is no decimal point", "1/1/1,2", false, 0, {key("EIB24")}},
    {"an exponent is not numeric", "1e3", false, 0, {key("EIB28")}},
    {"two points are not numeric", "1..2", false, 0, {key("EIB28")}},
    {"a lone sign is not numeric", "-", false, 0, {key("EIB28")}},
    {"a sub of 3.5 reads 4", "1/2/3.5", false, 2564, {}},
    {"a sub of 2.5 reads 2", "1/2/2.5", false, 2562, {}},
    {"a middle of 2.5 reads 2", "1/2.5/3", false, 2563, {}},
    {"a main of thirty digits", "123456789012345678901234567890/0/0", false, 0, {key("EIB21")}},
    {"a sub of thirty digits", "1/2/123456789012345678901234567890", false, 0, {key("EIB25")}},
    {"a plain number of thirty digits", "123456789012345678901234567890", true, 0, {key("EIB29")}},
};

TEST(KnxGroupAddress, AcceptsOrRefusesWithTheMessagesInOrder)
{
    for (const GroupCase& c : kGroups) {
        SCOPED_TRACE(c.name);
        const KnxAddress a = TextoAGrupoEIB(QString::fromLatin1(c.text), c.extended);
        EXPECT_EQ(a.refusal, c.refusal) << show(a.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(a.value, c.value);
            // The writer's conversion gives every accepted text the value it was checked with.
            EXPECT_EQ(GrupoEIBAValor(QString::fromLatin1(c.text)), c.value);
        }
    }
}

struct ListCase {
    const char* name;
    const char* list;
    int group;
    bool extended;
    int code;
    KnxMessages messages;
};

// Each list is checked against the row's own group, given as a value, and stops at its first
// fault. Entries compare by value, so 1/1/1 and 2305 repeat each other. A trailing comma adds no
// entry, but an inner empty entry or 0000 counts as empty. A refused entry gives its own message
// followed by EIB16.
const ListCase kLists[] = {
    {"entries with a final comma", "1/1/1, 1/1/2,", 0, false, KnxListCheck::Accepted, {}},
    {"one entry without a comma", "2/0/5", 2305, false, KnxListCheck::Accepted, {}},
    {"a repeated entry", "1/1/1,1/1/1", 0, false, KnxListCheck::EntryRepeated, {key("EIB17")}},
    {"a repeated value in another notation", "1/1/1, 2305", 0, false, KnxListCheck::EntryRepeated, {key("EIB17")}},
    {"an empty entry", "1/1/1,,1/1/2", 0, false, KnxListCheck::EntryEmpty, {key("EIB18")}},
    {"a 0000 entry", "1/1/1, 0000", 0, false, KnxListCheck::EntryEmpty, {key("EIB18")}},
    {"the row's own group", "1/1/2, 1/1/1", 2305, false, KnxListCheck::HoldsOwnGroup, {key("EIB19")}},
    {"a refused entry shows its message, then EIB16",
     "1/1/1, 1/9/1",
     0,
     false,
     KnxListCheck::EntryRefused,
     {key("EIB23"), key("EIB16")}},
    {"a 0 entry is refused by its own check", "0", 0, false, KnxListCheck::EntryRefused, {key("EIB30"), key("EIB16")}},
    {"the wide range reaches the entries", "16/0/0", 0, true, KnxListCheck::Accepted, {}},
    {"without the wide range", "16/0/0", 0, false, KnxListCheck::EntryRefused, {key("EIB21"), key("EIB16")}},
    {"a refusal ends the list before a repeat",
     "1/9/1, 1/1/1, 1/1/1",
     0,
     false,
     KnxListCheck::EntryRefused,
     {key("EIB23"), key("EIB16")}},
};

TEST(KnxListeningList, RefusesTheFirstFaultyEntry)
{
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        const KnxListCheck r = ValidaListaGrupos(QString::fromLatin1(c.list), c.group, c.extended);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.messages, c.messages) << show(r.messages);
    }
}

TEST(KnxListeningList, EntriesAreTakenOffInOrder)
{
    // Each call takes the first entry off the front, returns its value and leaves the rest without
    // its leading blank: 1/1/1 gives 2305, then 2/0/5 gives 4096 + 5 = 4101. An exhausted list
    // gives 0 and stays empty. An empty entry between two commas also gives 0, so only the list's
    // emptiness tells it apart from the end.
    QString list = QStringLiteral(" 1/1/1, 2/0/5");
    EXPECT_EQ(ExtraeGrupoLista(list), 2305);
    EXPECT_EQ(list, QStringLiteral("2/0/5"));
    EXPECT_EQ(ExtraeGrupoLista(list), 4101);
    EXPECT_EQ(list, QString());
    EXPECT_EQ(ExtraeGrupoLista(list), 0);
    EXPECT_EQ(list, QString());

    list = QStringLiteral("1/1/1,,3");
    EXPECT_EQ(ExtraeGrupoLista(list), 2305);
    EXPECT_EQ(ExtraeGrupoLista(list), 0) << "an empty entry";
    EXPECT_EQ(ExtraeGrupoLista(list), 3);
    EXPECT_TRUE(list.isEmpty());
}

struct PhysicalCase {
    const char* text;
    int value; // 0: refused
};

// Area and line take 0..15 and the device 0..255, giving area·4096 + line·256 + device: 1.2.3 is
// 4096 + 512 + 3 = 4611. A plain number stands for itself up to 65535. A value of 0 here marks a
// refused text, so 0.0.0 and 0 must be refused, while 0.0.1 is accepted as 1.
const PhysicalCase kPhysical[] = {
    {"15.15.255", 65535}, {"1.2.3", 4611}, {" 1 . 2 . 3 ", 4611}, {"4660", 4660}, {"65535", 65535},
    {"0.0.1", 1},         {"0.0.0", 0},    {"16.0.0", 0},         {"1.16.0", 0},  {"1.1.256", 0},
    {"1.2", 0},           {"0", 0},        {"65536", 0},          {"", 0},        {"a.1.1", 0},
    {"1..2", 0},          {".5", 0},       {"1.2.x", 0},          {"-1.0.0", 0},  {"1.2.123456789012345678901234567890", 0},
};

TEST(KnxPhysicalAddress, AcceptsAreaLineDeviceOrANumber)
{
    for (const PhysicalCase& c : kPhysical) {
        SCOPED_TRACE(c.text);
        const KnxAddress a = ValidaDirFisicaEIB(QString::fromLatin1(c.text));
        if (c.value == 0) {
            // Every refusal, whatever its cause, gives the single key EIB31.
            EXPECT_EQ(a.refusal, KnxMessages{key("EIB31")});
        } else {
            EXPECT_TRUE(a.accepted());
            EXPECT_EQ(a.value, c.value);
            EXPECT_EQ(DirFisicaEIBAValor(QString::fromLatin1(c.text)), c.value);
        }
    }
}

TEST(KnxStoredWord, KeepsTheBitsOfTheValue)
{
    // Values from 32768 up come back as their two's-complement 16-bit reading: 32768 gives -32768
    // and 65535 gives -1. Values below 32768 are unchanged.
    const std::pair<int, int> cases[] = {{0, 0}, {32767, 32767}, {32768, -32768}, {65535, -1}, {2305, 2305}};
    for (const auto& [value, word] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ValorConSigno16(value), word);
    }
}

} // namespace
