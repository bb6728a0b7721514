#pragma once

namespace gw::watermark {

// Where the watermark goes, in the order of the original enumeration (ordinals 0 to 8).
enum class WatermarkAlign {
    waTopLeft,
    waTopRight,
    waTopCenter,
    waBottomLeft,
    waBottomCenter,
    waBottomRight,
    waCenter,
    waCustom,
    waNone,
};

struct WaterPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const WaterPoint&) const = default;
};

// The top-left corner of a w × h watermark on a W × H picture. A watermark wider or taller than
// the picture starts at 0, except in the centre, where the corner may be negative.
WaterPoint waterPosition(WatermarkAlign align, int W, int H, int w, int h, int drawX, int drawY);

// The settings' WaterAlign (0 "顶部居左" ... 7 "指定位置") as a position mode; other values
// leave the current one.
WatermarkAlign alignOfSetting(int waterAlign, WatermarkAlign current);

} // namespace gw::watermark
