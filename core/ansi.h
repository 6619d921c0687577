#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 text: one byte per character, as the gateway and the stored files use it.
namespace orv::core {

QString fromAnsi(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray toAnsi(QStringView text);

// Splits a file's text into lines at CR LF, LF or a lone CR; no empty line is added
// for the final line end.
QStringList splitLines(const QString& text);

struct TextFile {
    bool ok = false;
    QString error; // the system's description when !ok
    QStringList lines;
};

// Reads a whole Windows-1252 text file into lines.
TextFile readAnsiLines(const QString& path);

// Writes bytes in one step: the old file stays until the new one is complete. Returns the
// system's error text, empty on success.
QString writeInOneStep(const QString& path, const QByteArray& bytes);

// Writes lines, each ended by CR LF, in one step: the old file stays until the new one is
// complete. Returns the system's error text, empty on success.
QString writeAnsiLines(const QString& path, const QStringList& lines);

} // namespace orv::core
