/*
 * Tests how Language reads its tab-separated language file through CargaIdioma and answers
 * Traduce, and which dialogs each outcome leaves in env.dialogs. A fixture writes the file and the
 * stored language index into a fresh program folder, then calls load. Table-driven suites cover
 * the header line, which names the languages, and the data lines, whose fields are read per
 * language. Single tests cover comments, duplicate keys, the RESOURCES.LNG fallback, a missing
 * file, an out-of-range stored index and missing keys, each checking dialog text, kind, icon and
 * count.
 */
#include "core/ansi.h"
#include "core/language.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::TestEnv;

namespace {

// A program folder without a language file; each test writes the file it needs.
class LanguageLoad : public ::testing::Test {
protected:
    // gtest builds a new fixture, and so a new env, for each test and each table row, so every
    // dialog count below starts from that test or row alone.
    TestEnv env{false};
    Language& language() { return env.services().language; }
    QString own() const { return env.path(QStringLiteral("Orvanta.LNG")); }

    // writeAnsiLines gives an empty text on success and an error text otherwise, so an empty
    // result is what this assertion requires.
    void writeLng(const QString& name, const QStringList& lines) { ASSERT_TRUE(writeAnsiLines(env.path(name), lines).isEmpty()); }
    // Stores the index that CargaIdioma reads back as the chosen language, so it must run before
    // load.
    void setLanguage(int index)
    {
        env.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"),
                                              QString::number(index));
    }
    Language::LoadResult load() { return language().CargaIdioma(env.services().settings); }
};

// One header line and the language names it must yield.
struct HeaderCase {
    const char* name;
    const char* header;
    QStringList languages; // empty: the load is fatal
};

// A language name is a field between the key column and either a field spelled exactly Software or
// the last TAB. "KEY\tEspanol\tEnglish" yields only Espanol, because English has no TAB after it.
// When no name is left, the load is fatal.
const HeaderCase kHeaders[] = {
    {"languages end before Software", "KEY\tEspanol\tEnglish\tSoftware\tNotes\t", {"Espanol", "English"}},
    {"a last name without a TAB after it is no language", "KEY\tEspanol\tEnglish", {"Espanol"}},
    {"names lose their surrounding blanks", "KEY\t  Espanol \tEnglish\t", {"Espanol", "English"}},
    {"Software matches only as written", "KEY\tEspanol\tsoftware\t", {"Espanol", "software"}},
    {"one name without a TAB is fatal", "KEY\tEspanol", {}},
    {"Software first is fatal", "KEY\tSoftware\tEspanol\t", {}},
    {"a blank header is fatal", "   ", {}},
    {"an empty header is fatal", "", {}},
};

class LanguageHeader : public LanguageLoad, public ::testing::WithParamInterface<HeaderCase> { };

