#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace orv::core {
class IniValues;
}

// What a form's fields refuse when typed, asked again at OK of what they hold: a value that
// reached a field another way (loaded from a hand-edited settings file) stops the save as the
// field would have stopped it, with the field's message and where the value is stored. A value
// that a field corrects when it is left is no refusal: it stays as loaded until the user visits
// the field.
namespace orv::gw {

class ConfigForm;

// Where the user finds a stored value: its settings section and key, and the caption of the
// control that shows it.
struct FieldSource {
    QString section;
    QString key;
    QString caption;
};

// A value refused: the field's message for it, where it is stored, the control that takes the
// focus, what brings the value into that control first (the device of a list it belongs to),
// the unit, device or row it belongs to as the form shows it, and the text refused.
struct FieldRefusal {
    QString message;
    FieldSource source;
    QWidget* control = nullptr;
    std::function<void()> show;
    QString unit = {};
    QString value = {};
};

// One check: the first value it refuses, none when all pass.
using FieldCheck = std::function<std::optional<FieldRefusal>()>;
// The message a field gives for a text it refuses; empty when it takes the text.
using TextRefusal = std::function<QString(const QString& text)>;

// A number range a field keeps when it is left: the leading number of its text, taken to the
// nearest whole number first where `rounded`, within lo..hi.
struct FieldRange {
    double lo;
    double hi;
    bool rounded = false;
};

// The units of a list (devices, meters, controllers, indoor units) whose values one set of
// editor fields shows a unit at a time, as OK asks them: units 1..count, the ones in use.
struct UnitValues {
    QString section;
    std::function<int()> count;
    std::function<bool(int n)> inUse;
    // The unit as its list shows it.
    std::function<QString(int n)> name;
    // Brings unit n into the editor fields.
    std::function<void(int n)> show;
};

// One value of every unit: the control showing it, its caption, its key, the text the form
// holds for unit n and the message the field gives for a text it refuses (empty: taken).
struct UnitField {
    QWidget* control;
    QString caption;
    std::function<QString(int n)> key;
    std::function<QString(int n)> value;
    std::function<QString(int n, const QString& text)> refusal;
};

// A field's message for a text it holds, and the value the box names.
struct NamedRefusal {
    QString message;
    QString value;
};

// The message of `refusal` for the text `held` a field holds, none when the field takes it. Where
// the box names the value otherwise (`named`, as the settings file holds it) and the field refuses
// that text too, the message is worded on it.
std::optional<NamedRefusal> namedRefusal(const TextRefusal& refusal, const QString& held, const QString& named);

// The value a refusal names of unit n's field, which the form holds as `shown`.
using UnitNaming = std::function<QString(const UnitField& field, int n, const QString& shown)>;

// The first value of a unit in use that its field refuses, unit by unit and each unit's fields
// in order; fields the user cannot reach now are not asked. `named` words the message on the
// value as the box names it; unset, on what the form holds.
std::optional<FieldRefusal> firstUnitRefusal(const UnitValues& units, const std::vector<UnitField>& fields,
                                             const UnitNaming& named = {});

// What OK's check judges and names of a value the form shows: `shown`, or, where the form shows
// nothing because `read` (the load's reader, such as the address reader) could not read what the
// settings file holds under [section] key (`values`, as the form loaded it), the file's text: the
// box then names the value to mend, not an empty one.
QString loadedText(const core::IniValues& values, const QString& section, const QString& key, const QString& shown,
                   const std::function<QString(const QString&)>& read);
// The same for an address, which the load reads through NormalizaIP; and, until the user typed an
// address the field took (`typed`), the file's text too where the field shows another address
// the reading made of it (of "10.0.0.abc" or "10.0.0.0.5", 10.0.0.0): OK judges the text as it
// would judge it typed. A text the reading only writes anew ("192.168.001.010") is the address
// the field shows.
QString loadedAddress(const core::IniValues& values, const QString& section, const QString& key, const QString& shown,
                      bool typed);

// The checks of one form, in the order given.
class LoadedValues {
public:
    void add(FieldCheck check) { m_checks.push_back(std::move(check)); }

    // The first refusal, none when every check passes.
    std::optional<FieldRefusal> first() const;

private:
    std::vector<FieldCheck> m_checks;
};

// A control the user can reach now: enabled, and not hidden on its page.
bool reachable(const QWidget* control);

// "(lo..hi)", each bound the whole number next to it inside the range.
QString rangeText(double lo, double hi);

// The range a refusal gives for a value: the part of the field's own range (what its leave check
// keeps, where it keeps one) that the gateway file stores, so that a value typed from the box is
// neither changed on leaving the field nor refused by the next OK; what the file stores where the
// two share no whole number or no field keeps a range. None where neither has a whole number.
std::optional<FieldRange> keptRange(const std::optional<FieldRange>& own, const std::optional<FieldRange>& stored);

// The message of a number field that keeps a range silently: the text and the range.
QString outOfRange(const ConfigForm& form, const QString& text, double lo, double hi);

// The message of a device count the form does not take: the count as the box names it and the
// limit of the capacity version.
QString deviceCountRefusal(const ConfigForm& form, const QString& count, int max);

// A number field that takes the nearest bound of `range` when the user leaves it; a value it
// was loaded with stays as it stands until then.
void watchRange(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range);

} // namespace orv::gw
