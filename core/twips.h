#pragma once

#include "core/text.h"

// Window measures are designed and stored in twips; the screen works in pixels.
namespace orv::core {

inline constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

inline int twipsToPixels(double twips)
{
    return static_cast<int>(roundHalfEven(twips / kTwipsPerPixel));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace orv::core
