/*
 * Parses dotted IPv4 text field by field into its canonical decimal form. EsIPValida accepts only
 * text that NormalizaIP returns unchanged.
 */
#include "gateways/common/ipv4.h"

#include "core/text.h"

#include <QStringList>

namespace orv::gw {

QString NormalizaIP(const QString& text)
{
    const QString padded = text + QLatin1Char('.');
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < 4) {
        const qsizetype dot = padded.indexOf(QLatin1Char('.'), start);
        if (dot < 0)
            return {};
        const QStringView field = QStringView(padded).mid(start, dot - start);
        if (core::trimBlanks(field).isEmpty())
            return {};
        const double value = core::leadingNumber(field);
        if (value < 0.0 || value > 255.0)
            return {};
        // The field's number is its integer part: "10a" counts as 10.
        fields.append(QString::number(static_cast<int>(value)));
        start = dot + 1;
    }
    return fields.join(QLatin1Char('.'));
}

bool EsIPValida(const QString& text)
{
    return !text.isEmpty() && text == NormalizaIP(text);
}

} // namespace orv::gw
