/*
 * Turns a finished content image into typeName.Orvn and reports the outcome. writeGatewayFile
 * refuses to write when a field failed, building the message through failedFieldsText. Otherwise
 * it prepends the checksum, writes the file through writeInOneStep, and only then removes
 * other-case spellings of the same name. reportGatewayFile turns a GeneratedFile into a notice,
 * and GeneraFicheroQuenderlin chains the two for the open project's folder. removeGatewayFile
 * deletes every case spelling of the file.
 */
#include "core/framefile.h"

#include "core/ansi.h"
#include "core/frame.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace orv::core {

namespace {

// Other spellings of the same name left by earlier writers ("MODBUS.ORVN" beside "Modbus.Orvn").
void removeOtherCases(const QString& dir, const QString& name)
{
    const QDir d(dir);
    // The canonical path identifies the new file, so an entry that only differs in case but
    // resolves to it is kept.
    const QString kept = QFileInfo(d.filePath(name)).canonicalFilePath();
    for (const QString& entry : d.entryList(QDir::Files | QDir::Hidden)) {
        // Exact matches and names that differ beyond case are skipped.
        if (entry == name || entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // On a file system that ignores case this is the new file itself.
        if (QFileInfo(d.filePath(entry)).canonicalFilePath() == kept)
            continue;
        QFile::remove(d.filePath(entry));
    }
}

QString faultLead(const Services& services, FieldFault fault)
{
    // The translated lead comes right before the joined fields, so the translation carries its own
    // trailing words.
    switch (fault) {
    case FieldFault::OutOfRange: return services.Traduce(QStringLiteral("ValorFueraDeRangoEn"));
    case FieldFault::NotValid: return services.Traduce(QStringLiteral("ValorNoValidoEn"));
    case FieldFault::Empty: return services.Traduce(QStringLiteral("CampoVacioEn"));
    }
    return {};
}

} // namespace

QString failedFieldsText(const Services& services, const FrameBytes& content, const FieldNamer& describe)
{
    // The kinds in the order they first failed, each with its fields.
    std::vector<std::pair<FieldFault, QStringList>> kinds;
    // Example: failures A (out of range), B (not valid) and C (out of range) give two lines, the
    // out-of-range lead with "A; C" and then the not-valid lead with "B", joined by CR.
    for (const FailedField& f : content.failures()) {
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&f](const auto& k) { return k.first == f.fault; });
        if (kind == kinds.end())
            kind = kinds.insert(kinds.end(), std::pair{f.fault, QStringList()});
        kind->second.append(describe ? describe(f.field) : f.field);
    }
    QStringList lines;
    for (const auto& [fault, fields] : kinds)
        lines.append(faultLead(services, fault) + fields.join(QStringLiteral("; ")));
    return lines.join(QLatin1Char('\r'));
}

GeneratedFile writeGatewayFile(const Services& services, const QString& dir, const QString& typeName, const FrameBytes& content,
                               const FieldNamer& describe)
{
    GeneratedFile result;
    const QString name = typeName + QStringLiteral(".Orvn");
    // The path is set before any check, so a refusal can still name the file it would have
    // written.
    result.path = QDir(dir).filePath(name);
    if (content.failed()) {
        result.error = failedFieldsText(services, content, describe);
        return result;
    }
    // A copy, so `content` keeps no checksum. The checksum covers the content, while the size
    // includes the four bytes in front.
    QByteArray image = content.bytes();
    result.checksum = AnadeChecksum(image);
    result.size = image.size();
    result.error = writeInOneStep(result.path, image);
    // An empty error means the write succeeded; on failure, other-case files stay untouched.
    if (!result.error.isEmpty())
        return result;
    removeOtherCases(dir, name);
    result.ok = true;
    return result;
}

void removeGatewayFile(const QString& dir, const QString& typeName)
{
    const QString name = typeName + QStringLiteral(".Orvn");
    const QDir d(dir);
    // Unlike removeOtherCases, the exact name is removed too, and a failed remove is ignored.
    for (const QString& entry : d.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            QFile::remove(d.filePath(entry));
    }
}

void reportGatewayFile(Services& services, const GeneratedFile& file, const FileSummary& summary)
{
    const QString path = QDir::toNativeSeparators(file.path);
    if (file.ok) {
        const QString text = summary.lead + services.Traduce(summary.lengthKey) + QString::number(file.size)
                             + QStringLiteral(". Checksum:")
                             + QString::number(static_cast<std::uint32_t>(file.checksum), 16).toUpper() + QLatin1Char('\r')
                             + services.Traduce(summary.closingKey) + QLatin1Char('\r') + path;
        services.dialogs.notice(text, 1);
    } else {
        const QString text =
            services.Traduce(QStringLiteral("ErrorAlGenerarFichero")) + path + QLatin1Char('\r') + errorLine(file.error);
        services.dialogs.notice(text, 3);
    }
}

GeneratedFile GeneraFicheroQuenderlin(Services& services, const QString& typeName, const FrameBytes& content,
                                      const FileSummary& summary, const FieldNamer& describe)
{
    // The file goes into the project's PathProyecto; the result is returned after the notice.
    const GeneratedFile file = writeGatewayFile(services, services.project.PathProyecto, typeName, content, describe);
    reportGatewayFile(services, file, summary);
    return file;
}

} // namespace orv::core
