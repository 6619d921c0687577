#include "gateways/common/carriedvalue.h"

#include "core/text.h"
#include "gateways/common/modbusside.h"

namespace orv::gw {

bool Carried::holds(const QString& text) const
{
    // A text without a number would go in as 0, which nobody typed, unless the field keeps it so.
    if (core::numberTextFault(text) != core::FieldFault::OutOfRange)
        return textIsZero && lo <= 0 && hi >= 0;
    const std::int64_t v = fieldNumber(text);
    return v >= lo && v <= hi;
}

bool checkCarried(core::FrameBytes& out, const QString& field, const QString& text, Carried carried, int width)
{
    if (carried.holds(text))
        return true;
    out.fail({field, core::numberTextFault(text), carried.lo, carried.hi, text}, width);
    return false;
}

void writeCarried(core::FrameBytes& out, const QString& field, const QString& text, int width, Carried carried)
{
    if (!checkCarried(out, field, text, carried, width))
        return;
    // Within the carried range the field's own width takes the number as it is.
    const std::int64_t v = fieldNumber(text);
    switch (width) {
    case 1: out.byte(field, v); break;
    case 2: carried.hi > INT16_MAX ? out.uint16(field, v) : out.int16(field, v); break;
    default: out.int32(field, v); break;
    }
}

void writeTime(core::FrameBytes& out, const QString& field, const QString& text, core::TimeField width, TimeText noNumber,
               std::int64_t scale)
{
    const core::FieldFault fault = core::numberTextFault(text);
    if (fault == core::FieldFault::OutOfRange)
        out.time(field, core::roundHalfEven(core::leadingNumber(text) * static_cast<double>(scale)), width, scale, text);
    else if (noNumber == TimeText::IsZero)
        out.time(field, 0, width, scale, text);
    else {
        const core::TimeShape shape = core::timeShape(width, scale);
        out.fail({field, fault, 0, shape.storedMax, text}, shape.bytes);
    }
}

} // namespace orv::gw
