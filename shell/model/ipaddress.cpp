/*
 * Parses dotted IPv4 text field by field into a canonical form, and tests text against that form.
 */
#include "shell/model/ipaddress.h"

#include "core/text.h"

#include <QStringList>

namespace orv::shell {

QString NormalizaIP(const QString& text)
{
    const QString walked = text + QLatin1Char('.');
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < 4) {
        const qsizetype dot = walked.indexOf(QLatin1Char('.'), start);
        if (dot < 0)
            return {};
        const QStringView field = QStringView(walked).mid(start, dot - start);
        if (field.trimmed().isEmpty())
            return {};
        const double value = core::leadingNumber(field);
        if (value < 0.0 || value > 255.0)
            return {};
        fields << QString::number(core::roundHalfEven(value));
        start = dot + 1;
    }
    return fields.join(QLatin1Char('.'));
}

bool EsIPValida(const QString& text)
{
    return !text.isEmpty() && NormalizaIP(text) == text;
}

} // namespace orv::shell
