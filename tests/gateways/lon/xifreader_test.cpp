/*
 * Tests the XIF reader. readXif turns a file's lines into entries: a header entry naming the file,
 * a version entry when the version line reads, and then, for each variable, one entry per
 * importable SNVT field or a single warning entry. VersionXif parses the version line, and
 * SeparaCampos splits a line into numbered fields that persist between calls. CargaXif reads a
 * file from disk, appends to a list shared across calls and reports through an XifLoad value and a
 * version out-parameter how the load went. The table built here gives each look-up case its own
 * SNVT number.
 */
#include "core/datafile.h"
#include "gateways/lon/lonsnvttable.h"
#include "gateways/lon/lonxifreader.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::lon;

namespace {

// A small SNVT table: the first row stands for the file's column titles.
SnvtTable tbl()
{
    // Thirteen fields in table column order; only the index, name, Filter (field 9) and Imp (field
    // 12) vary.
    const auto gridRow = [](const char* itemIndex, const char* itemName, const char* filtro, const char* importable) {
        return QStringList{"1", itemIndex, "0", itemName, "1", "0", "1", "0", "0", filtro, "0", "1", importable};
    };
    // 100 has two importable fields, 101 one filtered field, 102 none importable, 39 a first row
    // that is not importable, and 92 and 93 one row each.
    const core::DataRows dataRows{
        QStringList(13),
        gridRow("100", "T.f1", "0", "1"),
        gridRow("100", "T.f2", "0", "1"),
        gridRow("101", "U.raw", "3", "1"),
        gridRow("102", "V.a", "0", "0"),
        gridRow("39", "S.x", "0", "0"),
        gridRow("39", "S.y", "0", "1"),
        gridRow("92", "N92", "0", "1"),
        gridRow("93", "N93", "0", "1"),
    };
    SnvtTable t;
    t.load(dataRows);
    return t;
}

// A variable's three lines: the record, the flags (field 4 the direction, 13 the configuration
// mark) and the type line.
QStringList variable(const char* name, const char* index, const char* size, const char* dir, const char* type,
                     const char* config = "0")
{
    // Record fields: the name, the index at field 2 and the array size at field 5. The type line
    // starts with the SNVT number and contains a star.
    return {QStringLiteral("VAR %1 %2 0 0 %3 1")
                .arg(QString::fromLatin1(name), QString::fromLatin1(index), QString::fromLatin1(size)),
            QStringLiteral("0 0 0 %1 0 0 0 0 0 0 0 0 %2").arg(QString::fromLatin1(dir), QString::fromLatin1(config)),
            QStringLiteral("%1 * 0 0").arg(QString::fromLatin1(type))};
}

XifEntry e(const char* snvt, const char* itemName, const char* idx, const char* rw, const char* desc)
{
    return {QString::fromLatin1(snvt), QString::fromLatin1(itemName), QString::fromLatin1(idx), QString::fromLatin1(rw),
            QString::fromLatin1(desc)};
}

// Every header holds the file name between << and >> followed by a quote; unused fields hold a
// single blank.
const XifEntry kHeader = e(" ", "<<dev.xif>>\"", " ", " ", " ");
const XifEntry kVersion4 = e(" ", "XIF Version 4.0", " ", " ", " ");

TEST(XifReader, VariablesBecomeEntries)
{
    const SnvtTable t = tbl();
    // 4.401 is listed as "XIF Version 4.0".
    const QString version = QStringLiteral("File: dev.xif generated XIF Version 4.401");
    struct Case {
        const char* name;
        QStringList lines; // after the version line
        bool nodeObjectVars;
        std::vector<XifEntry> entries; // after the header and the version
    };
    const Case cases[] = {
        {"a structure lists its importable fields",
         variable("nvoX", "5", "0", "1", "100"),
         false,
         {e("100", "T.f1", "5", "R", "nvoX.f1"), e("100", "T.f2", "5", "R", "nvoX.f2")}},
        {"an array lists each element with the next index",
         variable("nviA", "5", "3", "0", "100"),
         false,
         {e("100", "T.f1", "5", "W", "nviA.f1_1"), e("100", "T.f2", "5", "W", "nviA.f2_1"),
          e("100", "T.f1", "6", "W", "nviA.f1_2"), e("100", "T.f2", "6", "W", "nviA.f2_2"),
          e("100", "T.f1", "7", "W", "nviA.f1_3"), e("100", "T.f2", "7", "W", "nviA.f2_3")}},
        {"a filtered row keeps the plain name",
         variable("nvoU", "2", "2", "1", "101"),
         false,
         {e("101", "U.raw", "2", "R", "nvoU_1"), e("101", "U.raw", "3", "R", "nvoU_2")}},
        {"a type without importable rows lists nothing", variable("nvoV", "1", "0", "1", "102"), false, {}},
        {"the walk starts at the first importable row",
         variable("nvoS", "1", "0", "1", "39"),
         false,
         {e("39", "S.y", "1", "R", "nvoS.y")}},
        {"a user-defined type",
         variable("nvoP", "1", "0", "1", "0"),
         false,
         {e("!!!", "!! UNVT defined found see inside the XIF file to configure !!!", " ", " ", "nvoP")}},
        {"a configuration type",
         variable("nciC", "1", "0", "1", "0", "1"),
         false,
         {e("!!!", "!! UCPT defined found see inside the XIF file to configure !!!", " ", " ", "nciC")}},
        {"an SNVT the table lacks",
         variable("nvoZ", "1", "0", "1", "77"),
         false,
         {e("!! 77 !!", "!! SNVT not defined in file Lon.snvt !!!", " ", " ", "nvoZ")}},
        {"node object variables stay out with the box off",
         variable("nviReq", "0", "0", "0", "92") + variable("nvoSt", "1", "0", "1", "93"),
         false,
         {}},
        {"and are listed with it on",
         variable("nviReq", "0", "0", "0", "92") + variable("nvoSt", "1", "0", "1", "93"),
         true,
         {e("92", "N92", "0", "W", "nviReq"), e("93", "N93", "1", "R", "nvoSt")}},
        {"lower-case var starts no variable",
         QStringList{"var nvoL 1 0 0 0 1"} + variable("x", "2", "0", "1", "101").mid(1),
         false,
         {}},
        {"comments, empty lines and lines without a star are passed over",
         QStringList{"* comment", "", "# other", "VAR nvoC 4 0 0 0 1", "# between", "0 0 0 1 0 0 0 0 0 0 0 0 0", "no star here",
                     "   ", "101 * 1"},
         false,
         {e("101", "U.raw", "4", "R", "nvoC")}},
        {"a short record keeps the fields of the one before",
         variable("nvoA", "5", "0", "1", "101") + QStringList{"VAR nvoB", "0 0 0 0", "101 * 0"},
         false,
         {e("101", "U.raw", "5", "R", "nvoA"), e("101", "U.raw", "5", "W", "nvoB")}},
        {"a record whose index does not fit is passed over",
         QStringList{"VAR big 70000 0 0 0 1", "0 0 0 1 0 0 0 0 0 0 0 0 0", "101 * 0"},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with the same header and version entries.
        std::vector<XifEntry> expected{kHeader, kVersion4};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(readXif(QStringLiteral("dev.xif"), QStringList{version} + c.lines, t, c.nodeObjectVars), expected);
    }
}

TEST(XifReader, VersionLine)
{
    const SnvtTable t = tbl();
    struct Case {
        const char* line;
        double version;
        std::vector<XifEntry> entries;
    };
    const Case cases[] = {
        {"XIF Version 3.5", 3.5, {kHeader, kVersion4, e("101", "U.raw", "1", "R", "v")}},
        {"x XIF Version 1 2 . 6", 12.6, {kHeader, e(" ", "XIF Version 13.0", " ", " ", " "), e("101", "U.raw", "1", "R", "v")}},
        {"XIF Version 0.4", 0.4, {kHeader}},
        {"xif version 4.1", 0, {kHeader}},
        {"no version at all", 0, {kHeader}},
        {"XIF Version 99999999999999999999", 1e20, {kHeader, e(" ", "XIF Version unreadable", " ", " ", " ")}},
        {"XIF Version 32768", 32768, {kHeader, e(" ", "XIF Version unreadable", " ", " ", " ")}},
        {"XIF Version 32767", 32767, {kHeader, e(" ", "XIF Version 32767.0", " ", " ", " "), e("101", "U.raw", "1", "R", "v")}},
        {"XIF Version -4", -4, {kHeader, e(" ", "XIF Version -4.0", " ", " ", " "), e("101", "U.raw", "1", "R", "v")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_DOUBLE_EQ(VersionXif(QString::fromLatin1(c.line)), c.version);
        EXPECT_EQ(readXif(QStringLiteral("dev.xif"),
                          QStringList{QString::fromLatin1(c.line)} + variable("v", "1", "0", "1", "101"), t, false),
                  c.entries);
    }
    // With no lines at all, only the header is listed.
    EXPECT_EQ(readXif(QStringLiteral("dev.xif"), {}, t, false), std::vector<XifEntry>{kHeader});
}

TEST(XifReader, SeparaCamposKeepsStaleFields)
{
    CamposXif fields;
    QString textLine = QStringLiteral("a b  d");
    // Fields start at 1; the double blank gives an empty field 3, and a line that splits is
    // emptied.
    SeparaCampos(textLine, fields);
    EXPECT_TRUE(textLine.isEmpty());
    EXPECT_EQ(QStringList(fields.begin() + 1, fields.begin() + 5), QStringList({"a", "b", "", "d"}));
    textLine = QStringLiteral("x y");
    // A shorter line overwrites only its own fields, so field 4 still holds "d".
    SeparaCampos(textLine, fields);
    EXPECT_EQ(QStringList(fields.begin() + 1, fields.begin() + 5), QStringList({"x", "y", "", "d"}));
    textLine = QStringLiteral("alone");
    // A line without a blank is neither split nor emptied, and the fields stay as they were.
    SeparaCampos(textLine, fields);
    EXPECT_EQ(textLine, QStringLiteral("alone"));
    EXPECT_EQ(fields[1], QStringLiteral("x"));
    textLine = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22");
    SeparaCampos(textLine, fields);
    // Field 20 holds the twentieth word of a long line.
    EXPECT_EQ(fields[20], QStringLiteral("20"));
}

TEST(XifReader, FilesAppendToOneList)
{
    test::TestEnv env(false);
    const SnvtTable t = tbl();
    const QString carpeta = env.dir() + QLatin1Char('/');
    // The short flags line "0 0 0 1" is still enough to read the direction at field 4.
    test::writeAll(carpeta + QStringLiteral("a.xif"), "XIF Version 4\r\nVAR nvoA 1 0 0 0 1\r\n0 0 0 1\r\n101 * 0\r\n");
    // Any line end.
    test::writeAll(carpeta + QStringLiteral("b.xif"), "XIF Version 4\rVAR nvoB 2 0 0 0 1\n0 0 0 0\r101 * 0\r");
    test::writeAll(carpeta + QStringLiteral("c.xif"), "not an interface\r\n");
    test::writeAll(carpeta + QStringLiteral("z.xif"), "XIF Version 0.4\r\nVAR nvoZ 3 0 0 0 1\r\n0 0 0 1\r\n101 * 0\r\n");
    std::vector<XifEntry> itemList;
    const struct {
        const char* file;
        XifLoad load;
        double version;
    } files[] = {
        {"a.xif", XifLoad::Listed, 4}, {"missing.xif", XifLoad::Unreadable, -1},
        {"c.xif", XifLoad::NotXif, 0}, {"z.xif", XifLoad::VersionZero, 0.4},
        {"b.xif", XifLoad::Listed, 4},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        double version = -1;
        EXPECT_EQ(CargaXif(carpeta, QString::fromLatin1(f.file), t, false, itemList, &version), f.load);
        EXPECT_DOUBLE_EQ(version, f.version);
    }
    // Unreadable and not-XIF loads still append their header; only a missing file adds nothing,
    // and each file's entries follow the previous file's.
    EXPECT_EQ(itemList,
              std::vector<XifEntry>({e(" ", "<<a.xif>>\"", " ", " ", " "), kVersion4, e("101", "U.raw", "1", "R", "nvoA"),
                                     e(" ", "<<c.xif>>\"", " ", " ", " "), e(" ", "<<z.xif>>\"", " ", " ", " "),
                                     e(" ", "<<b.xif>>\"", " ", " ", " "), kVersion4, e("101", "U.raw", "2", "W", "nvoB")}));
}

} // namespace
