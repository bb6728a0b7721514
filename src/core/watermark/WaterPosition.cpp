/*
 * Turns a position mode into the pixel where a watermark's corner goes, and a settings number into
 * such a mode, by plain integer arithmetic without state.
 */
#include "WaterPosition.h"

#include <iterator>

namespace gw::watermark {

WaterPoint waterPosition(WatermarkAlign align, int W, int H, int w, int h, int drawX, int drawY)
{
    // With W 100, w 30 gives right 70 and centre 35, while w 130 gives 0 for both.
    const int right = w > W ? 0 : W - w;
    const int centre = w > W ? 0 : (W - w) / 2;
    const int bottom = h > H ? 0 : H - h;
    switch (align) {
    case WatermarkAlign::waTopLeft:
        return { 0, 0 };
    case WatermarkAlign::waTopRight:
        return { right, 0 };
    case WatermarkAlign::waTopCenter:
        return { centre, 0 };
    case WatermarkAlign::waBottomLeft:
        return { 0, bottom };
    case WatermarkAlign::waBottomCenter:
        return { centre, bottom };
    case WatermarkAlign::waBottomRight:
        return { right, bottom };
    case WatermarkAlign::waCenter:
        // Not held at 0, so an oversized watermark loses the same on both sides: W 100 and w 130
        // give -15.
        return { (W - w) / 2, (H - h) / 2 };
    case WatermarkAlign::waCustom:
    case WatermarkAlign::waNone:
        break;
    }
    // The given point is used as it is, even outside the picture.
    return { drawX, drawY };
}

WatermarkAlign alignOfSetting(int waterAlign, WatermarkAlign current)
{
    // The settings list the top row left, centre, right; the enumeration has right before centre.
    constexpr WatermarkAlign kBySetting[]
        = { WatermarkAlign::waTopLeft,    WatermarkAlign::waTopCenter,    WatermarkAlign::waTopRight,
            WatermarkAlign::waBottomLeft, WatermarkAlign::waBottomCenter, WatermarkAlign::waBottomRight,
            WatermarkAlign::waCenter,     WatermarkAlign::waCustom };
    // The range follows the table, whose order must stay that of the settings: 1 gives
    // waTopCenter, though its ordinal is 2.
    if (waterAlign < 0 || waterAlign >= static_cast<int>(std::size(kBySetting)))
        return current;
    return kBySetting[waterAlign];
}

} // namespace gw::watermark
