#pragma once

#include <QString>
#include <memory>

class QTranslator;

// Puts Qt's own texts (the standard buttons and dialogs) in the program's language for as long
// as it lives.
namespace orv::core {

class Language;

class QtTranslations {
public:
    // Loads Qt's translations for the language chosen in `language` from `folder` (by default
    // the folder Qt was installed with) and installs them in the application.
    explicit QtTranslations(const Language& language, const QString& folder = QString());
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    bool installed() const { return m_translator != nullptr; }

    // The locale code of a language as the language file names it ("Español" gives "es");
    // empty for a language Qt's texts are not looked up for.
    static QString languageCode(const QString& itemName);

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace orv::core
