#pragma once

#include "core/framebytes.h"

#include <QString>
#include <cstdint>

// What a gateway file's number field carries as it stands. The writers refuse a value outside
// it rather than write another number in its place (a negative time wrapped into a count, a port
// cut to its low bytes), and the forms refuse the same value at OK, before anything is saved.
namespace orv::gw {

struct Carried {
    std::int64_t lo;
    std::int64_t hi;
    // A field whose own check keeps a text without a number, which the file then takes as 0.
    bool textIsZero = false;
    // Whether the text's leading number (rounded half to even) lies within lo..hi; a text
    // without a number holds only where it counts as 0.
    bool holds(const QString& text) const;
    // Whether a number read as the field reads it lies within lo..hi.
    constexpr bool within(std::int64_t v) const { return v >= lo && v <= hi; }
    // The same field, keeping a text without a number as 0.
    constexpr Carried keepingText() const { return {lo, hi, true}; }
};

// What a time field carries, as the time rule (core::FrameBytes::time) takes it: for a form's
// check at OK of what the writer will refuse.
constexpr Carried carriedTime(core::TimeField width, std::int64_t scale = 1)
{
    return {0, core::timeShape(width, scale).storedMax};
}
// A TCP or UDP port: no gateway listens on or calls port 0, and the field holds no more.
inline constexpr Carried kPortNumber{1, 65535};
// A number the gateway reads as one byte.
inline constexpr Carried kByteNumber{0, 255};

// Whether `carried` holds the text; otherwise the field fails with the text's fault and `width`
// NULs, as writeCarried fails it. For a value a shared part of the file writes (0 writes nothing).
bool checkCarried(core::FrameBytes& out, const QString& field, const QString& text, Carried carried, int width = 0);

// The text's number in `width` bytes (1, 2 or 4) when `carried` holds it; otherwise the field
// fails with the text's fault (empty, no number, out of range) and NULs keep the offsets.
void writeCarried(core::FrameBytes& out, const QString& field, const QString& text, int width, Carried carried);

// Whether a time field's text without a number is refused, or kept by the field's own check and
// written as 0.
enum class TimeText { Refused, IsZero };

// A time as a field's text holds it, through the time rule (core::FrameBytes::time): the text's
// number times `scale`, rounded half to even; a text without a number fails with its fault
// (empty, not valid) unless the field keeps it as 0.
void writeTime(core::FrameBytes& out, const QString& field, const QString& text, core::TimeField width,
               TimeText noNumber = TimeText::Refused, std::int64_t scale = 1);

} // namespace orv::gw
