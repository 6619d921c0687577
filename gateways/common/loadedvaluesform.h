#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

// What a form's fields do when they are left, done again at OK to what they hold: a value that
// reached a field another way (loaded from a hand-edited settings file) is corrected as the field
// corrects it, or stops the save as the field would have refused it, with the field's message and
// where the value is stored.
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
// focus, and what brings the value into that control first (the device of a list it belongs to).
struct FieldRefusal {
    QString message;
    FieldSource source;
    QWidget* control = nullptr;
    std::function<void()> show;
};

// One check: the first value it refuses, none when all pass.
using FieldCheck = std::function<std::optional<FieldRefusal>()>;
// The message a field gives for a text it refuses; empty when it takes the text.
using TextRefusal = std::function<QString(const QString& text)>;
// One correction: true when it changed what the form holds.
using FieldCorrection = std::function<bool()>;
// Whether a field keeps a text as it stands when it is left.
using TextKept = std::function<bool(const QString& text)>;

// A number range a field keeps when it is left: the leading number of its text, taken to the
// nearest whole number first where `rounded`, within lo..hi.
struct FieldRange {
    FieldRange(double low, double high, bool round = false, std::optional<double> also = std::nullopt)
        : lo(low), hi(high), rounded(round), alsoTaken(also)
    {
    }

    double lo;
    double hi;
    bool rounded;
    // A number outside the range that OK leaves as it stands: the one a missing key reads as
    // (what the program gives a new project is no hand-edited value), or the one a field puts for
    // every number below the range.
    std::optional<double> alsoTaken;

    // The text's number within the range, or alsoTaken.
    bool holds(const QString& text) const;
};

// The corrections and checks of one form, each kind in the order given.
class LoadedValues {
public:
    void correct(FieldCorrection correction) { m_corrections.push_back(std::move(correction)); }
    void add(FieldCheck check) { m_checks.push_back(std::move(check)); }
    // The text of `edit` as `refusal` judges it; not asked while the field is disabled or hidden.
    void addField(QLineEdit* edit, FieldSource source, TextRefusal refusal);

    // Every correction first (one that changed something marks the form changed, since it now
    // differs from the file), then the checks. True when every check passes. At the first
    // refusal: the value brought into its control, the control's tab to the front and the focus
    // in it, then the box with the message and the place; false.
    bool pass(ConfigForm& form) const;

private:
    std::vector<FieldCorrection> m_corrections;
    std::vector<FieldCheck> m_checks;
};

// A control the user can reach now: enabled, and not hidden on its page.
bool reachable(const QWidget* control);

// "[section] key, "caption"".
QString placeText(const FieldSource& source);

// The message of a number field that keeps a range silently: the text and the range.
QString outOfRange(const ConfigForm& form, const QString& text, double lo, double hi);

// A number field that takes the nearest bound of `range` when the user leaves it; at OK a text
// that `range` does not hold is taken to that bound the same way.
void watchRange(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range);

} // namespace orv::gw
