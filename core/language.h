#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Loads the language file and turns language keys into the texts of the chosen language.
namespace orv::core {

class Dialogs;
class Settings;
struct AppInfo;

// A language key held in a constant table (column titles, help, list items): shown
// translated, where a bare text of the table is shown as it stands. The language file's check
// finds the marker with its literal as it finds a literal Traduce call.
struct LangKey {
    const char* key;
    constexpr explicit LangKey(const char* k) : key(k) { }
};

class Language {
public:
    enum class LoadResult { Loaded, Fatal };

    Language(const AppInfo& app, Dialogs& dialogs) : m_app(app), m_dialogs(dialogs) { }

    // Reads the language index from the program settings and loads the language file of the
    // program folder (falling back to RESOURCES.LNG). On Fatal the caller ends the program.
    LoadResult CargaIdioma(const Settings& settings);

    // Loads a given file for the given language column; used by CargaIdioma and by tests.
    LoadResult loadFile(const QString& path, const QString& reportedPath);

    // The text of a key in the current language; "???" for a missing key, reported once per key.
    QString Traduce(const QString& key) const;
    static QString TextoSinTraducir(const QString& text) { return text; }

    bool contains(const QString& key) const { return m_texts.contains(key.toUpper()); }
    void insert(const QString& key, const QString& text) { m_texts.insert(key.toUpper(), text); }

    int IdiomaActual = 0;
    QStringList Idiomas;

private:
    const AppInfo& m_app;
    Dialogs& m_dialogs;
    QHash<QString, QString> m_texts; // keyed by the upper-case key
    mutable QSet<QString> m_reported;
};

} // namespace orv::core
