/*
 * Checks the shipped Orvanta.LNG against the program: its bytes, its line layout, its language
 * names, two help lines, and that it holds every key the sources ask for. keysIn finds those keys
 * with one regular expression, and a table-driven suite pins which source forms it accepts. The
 * last test runs keysIn over every .cpp and .h file in five source folders and looks each key up
 * in a loaded Language. The file is read raw for byte checks and through a TestEnv for load and
 * lookup checks.
 */
#include "core/ansi.h"
#include "core/language.h"
#include "testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// The language keys a piece of source passes as string literals: Traduce("K"),
// Traduce(QStringLiteral("K")), tr_("K") and tr_(context, "K"), with or without a
// QStringLiteral / QLatin1String / QString::fromLatin1 / u"" around the literal, and the keys
// that constant tables hold, marked LangKey("K").
QStringList keysIn(const QString& source)
{
    // \b keeps MiTraduce and NotLangKey out. An optional first argument, an identifier that may
    // hold ., :, > or - as in this->services, must end in a comma. An optional wrapper call may
    // follow, then an optional u prefix and a literal whose escapes are captured as written. A
    // closing parenthesis must follow the literal directly, so a key built with + or a declaration
    // matches nothing.
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:Traduce|tr_|LangKey)\s*\(\s*(?:[A-Za-z_][\w.:>\-]*\s*,\s*)?)re"
                       R"re((?:(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\s*\(\s*)?)re"
                       R"re(u?"((?:[^"\\]|\\.)*)"\s*\))re"));
    QStringList keys;
    for (auto it = call.globalMatch(source); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

struct ScanCase {
    const char* name;
    const char* source;
    QStringList keys;
};

const ScanCase kScans[] = {
    {"a plain literal", R"(x = s.Traduce("Salir");)", {"Salir"}},
    {"a QStringLiteral", R"(language.Traduce(QStringLiteral("X112")))", {"X112"}},
    {"a QLatin1String", R"(Traduce(QLatin1String("A46")))", {"A46"}},
    {"a context and a key", R"(tr_(m_s, "mnuArchivo"))", {"mnuArchivo"}},
    {"a key alone", R"(tr_("&Aceptar"))", {"&Aceptar"}},
    {"a member context", R"(tr_(this->services, "Si"))", {"Si"}},
    {"spread over lines", "Traduce(\n    QStringLiteral(\n\"Lejos\"))", {"Lejos"}},
    {"several on a line", R"(f(tr_(s, "Si"), tr_(s, "No")))", {"Si", "No"}},
    {"a key made at run time is not a literal", R"(Traduce(prefix + QStringLiteral("X")))", {}},
    {"a declaration is no call", R"(QString Traduce(const QString& key) const;)", {}},
    {"another function's literal", R"(MiTraduce("Z"); translate("Z"))", {}},
    {"a table's key marker", R"(constexpr ColumnDef k{core::LangKey("E/S"), 600, "AddMB"};)", {"E/S"}},
    {"keys of a list table",
     R"({{LangKey("0-No")}, {"0-Ana"}, {LangKey(
        "1-Si")}})",
     {"0-No", "1-Si"}},
    {"another marker's literal", R"(NotLangKey("Z"))", {}},
};

class LanguageKeyScan : public ::testing::TestWithParam<ScanCase> { };

