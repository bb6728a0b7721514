/*
 * Turns a text into a transparent picture ready to be composited. renderTextLayer finds a font
 * file, measures the text, makes a fill of that size and cuts it to the shape of a mask. The
 * effects follow in a fixed order, each working on the result of the one before. The shadow comes
 * last, so it has the mirrored and rotated shape but still falls in the direction the settings
 * give.
 */
#include "TextLayer.h"

#include "FontFiles.h"
#include "WatermarkError.h"
#include "core/store/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gw::watermark {

namespace {

using MagickCore::Quantum;

const Magick::Color kClear("transparent");

Magick::Image canvas(std::size_t width, std::size_t height)
{
    Magick::Image image(Magick::Geometry(width, height), kClear);
    // Turns the opacity channel on, so that the later composites and effects take the transparency
    // into account.
    image.matte(true);
    return image;
}

// White where the text is, transparent elsewhere: the shape every fill is cut to.
Magick::Image textMask(const std::string& text, const std::string& fontFile, double pixels, bool outline,
                       std::uint8_t style, std::size_t width, std::size_t height, double ascent)
{
    Magick::Image mask = canvas(width, height);
    mask.font(fontFile);
    mask.fontPointsize(pixels);
    mask.antiAlias(true);
    // An outline is a transparent fill with a white stroke one pixel wide, which leaves the
    // letters hollow.
    mask.fillColor(outline ? kClear : Magick::Color("white"));
    mask.strokeColor(outline ? Magick::Color("white") : kClear);
    mask.strokeWidth(outline ? 1.0 : 0.0);
    // The offset of 1, 1 uses the two spare pixels renderTextLayer adds to each dimension, leaving
    // a pixel free on every side.
    mask.annotate(text, Magick::Geometry(width, height, 1, 1), MagickCore::NorthWestGravity);
    const double thickness = std::max(1.0, pixels / 14.0);
    std::list<Magick::Drawable> lines;
    lines.push_back(Magick::DrawableFillColor(Magick::Color("white")));
    lines.push_back(Magick::DrawableStrokeColor(kClear));
    const double right = static_cast<double>(width) - 1;
    if (style & store::fsUnderline) {
        // Sits below the baseline but never past the bottom: with ascent 20, thickness 2 and
        // height 24, 23 is cut to 22, and the line fills rows 22 and 23.
        const double y = std::min(ascent + thickness + 1, static_cast<double>(height) - thickness);
        lines.push_back(Magick::DrawableRectangle(1, y, right, y + thickness - 1));
    }
    if (style & store::fsStrikeOut) {
        const double y = 1 + ascent * 0.65;
        lines.push_back(Magick::DrawableRectangle(1, y, right, y + thickness - 1));
    }
    // The list starts with two colour settings, so more than two entries means that a line was
    // added.
    if (lines.size() > 2)
        mask.draw(lines);
    return mask;
}

// Left to right (style 0) or top to bottom (any other style).
Magick::Image gradient(std::size_t width, std::size_t height, std::uint32_t from, std::uint32_t to, int style)
{
    Magick::Image image = canvas(width, height);
    image.modifyImage();
    const Magick::ColorRGB a = colorOfWindows(from);
    const Magick::ColorRGB b = colorOfWindows(to);
    Magick::Pixels view(image);
    MagickCore::PixelPacket* p = view.get(0, 0, width, height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x, ++p) {
            // Dividing by the size less one makes the last pixel exactly the end colour: at width
            // 5, x 2 gives 2 / 4 = 0.5. The minimum of 2 avoids a division by zero for a single
            // column or row.
            const double span = style == 0 ? static_cast<double>(std::max<std::size_t>(width, 2) - 1)
                                           : static_cast<double>(std::max<std::size_t>(height, 2) - 1);
            const double t = static_cast<double>(style == 0 ? x : y) / span;
            const Magick::ColorRGB mixed(a.red() + (b.red() - a.red()) * t, a.green() + (b.green() - a.green()) * t,
                                         a.blue() + (b.blue() - a.blue()) * t);
            *p = mixed;
        }
    }
    view.sync();
    return image;
}

