#pragma once

#include "gateways/common/carriedvalue.h"
#include "gateways/common/loadedvaluesform.h"

class QLineEdit;

namespace orv::gw {

class ConfigForm;

// At OK, a text of `edit` that the gateway file cannot carry (`carried`) stops the save with the
// field's range lo..hi and where the value is stored; whatever the file carries passes, even
// outside lo..hi, and is saved as it stands.
void guardCarried(ConfigForm& form, QLineEdit* edit, FieldSource source, Carried carried, double lo, double hi);

// A number field that takes the nearest bound of `range` when the user leaves it, and that at
// OK leaves a loaded value as it stands unless the gateway file cannot carry it (guardCarried).
void watchCarried(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range, FieldSource source,
                  Carried carried);

// The refusal of a port text outside 1..65535 (0 and a text without a number included):
// "Port: ", the text, "incorrecto" and the range (portMessage); empty when the port is one.
QString portRefusal(const ConfigForm& form, const QString& text);
QString portMessage(const ConfigForm& form, const QString& text);

// The refusal of such a text: the field's range message, or empty when the file carries it.
QString carriedRefusal(const ConfigForm& form, const QString& text, Carried carried, double lo, double hi);

} // namespace orv::gw
