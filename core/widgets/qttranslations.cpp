#include "core/widgets/qttranslations.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv::core {

namespace {

struct NombreIdioma {
    const char* itemName; // lower case, as the language file's header may spell it
    const char* codeValue;
};

// English is Qt's own language: it needs no translation.
constexpr NombreIdioma kLanguages[] = {
    {"español", "es"},
    {"espanol", "es"},
    {"castellano", "es"},
    {"spanish", "es"},
};

} // namespace

QString QtTranslations::languageCode(const QString& itemName)
{
    const QString buscado = itemName.trimmed().toLower();
    for (const NombreIdioma& lang : kLanguages) {
        if (buscado == QString::fromUtf8(lang.itemName))
            return QString::fromLatin1(lang.codeValue);
    }
    return {};
}

QtTranslations::QtTranslations(const Language& language, const QString& folder)
{
    if (language.IdiomaActual < 0 || language.IdiomaActual >= language.Idiomas.size())
        return;
    const QString codeValue = languageCode(language.Idiomas.at(language.IdiomaActual));
    if (codeValue.isEmpty())
        return;
    const QString carpeta = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // Without the translations installed Qt's texts stay in English: nothing to report.
    if (!translator->load(QStringLiteral("qtbase_") + codeValue, carpeta))
        return;
    if (QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

} // namespace orv::core