Magick::Image fill(const store::TextEffect& effect, std::uint32_t color, const std::filesystem::path& texture,
                   std::size_t width, std::size_t height)
{
    std::error_code ignored;
    // A usable texture wins over a gradient, and a gradient over the plain colour. With the error
    // code, a path that cannot be checked counts as absent instead of throwing.
    if (effect.texture && !texture.empty() && std::filesystem::exists(texture, ignored)) {
        try {
            Magick::Image tile(texture.string());
            Magick::Image painted = canvas(width, height);
            painted.texture(tile);
            return painted;
        } catch (const Magick::Exception&) {
            // An unreadable texture leaves the plain colour.
        }
    }
    if (effect.gradual)
        return gradient(width, height, static_cast<std::uint32_t>(effect.gradualStartColor),
                        static_cast<std::uint32_t>(effect.gradualEndColor), effect.gradualStyle);
    Magick::Image painted(Magick::Geometry(width, height), colorOfWindows(color));
    painted.matte(true);
    return painted;
}

// The layer's shape in one colour.
Magick::Image silhouette(const Magick::Image& layer, std::uint32_t color)
{
    Magick::Image shadow(Magick::Geometry(layer.columns(), layer.rows()), colorOfWindows(color));
    shadow.matte(true);
    // Takes over only the layer's opacity, so the shadow keeps its single colour whatever the fill
    // was.
    shadow.composite(layer, 0, 0, MagickCore::CopyOpacityCompositeOp);
    return shadow;
}

Magick::Image withShadow(const Magick::Image& layer, const store::TextEffect& effect)
{
    // The margin gives the blur room to fade out: shadowBlur 100 makes sigma 2.5 and a margin of 5
    // on each side.
    const double sigma = std::max(0, effect.shadowBlur) / 40.0;
    const auto margin = static_cast<std::ptrdiff_t>(std::ceil(sigma * 2));
    const std::ptrdiff_t dx = effect.shadowOffsetX;
    const std::ptrdiff_t dy = effect.shadowOffsetY;
    // A shadow to the left or above pushes the text the other way, so neither gets a negative
    // position. With margin 5, dx -4 puts the text at 9 and the shadow at 5; dx 4 puts them at 5
    // and 9.
    const std::ptrdiff_t textX = margin + std::max<std::ptrdiff_t>(0, -dx);
    const std::ptrdiff_t textY = margin + std::max<std::ptrdiff_t>(0, -dy);
    Magick::Image shadow = silhouette(layer, static_cast<std::uint32_t>(effect.shadowColor));
    scaleOpacity(shadow, std::clamp(effect.shadowAlpha, 0, 100) / 100.0);
    Magick::Image result = canvas(layer.columns() + static_cast<std::size_t>(std::abs(dx) + 2 * margin),
                                  layer.rows() + static_cast<std::size_t>(std::abs(dy) + 2 * margin));
    // The shadow is placed and blurred while it is alone on the canvas; the text goes on
    // afterwards and stays sharp.
    result.composite(shadow, textX + dx, textY + dy, MagickCore::OverCompositeOp);
    if (sigma > 0)
        result.blurChannel(MagickCore::AllChannels, 0, sigma);
    result.composite(layer, textX, textY, MagickCore::OverCompositeOp);
    return result;
}

} // namespace

