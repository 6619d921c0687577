#pragma once

#include <QString>

// Dotted IPv4 texts as the configuration forms check and load them.
namespace orv::gw {

// The canonical decimal form of the first four "."-separated fields, each 0..255 (a field's
// value is the number it begins with, after blanks); empty when that fails.
QString NormalizaIP(const QString& text);

// True when the text is already in its canonical form.
bool EsIPValida(const QString& text);

} // namespace orv::gw
