// Loads language files made of arbitrary bytes, for the first and the second language column:
// a load either fails with the fatal message or gives a table whose every key translates.
#include "core/ansi.h"
#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/language.h"
#include "core/text.h"
#include "fuzzsupport.h"

using namespace orv::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = orv::fuzz::scratchPath(QStringLiteral("Orvanta.LNG"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(path, bytes);
    const QStringList lines = splitLines(fromAnsi(bytes));

    AppInfo app;
    for (const int column : {0, 1}) {
        ScriptedDialogs dialogs;
        Language language(app, dialogs);
        language.IdiomaActual = column;
        if (language.loadFile(path, path) == Language::LoadResult::Fatal) {
            FUZZ_CHECK(dialogs.shown.size() == 1 && dialogs.shown[0].kind == ScriptedDialogs::Shown::System);
            continue;
        }
        FUZZ_CHECK(!language.Idiomas.isEmpty());
        FUZZ_CHECK(language.IdiomaActual >= 0 && language.IdiomaActual < language.Idiomas.size());
        const std::size_t duplicates = dialogs.shown.size();
        for (qsizetype i = 1; i < lines.size() && i <= 64; ++i) {
            const QString key = lines[i].section(QLatin1Char('\t'), 0, 0);
            if (lines[i].startsWith(QLatin1Char('*')) || trimBlanks(lines[i]).isEmpty())
                continue;
            FUZZ_CHECK(!language.Traduce(key).isEmpty());
        }
        FUZZ_CHECK(dialogs.shown.size() == duplicates); // every key of the file was found
    }
    return 0;
}
