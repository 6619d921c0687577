/*
 * Builds a file image by appending fields. Numbers go through integer or time, then put, which
 * appends little-endian bytes and records a WrittenField. A refused or unformable value goes
 * through fail, which names the field once and writes NULs of its width, so later offsets never
 * move. truncate cuts the bytes and their records together. numberTextFault classifies a text a
 * caller could not turn into a number.
 */
#include "core/framebytes.h"

#include "core/ansi.h"
#include "core/text.h"

#include <algorithm>

namespace orv::core {

FieldFault numberTextFault(QStringView text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return FieldFault::Empty;
    // A number as leadingNumber reads one: a sign, then a digit or a point and a digit.
    qsizetype i = t.startsWith(u'+') || t.startsWith(u'-') ? 1 : 0;
    if (i < t.size() && t[i] == u'.')
        ++i;
    return i < t.size() && t[i].isDigit() ? FieldFault::OutOfRange : FieldFault::NotValid;
}

void FrameBytes::integer(const QString& field, std::int64_t value, int width, std::int64_t lo, std::int64_t hi)
{
    if (value < lo || value > hi) {
        fail({field, FieldFault::OutOfRange, lo, hi, QString::number(value)}, width);
        return;
    }
    // The field is recorded as signed exactly when its range reaches below zero.
    put(value, {m_bytes.size(), width, lo < 0, false});
}

void FrameBytes::put(std::int64_t value, const WrittenField& how)
{
    m_written.append(how);
    // The unsigned cast writes negatives in two's complement: -1 in two bytes is FF FF.
    auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < how.width; ++i) {
        m_bytes.append(static_cast<char>(u & 0xFFu));
        u >>= 8;
    }
}

void FrameBytes::byte(const QString& field, std::int64_t value)
{
    integer(field, value, 1, 0, 255);
}

void FrameBytes::uint16(const QString& field, std::int64_t value)
{
    integer(field, value, 2, 0, UINT16_MAX);
}

void FrameBytes::int16(const QString& field, std::int64_t value)
{
    integer(field, value, 2, INT16_MIN, INT16_MAX);
}

void FrameBytes::int32(const QString& field, std::int64_t value)
{
    integer(field, value, 4, INT32_MIN, INT32_MAX);
}

void FrameBytes::time(const QString& field, std::int64_t written, TimeField width, std::int64_t scale, const QString& stored)
{
    const TimeShape shape = timeShape(width, scale);
    const std::int64_t unit = std::max<std::int64_t>(scale, 1);
    // Example: Int32 with scale 1000 gives a storedMax of 2147483, so `written` may reach
    // 2147483000. A refusal shows the range in the stored unit, with `written` / 1000 as the
    // value.
    if (written < 0 || written > shape.storedMax * unit) {
        fail({field, FieldFault::OutOfRange, 0, shape.storedMax, stored.isEmpty() ? QString::number(written / unit) : stored},
             shape.bytes);
        return;
    }
    // Int16 and Int32 times are read signed; Byte and UInt16 are not.
    put(written, {m_bytes.size(), shape.bytes, width == TimeField::Int16 || width == TimeField::Int32, true});
}

void FrameBytes::truncate(qsizetype size)
{
    m_bytes.truncate(size);
    // Records starting at or past the cut go, but failures stay listed.
    while (!m_written.isEmpty() && m_written.constLast().at >= size)
        m_written.removeLast();
}

void FrameBytes::text16(const QString& text)
{
    constexpr qsizetype kWidth = 16;
    QByteArray field = toAnsi(text).left(kWidth);
    if (field.size() < kWidth) {
        field.append('\0');
        field.append(kWidth - field.size(), ' ');
    }
    m_bytes.append(field);
}

void FrameBytes::text(const QString& text)
{
    m_bytes.append(toAnsi(text));
}

void FrameBytes::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
}

void FrameBytes::fill(qsizetype count, char value)
{
    if (count > 0)
        m_bytes.append(count, value);
}

void FrameBytes::exact(const QString& field, const QByteArray& bytes, qsizetype width)
{
    if (bytes.size() != width) {
        fail(field, width);
        return;
    }
    m_bytes.append(bytes);
}

void FrameBytes::fail(const QString& field, qsizetype width, FieldFault fault)
{
    fail(FailedField{field, fault}, width);
}

void FrameBytes::fail(const FailedField& failure, qsizetype width)
{
    // A value written twice (a parity byte the file repeats) is still one value to mend.
    if (!m_failed.contains(failure.field)) {
        m_failed.append(failure.field);
        m_failures.append(failure);
    }
    fill(width, '\0');
}

} // namespace orv::core
