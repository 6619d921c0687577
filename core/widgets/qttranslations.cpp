#include "core/widgets/qttranslations.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv::core {

namespace {

struct NombreIdioma {
    const char* nombre; // lower case, as the language file's header may spell it
    const char* codigo;
};

// English is Qt's own language: it needs no translation.
constexpr NombreIdioma kIdiomas[] = {
    {"español", "es"},
    {"espanol", "es"},
    {"castellano", "es"},
    {"spanish", "es"},
};

} // namespace

QString QtTranslations::codigoIdioma(const QString& nombre)
{
    const QString buscado = nombre.trimmed().toLower();
    for (const NombreIdioma& idioma : kIdiomas) {
        if (buscado == QString::fromUtf8(idioma.nombre))
            return QString::fromLatin1(idioma.codigo);
    }
    return {};
}

QtTranslations::QtTranslations(const Language& language, const QString& folder)
{
    if (language.IdiomaActual < 0 || language.IdiomaActual >= language.Idiomas.size())
        return;
    const QString codigo = codigoIdioma(language.Idiomas.at(language.IdiomaActual));
    if (codigo.isEmpty())
        return;
    const QString carpeta = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>();
    // Without the translations installed Qt's texts stay in English: nothing to report.
    if (!translator->load(QStringLiteral("qtbase_") + codigo, carpeta))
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
