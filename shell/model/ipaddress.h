#pragma once

#include <QString>

// IPv4 address texts as the link settings take them.
namespace orv::shell {

// The canonical dotted form ("192.168.001.010" -> "192.168.1.10"); empty when the text does
// not start with four fields 0..255. Each field is the number it begins with.
QString NormalizaIP(const QString& text);

// True exactly when the text is already in canonical dotted form.
bool EsIPValida(const QString& text);

} // namespace orv::shell