TEST_P(LanguageHeader, NamesTheLanguagesOrEndsTheProgram)
{
    const HeaderCase& c = GetParam();
    // Every row adds the same data line, so only the header varies.
    writeLng(QStringLiteral("Orvanta.LNG"), {QString::fromLatin1(c.header), QStringLiteral("K\tA\tB\t")});
    const Language::LoadResult result = load();
    // A fatal load shows exactly one critical system dialog naming the program's own file with
    // native separators, and returns Fatal.
    if (c.languages.isEmpty()) {
        EXPECT_EQ(result, Language::LoadResult::Fatal);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Error or File not found. ") + QDir::toNativeSeparators(own()));
        EXPECT_EQ(env.dialogs.shown[0].kind, ScriptedDialogs::Shown::System);
        EXPECT_EQ(env.dialogs.shown[0].icon, static_cast<int>(SysIcon::Critical));
        return;
    }
    EXPECT_EQ(result, Language::LoadResult::Loaded);
    EXPECT_EQ(language().Idiomas, c.languages);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageHeader, ::testing::ValuesIn(kHeaders),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

// One data line, the chosen language index and what Traduce must give for the key.
struct ColumnCase {
    const char* name;
    int language;
    const char* line;
    const char* key;
    const char* text;
};

const ColumnCase kColumns[] = {
    {"second language column", 1, "Salir\tSalir\tExit\t", "Salir", "Exit"},
    {"first language column", 0, "Salir\tSalir\tExit\t", "Salir", "Salir"},
    {"empty text after the final TAB reads ???", 1, "Salir\tSalir\t", "Salir", "???"},
    {"two fields read for language 1 wrap to the key", 1, "KEY\tTexto", "KEY", "KEY"},
    {"three fields read for language 2 wrap to the key", 2, "KEY\tUno\tDos", "KEY", "KEY"},
    {"a line without TAB is its own text", 0, "Solo", "Solo", "Solo"},
    {"blanks inside the text are kept", 0, "K\t  a b  \tx\t", "K", "  a b  "},
    {"blanks around the key are kept", 0, " K \tA\tB\t", " K ", "A"},
    {"a comment mark after a blank makes a key", 0, " *K\tA\tB\t", " *K", "A"},
};

class LanguageColumns : public LanguageLoad, public ::testing::WithParamInterface<ColumnCase> { };

TEST_P(LanguageColumns, WalksTheFieldsWrappingAtTheEnd)
{
    const ColumnCase& c = GetParam();
    // The header names three languages, so indexes 0 to 2 are all in range and none of these rows
    // falls back to language 0.
    writeLng(QStringLiteral("Orvanta.LNG"), {QStringLiteral("KEY\tEs\tEn\tFr\t"), QString::fromLatin1(c.line)});
    setLanguage(c.language);
    ASSERT_EQ(load(), Language::LoadResult::Loaded);
    EXPECT_EQ(language().Traduce(QString::fromLatin1(c.key)), QString::fromLatin1(c.text));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageColumns, ::testing::ValuesIn(kColumns),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(LanguageLoad, SkipsCommentsAndBlankLinesOnly)
{
    // A line starting with * and lines holding only blanks or nothing are skipped without a
    // message, and the key after them still loads.
    writeLng(QStringLiteral("Orvanta.LNG"), {QStringLiteral("KEY\tEs\tEn\t"), QStringLiteral("*Hidden\tA\tB\t"),
                                             QStringLiteral("   "), QString(), QStringLiteral("Shown\tC\tD\t")});
    ASSERT_EQ(load(), Language::LoadResult::Loaded);
    // contains shows the comment line was never stored as a key.
    EXPECT_FALSE(language().contains(QStringLiteral("*Hidden")));
    EXPECT_EQ(language().Traduce(QStringLiteral("Shown")), QStringLiteral("C"));
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(LanguageLoad, DuplicateKeyIsReportedAndTheFirstTextStays)
{
    // Keys compare without regard to case: ACEPTAR repeats Aceptar, so it is reported and dropped
    // while loading carries on to Luego.
    writeLng(QStringLiteral("Orvanta.LNG"), {QStringLiteral("KEY\tEs\tEn\t"), QStringLiteral("Aceptar\tUno\tOne\t"),
                                             QStringLiteral("ACEPTAR\tDos\tTwo\t"), QStringLiteral("Luego\tL\tL\t")});
    ASSERT_EQ(load(), Language::LoadResult::Loaded);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    EXPECT_EQ(box.kind, ScriptedDialogs::Shown::Program);
    // The message is the file's native path, then a CR, then the repeated key as written on its
    // own line.
    EXPECT_EQ(box.text,
              QStringLiteral("Duplicated register in ") + QDir::toNativeSeparators(own()) + QStringLiteral("\rACEPTAR"));
    EXPECT_EQ(box.caption, QStringLiteral("Orvanta"));
    EXPECT_EQ(box.icon, 3);
    EXPECT_EQ(box.buttons, 1);
    // A lookup in another case finds the first text, Uno.
    EXPECT_EQ(language().Traduce(QStringLiteral("aceptar")), QStringLiteral("Uno"));
    EXPECT_EQ(language().Traduce(QStringLiteral("Luego")), QStringLiteral("L"));
}

TEST_F(LanguageLoad, MissingFileFallsBackToResources)
{
    // With the program's own file absent, load reads RESOURCES.LNG after one critical system
    // message, and the result is still Loaded.
    writeLng(QStringLiteral("RESOURCES.LNG"),
             {QStringLiteral("KEY\tEs\tEn\t"), QStringLiteral("K\tA\tB\t"), QStringLiteral("k\tC\tD\t")});
    ASSERT_EQ(load(), Language::LoadResult::Loaded);
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_EQ(env.dialogs.shown[0].kind, ScriptedDialogs::Shown::System);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("File not found. ") + QDir::toNativeSeparators(own()));
    EXPECT_EQ(env.dialogs.shown[0].icon, static_cast<int>(SysIcon::Critical));
    // A duplicate of the fallback file is reported under the program's own file name.
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(QStringLiteral("Duplicated register in ") + QDir::toNativeSeparators(own())
                                                     + QLatin1Char('\r')));
    // K and k collide, so K keeps its first text, A.
    EXPECT_EQ(language().Traduce(QStringLiteral("K")), QStringLiteral("A"));
}

TEST_F(LanguageLoad, NoFileAtAllIsFatalAndReturnedToTheCaller)
{
    // With neither file present, the two messages come in order, the missing file and then the
    // fatal one, and Fatal is returned for the caller to act on.
    EXPECT_EQ(load(), Language::LoadResult::Fatal);
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("File not found. ") + QDir::toNativeSeparators(own()),
                                                QStringLiteral("Error or File not found. ") + QDir::toNativeSeparators(own())}));
}

TEST_F(LanguageLoad, StoredIndexOutsideTheLanguagesReadsTheFirst)
{
    writeLng(QStringLiteral("Orvanta.LNG"), {QStringLiteral("KEY\tEs\tEn\t"), QStringLiteral("K\tA\tB\t")});
    // load runs again for each index in the same env. Each out-of-range index, whether negative or
    // past the two languages, sets IdiomaActual to 0 and reads language 0's text.
    for (int index : {-1, 2, 40000}) {
        setLanguage(index);
        ASSERT_EQ(load(), Language::LoadResult::Loaded) << index;
        EXPECT_EQ(language().IdiomaActual, 0) << index;
        EXPECT_EQ(language().Traduce(QStringLiteral("K")), QStringLiteral("A")) << index;
    }
}

TEST_F(LanguageLoad, MissingKeyIsReportedOncePerKeyAndReadsUnknownEveryTime)
{
    writeLng(QStringLiteral("Orvanta.LNG"), {QStringLiteral("KEY\tEs\tEn\t"), QStringLiteral("K\tA\tB\t")});
    ASSERT_EQ(load(), Language::LoadResult::Loaded);
    EXPECT_EQ(language().Traduce(QStringLiteral("Nope")), QStringLiteral("???"));
    EXPECT_EQ(language().Traduce(QStringLiteral("NOPE")), QStringLiteral("???"));
    EXPECT_EQ(language().Traduce(QStringLiteral("Other")), QStringLiteral("???"));
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("No text found for Key: Nope"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_TRUE(env.dialogs.shown[0].caption.isEmpty());
    EXPECT_EQ(env.dialogs.shown[1].text, QStringLiteral("No text found for Key: Other"));
}

} // namespace
