#pragma once

#include "core/framebytes.h"

#include <QString>
#include <cstdint>
#include <functional>

// Writes a gateway file (FicheroQuenderlin) from its content image and tells the user the
// outcome: the checksum goes in front and the file is replaced in one step.
namespace orv::core {

class Services;

struct GeneratedFile {
    bool ok = false;
    QString path;       // the file, whether written or not
    qsizetype size = 0; // bytes of the finished file
    std::int32_t checksum = 0;
    QString error; // why it was not written
};

// Where the user finds the value a gateway file's field is written from, in words; an empty
// namer leaves each field by its name.
using FieldNamer = std::function<QString(const QString& field)>;

// dir/typeName.Orvn. A content with a failed field, or a failed write, leaves any earlier
// file as it was and writes none; after a successful write, files of the same name in
// another letter case are removed so that only the new one can be sent. The failed fields
// are told by their fault, a line for each kind, each field as `describe` words it.
GeneratedFile writeGatewayFile(const Services& services, const QString& dir, const QString& typeName, const FrameBytes& content,
                               const FieldNamer& describe = {});

// The text that tells why a content cannot be written: for each kind of fault, in the order
// the kinds first failed, its lead and the fields as `describe` words them.
QString failedFieldsText(const Services& services, const FrameBytes& content, const FieldNamer& describe = {});

// Removes dir/typeName.Orvn in every letter case: a generation that ends without a file must
// leave none the link could send. Files that cannot be removed stay.
void removeGatewayFile(const QString& dir, const QString& typeName);

// How a type words the summary of a written file: lead, the length key's text, the length,
// ". Checksum:", the sum, CR, the closing key's text, CR, the path.
struct FileSummary {
    QString lead;                                                              // the type's counts, as it words them
    QString lengthKey = QStringLiteral("BytesFichero2");                       // or "BytesFichero"
    QString closingKey = QStringLiteral("AhoraPuedeEnviaraQuenderlinFichero"); // or "A20"
};

// The summary or the failure message of a generation.
void reportGatewayFile(Services& services, const GeneratedFile& file, const FileSummary& summary = {});

// writeGatewayFile into the open project's folder, then reportGatewayFile.
GeneratedFile GeneraFicheroQuenderlin(Services& services, const QString& typeName, const FrameBytes& content,
                                      const FileSummary& summary = {}, const FieldNamer& describe = {});

} // namespace orv::core