Magick::ColorRGB colorOfWindows(std::uint32_t color)
{
    // The lowest byte is red: 0xFF8000 gives red 0, green about 0.5 and blue 1. The top byte is
    // ignored.
    return Magick::ColorRGB((color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0);
}

void scaleOpacity(Magick::Image& image, double factor)
{
    factor = std::clamp(factor, 0.0, 1.0);
    image.modifyImage();
    image.classType(MagickCore::DirectClass);
    // Without this channel the opacity written below would not count; turning it on starts with
    // opaque pixels.
    if (!image.matte())
        image.matte(true);
    Magick::Pixels view(image);
    MagickCore::PixelPacket* p = view.get(0, 0, image.columns(), image.rows());
    const std::size_t count = image.columns() * image.rows();
    for (std::size_t i = 0; i < count; ++i, ++p) {
        // Stored opacity counts transparency, so it is reversed, scaled and reversed back. A pixel
        // 20% transparent with factor 0.5 goes from 80% visible to 40%, and is stored as 60%.
        const double alpha = (QuantumRange - static_cast<double>(p->opacity)) * factor;
        p->opacity = static_cast<Quantum>(QuantumRange - std::lround(alpha));
    }
    view.sync();
}

Magick::Image renderTextLayer(const std::string& text, const WaterFontInfo& font, const store::TextEffect& effect,
                              const std::filesystem::path& texture)
{
    const std::string fontFile
        = fontFileFor(font.name, (font.style & store::fsBold) != 0, (font.style & store::fsItalic) != 0, text);
    if (fontFile.empty())
        throw WatermarkError("no font found for the watermark text");
    // Sizes are points on a 96-dpi screen, as the settings dialog shows them.
    const double pixels = std::max(1, font.size) * 96.0 / 72.0;
    // Serves only to measure the text. Its font and size must match those textMask uses, or the
    // layer would not fit; 12 points are 16 pixels here.
    Magick::Image probe = canvas(1, 1);
    probe.font(fontFile);
    probe.fontPointsize(pixels);
    Magick::TypeMetric metric;
    probe.fontTypeMetrics(text, &metric);
    const auto width = static_cast<std::size_t>(std::ceil(metric.textWidth())) + 2;
    const auto height = static_cast<std::size_t>(std::ceil(metric.textHeight())) + 2;

    const Magick::Image mask
        = textMask(text, fontFile, pixels, effect.outline, font.style, width, height, metric.ascent());
    Magick::Image layer = fill(effect, font.color, texture, width, height);
    layer.composite(mask, 0, 0, MagickCore::CopyOpacityCompositeOp);

    if (effect.blur > 0)
        layer.blurChannel(MagickCore::AllChannels, 0, effect.blur / 10.0);
    // Noise goes into the colour channels alone, so the text keeps its shape. Any value above 0
    // gives the same noise.
    if (effect.noise > 0)
        layer.addNoiseChannel(static_cast<MagickCore::ChannelType>(MagickCore::RedChannel | MagickCore::GreenChannel
                                                                   | MagickCore::BlueChannel),
                              MagickCore::UniformNoise);
    // The spread radius is at least 1 and grows by steps of 20: spray 39 gives 1, 40 gives 2.
    if (effect.spray > 0)
        layer.spread(static_cast<std::size_t>(std::max(1, effect.spray / 20)));
    if (effect.horzMirror)
        layer.flop();
    if (effect.vertMirror)
        layer.flip();
    if (effect.angle % 360 != 0) {
        // Rotation fills the corners it uncovers with the background colour, so that must be
        // transparent first. The page is reset afterwards to drop the canvas offset that turning
        // leaves.
        layer.backgroundColor(kClear);
        layer.rotate(-effect.angle); // counter-clockwise, as a Windows font's escapement turns
        layer.page(Magick::Geometry(0, 0));
    }
    // Done before the shadow, whose shape copies the layer's opacity, so both fade: alpha 50 with
    // shadowAlpha 50 leaves a shadow of 25%.
    if (effect.alpha < 100)
        scaleOpacity(layer, std::max(0, effect.alpha) / 100.0);
    if (effect.shadow)
        layer = withShadow(layer, effect);
    return layer;
}

} // namespace gw::watermark
