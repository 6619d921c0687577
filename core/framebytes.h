#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Builds a gateway file's bytes in memory, little-endian, each field at its fixed width;
// a value that does not fit its field marks the image failed and names the field.
namespace orv::core {

// Why a field's value cannot go into a gateway file: a number beyond the field's range, a text
// that is no value of the field at all (a choice no list has), or a field left empty.
enum class FieldFault { OutOfRange, NotValid, Empty };

// The fault of a number text a field cannot take: empty when blank, not valid when it does not
// begin with a number, else out of range.
FieldFault numberTextFault(QStringView text);

struct FailedField {
    QString field;
    FieldFault fault = FieldFault::OutOfRange;
    // The range the field carries and the value refused, where the writer knows them: a form
    // tells the user both. No range when hi < lo.
    std::int64_t lo = 0;
    std::int64_t hi = -1;
    QString value = {};
    bool hasRange() const { return lo <= hi; }
    friend bool operator==(const FailedField&, const FailedField&) = default;
};

// How a time field is written: one byte, 16 bits read signed or unsigned, or 32 bits signed.
enum class TimeField { Byte, Int16, UInt16, Int32 };

// What a time field takes: its width in bytes, and the largest stored time it carries once the
// writer multiplies the time by `scale`.
struct TimeShape {
    int bytes;
    std::int64_t storedMax;
};
constexpr TimeShape timeShape(TimeField width, std::int64_t scale = 1)
{
    const std::int64_t max = width == TimeField::Byte     ? UINT8_MAX
                             : width == TimeField::Int16  ? INT16_MAX
                             : width == TimeField::UInt16 ? UINT16_MAX
                                                          : INT32_MAX;
    return {width == TimeField::Byte ? 1 : width == TimeField::Int32 ? 4 : 2, max / (scale > 1 ? scale : 1)};
}

// A number field as it was written: where it lies in the image, its width in bytes, whether the
// gateway reads it signed, and whether it went through the time rule.
struct WrittenField {
    qsizetype at = 0;
    int width = 0;
    bool isSigned = false;
    bool isTime = false;
};

class FrameBytes {
public:
    // Unsigned byte 0..255.
    void byte(const QString& field, std::int64_t value);
    // Unsigned 0..65535, little-endian.
    void uint16(const QString& field, std::int64_t value);
    // Signed two's complement, little-endian.
    void int16(const QString& field, std::int64_t value);
    void int32(const QString& field, std::int64_t value);
    // The time rule, the one way a time (a time-out, a delay, a period) reaches a gateway file: the
    // gateway counts it, so a negative time would be read through its sign bits as a long wait,
    // and a time beyond its field as another time. Both are refused by name, with the range the
    // field carries told in the unit the time is stored in: `written` is the number for the field,
    // the stored time multiplied by `scale` (1000 for seconds written as milliseconds), and
    // `stored` the stored value as the user knows it (empty: `written` / `scale`). A writer that
    // brings a time to a bound of its own does so before it hands the time here.
    void time(const QString& field, std::int64_t written, TimeField width, std::int64_t scale = 1, const QString& stored = {});
    // CampoTexto16: the text, one NUL, blanks up to 16 bytes; 16 characters or more are cut
    // to 16 with no NUL.
    void text16(const QString& text);
    // Text one byte per character, no length and no terminator.
    void text(const QString& text);
    void raw(const QByteArray& bytes);
    void fill(qsizetype count, char value);
    // A run of exactly `width` bytes; any other length fails the field and writes NULs.
    void exact(const QString& field, const QByteArray& bytes, qsizetype width);
    // Marks a field failed that the caller could not form; `width` NULs keep later offsets.
    // A field already failed is named once, with its first fault.
    void fail(const QString& field, qsizetype width, FieldFault fault = FieldFault::OutOfRange);
    // The same with the range and the value refused.
    void fail(const FailedField& failure, qsizetype width);

    // Drops what was written after `size` bytes.
    void truncate(qsizetype size);

    qsizetype size() const { return m_bytes.size(); }
    const QByteArray& bytes() const { return m_bytes; }
    bool failed() const { return !m_failed.isEmpty(); }
    // The fields whose values did not fit, in the order they were written.
    const QStringList& failedFields() const { return m_failed; }
    // The same fields with the fault of each.
    const QList<FailedField>& failures() const { return m_failures; }
    // Every number field written, in the order written.
    const QList<WrittenField>& written() const { return m_written; }

private:
    void integer(const QString& field, std::int64_t value, int width, std::int64_t lo, std::int64_t hi);
    // The value in `how.width` bytes, little-endian, noted as written.
    void put(std::int64_t value, const WrittenField& how);

    QByteArray m_bytes;
    QList<WrittenField> m_written;
    QStringList m_failed;
    QList<FailedField> m_failures;
};

} // namespace orv::core
