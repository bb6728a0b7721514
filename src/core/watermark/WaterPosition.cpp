/*
 * Turns an alignment and two sizes into the corner where a watermark is drawn, and a settings
 * index into that alignment. Both functions work from their arguments alone and keep no state.
 */
#include "WaterPosition.h"

#include <iterator>

namespace gw::watermark {

WaterPoint WaterPosition(TWaterAlign align, int W, int H, int w, int h, int drawX, int drawY)
{
    // Clamped to 0 when the mark is larger than the picture; W 800 and w 200 give right 600 and
    // centre 300.
    const int right = w > W ? 0 : W - w;
    const int centre = w > W ? 0 : (W - w) / 2;
    const int bottom = h > H ? 0 : H - h;
    switch (align) {
    case TWaterAlign::waTopLeft:
        return { 0, 0 };
    case TWaterAlign::waTopRight:
        return { right, 0 };
    case TWaterAlign::waTopCenter:
        return { centre, 0 };
    case TWaterAlign::waBottomLeft:
        return { 0, bottom };
    case TWaterAlign::waBottomCenter:
        return { centre, bottom };
    case TWaterAlign::waBottomRight:
        return { right, bottom };
    case TWaterAlign::waCenter:
        // Not clamped: W 100 and w 140 give x -20, so both sides are cut equally.
        return { (W - w) / 2, (H - h) / 2 };
    case TWaterAlign::waCustom:
    case TWaterAlign::waNone:
        break;
    }
    return { drawX, drawY };
}

TWaterAlign AlignOfSetting(int waterAlign, TWaterAlign current)
{
    // The settings list the top row left, centre, right; the enumeration has right before centre.
    constexpr TWaterAlign kBySetting[]
        = { TWaterAlign::waTopLeft,      TWaterAlign::waTopCenter,   TWaterAlign::waTopRight, TWaterAlign::waBottomLeft,
            TWaterAlign::waBottomCenter, TWaterAlign::waBottomRight, TWaterAlign::waCenter,   TWaterAlign::waCustom };
    // Keeps the index inside the table; setting 1 gives waTopCenter, whose ordinal is 2.
    if (waterAlign < 0 || waterAlign >= static_cast<int>(std::size(kBySetting)))
        return current;
    return kBySetting[waterAlign];
}

} // namespace gw::watermark