TEST_P(LanguageKeyScan, FindsTheLiteralKeys)
{
    EXPECT_EQ(keysIn(QString::fromUtf8(GetParam().source)), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageKeyScan, ::testing::ValuesIn(kScans),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

QString shippedFile()
{
    return QDir(orv::test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG"));
}

TEST(ShippedLanguageFile, IsWindows1252WithCrLfAndAllTextsInEveryLanguage)
{
    const QByteArray bytes = orv::test::readAll(shippedFile());
    // Every LF must belong to a CR LF, and so must every CR, and the file must end in one.
    // Decoding, encoding and decoding again must give the same text.
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "every line ends in CR LF";
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n")) << "no lone CR";
    EXPECT_EQ(fromAnsi(toAnsi(fromAnsi(bytes))), fromAnsi(bytes));

    const QStringList lines = splitLines(fromAnsi(bytes));
    ASSERT_FALSE(lines.isEmpty());
    const QStringList header = lines.first().split(u'\t');
    // The key column comes first, so the index of Software less one is the language count: KEY,
    // two names and Software give 3 - 1 = 2. A header without Software gives -2 and fails the
    // check below.
    const qsizetype languages = header.indexOf(QStringLiteral("Software")) - 1; // after the key column
    ASSERT_GE(languages, 2);
    QHash<QString, int> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Same skips as the loader: comment lines and blank ones.
        if (line.startsWith(u'*') || line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        const QString key = fields.first();
        EXPECT_FALSE(key.isEmpty()) << "line " << i + 1;
        // Keys are compared in upper case, as the loader reports duplicates whatever their case;
        // seen maps each key to its 1-based line for the message.
        EXPECT_TRUE(seen.constFind(key.toUpper()) == seen.constEnd())
            << "key " << key.toStdString() << " on line " << i + 1 << " repeats line " << seen.value(key.toUpper());
        seen.insert(key.toUpper(), i + 1);
        // The key, one text per language and the empty field after the final TAB make languages +
        // 2 fields, so with 2 languages a line needs 4.
        ASSERT_GE(fields.size(), languages + 2)
            << "line " << i + 1 << " (" << key.toStdString() << ") needs a text and a TAB per language";
        for (qsizetype c = 1; c <= languages; ++c)
            EXPECT_FALSE(fields[c].isEmpty()) << key.toStdString() << " has no text in language " << c - 1;
    }
}

TEST(ShippedLanguageFile, LoadsWithoutAnyMessage)
{
    orv::test::TestEnv env;
    // The default environment's Language must hold exactly these two names and must have shown no
    // dialog while loading.
    EXPECT_EQ(env.services().language.Idiomas, QStringList({QStringLiteral("Español"), QStringLiteral("English")}));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

// A help line that several forms show names none of their panels, in any language: the
// device-state lists of the Cerberus and Ziton forms share one. A help line after which each
// form adds its own range holds none itself ("..").
TEST(ShippedLanguageFile, SharedHelpLinesFitEveryFormThatShowsThem)
{
    struct Case {
        const char* key;
        // Texts that must not appear in either of the key's two texts, compared without regard to
        // case.
        QStringList panels; // nor any of these texts
    };
    const Case cases[] = {
        {"A61", {QStringLiteral("Cerberus"), QStringLiteral("Ziton")}},
        {"A144",
         {QStringLiteral(".."), QStringLiteral("MHI"), QStringLiteral("Panasonic"), QStringLiteral("Atersa"),
          QStringLiteral("panel"), QStringLiteral("poll"), QStringLiteral("central"), QStringLiteral("sondeo")}},
    };
    const QStringList lines = splitLines(fromAnsi(orv::test::readAll(shippedFile())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The TAB in the prefix keeps A61 from matching a longer key that starts with it.
        const QString prefix = QLatin1String(c.key) + u'\t';
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); });
        ASSERT_NE(line, lines.end());
        // Fields 1 and 2 are the texts of the first two languages.
        const QStringList texts = line->split(u'\t').mid(1, 2);
        ASSERT_EQ(texts.size(), 2);
        for (const QString& text : texts) {
            for (const QString& panel : c.panels)
                EXPECT_FALSE(text.contains(panel, Qt::CaseInsensitive)) << text.toStdString();
        }
    }
}

// Whatever the program's code asks the language for, the shipped file holds.
TEST(ShippedLanguageFile, HoldsEveryKeyTheCodeLooksUp)
{
    orv::test::TestEnv env;
    const Language& language = env.services().language;
    QStringList missing;
    int found = 0;
    // The five folders are searched with their subfolders. Every key hit counts toward found,
    // repeats included.
    for (const char* layer : {"core", "shell", "gateways", "viewer", "app"}) {
        const QString root = QStringLiteral(ORVANTA_SOURCE_DIR "/") + QLatin1String(layer);
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString source = QString::fromUtf8(orv::test::readAll(path));
            for (const QString& key : keysIn(source)) {
                ++found;
                if (!language.contains(key))
                    missing << QDir(QStringLiteral(ORVANTA_SOURCE_DIR)).relativeFilePath(path) + QStringLiteral(": ") + key;
            }
        }
    }
    // This floor catches a regular expression that stops matching, which would otherwise leave
    // missing empty and pass.
    EXPECT_GT(found, 30) << "the scan no longer finds the main window's keys";
    EXPECT_TRUE(missing.isEmpty()) << "keys missing from resources/Orvanta.LNG:\n" << missing.join(u'\n').toStdString();
}

} // namespace
