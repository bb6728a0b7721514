/*
 * Keeps a picture as a list of frames, puts a watermark on each and encodes the result. stamp and
 * write need a load first and throw without frames; the watermark picture is held apart and
 * survives a new load. stamp changes the held frames in place, so a second call adds a second
 * watermark, while write and writeGif work on copies. Library work goes through guarded, which
 * turns ImageMagick's errors into WatermarkError.
 */
#include "Engine.h"

#include "FontFiles.h"
#include "MagickSetup.h"
#include "TextLayer.h"
#include "WatermarkError.h"
#include "Watermarker.h"

#include <Magick++.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <vector>

namespace gw::watermark {

namespace {

using MagickCore::PixelPacket;
using MagickCore::Quantum; // QuantumRange names it unqualified

// Runs a library step, turning its exceptions into ours; warnings (a slightly damaged but
// readable picture) pass.
template <typename Step> void guarded(const char* what, Step step)
{
    // A warning ends the step at the point where it was raised, and the caller goes on after
    // guarded. That is why load and loadWater test what they hold afterwards.
    try {
        step();
    } catch (const Magick::Warning&) {
    } catch (const Magick::Exception& e) {
        throw WatermarkError(std::string(what) + ": " + e.what());
    } catch (const std::bad_alloc&) {
        throw WatermarkError(std::string(what) + ": out of memory");
    }
}

// d + ((s − d) × alpha) / 256 per channel, alpha 255 copying; the watermark's own transparency
// leaves its transparent pixels out.
void blend(Magick::Image& picture, const Magick::Image& water, int X, int Y, int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    const int W = static_cast<int>(picture.columns());
    const int H = static_cast<int>(picture.rows());
    const int w = static_cast<int>(water.columns());
    const int h = static_cast<int>(water.rows());
    // The overlap of both pictures, in the picture's coordinates. With W 100, X -10 and w 30, x0
    // is 0 and x1 is 20, so 20 columns are blended and the watermark is read from its column 10.
    const int x0 = std::max(0, X);
    const int y0 = std::max(0, Y);
    const int x1 = std::min(W, X + w);
    const int y1 = std::min(H, Y + h);
    if (alpha == 0 || x0 >= x1 || y0 >= y1)
        return;
    const auto cw = static_cast<std::size_t>(x1 - x0);
    const auto ch = static_cast<std::size_t>(y1 - y0);
    // Copies of a Magick::Image share pixels until one changes, so the picture first gets its own.
    // DirectClass then makes each pixel hold its colour instead of a palette entry. Both must
    // happen before the view is taken.
    picture.modifyImage();
    picture.classType(MagickCore::DirectClass);
    const PixelPacket* src = water.getConstPixels(x0 - X, y0 - Y, cw, ch);
    const bool waterAlpha = water.matte();
    Magick::Pixels view(picture);
    PixelPacket* dst = view.get(x0, y0, cw, ch);
    if (!src || !dst)
        throw WatermarkError("cannot reach the picture's pixels");
    // Mixes in 8 bits and scales back to the library's range: d 100, s 200 and a 128 give 100 +
    // (12800 >> 8) = 150.
    const auto mix = [](MagickCore::Quantum d, MagickCore::Quantum s, int a) {
        const int d8 = MagickCore::ScaleQuantumToChar(d);
        const int s8 = MagickCore::ScaleQuantumToChar(s);
        return static_cast<MagickCore::Quantum>((d8 + (((s8 - d8) * a) >> 8)) * (QuantumRange / 255));
    };
    for (std::size_t i = 0; i < cw * ch; ++i, ++src, ++dst) {
        // ImageMagick's opacity runs backwards, 0 being opaque, so it is turned round to make 255
        // opaque.
        const int own = waterAlpha ? 255 - MagickCore::ScaleQuantumToChar(src->opacity) : 255;
        if (own == 0)
            continue;
        // Partly transparent pixels weaken the setting: alpha 128 with own 100 gives 12800 / 255 =
        // 50.
        const int a = own == 255 ? alpha : alpha * own / 255;
        // Full strength is copied because mix would fall just short: d 0, s 255 and a 255 give
        // 65025 >> 8 = 254.
        if (a >= 255) {
            dst->red = src->red;
            dst->green = src->green;
            dst->blue = src->blue;
            continue;
        }
        dst->red = mix(dst->red, src->red, a);
        dst->green = mix(dst->green, src->green, a);
        dst->blue = mix(dst->blue, src->blue, a);
    }
    // Writes the changed pixels back to the picture; the picture's own opacity was never touched.
    view.sync();
}

// The pictures of a Watermarker, held and stamped by ImageMagick.
class MagickEngine final : public Engine
{
public:
    MagickEngine() { ensureMagick(); }

    void load(const std::string& bytes, bool gif) override
    {
        // Emptied before reading, so a failed load leaves no picture rather than the previous one.
        m_frames.clear();
        const Magick::Blob blob(bytes.data(), bytes.size());
        if (gif) {
            std::list<Magick::Image> read;
            std::list<Magick::Image> whole;
            guarded("cannot read the GIF", [&] {
                Magick::readImages(&read, blob);
                Magick::coalesceImages(&whole, read.begin(), read.end());
            });
            m_frames.assign(whole.begin(), whole.end());
        } else {
            Magick::Image picture;
            guarded("cannot read the picture", [&] { picture.read(blob); });
            if (picture.isValid())
                m_frames.push_back(picture);
        }
        if (m_frames.empty() || m_frames.front().columns() == 0)
            throw WatermarkError("the picture holds no image");
    }

    bool loadWater(const std::string& bytes) override
    {
        // Lowered before reading, so if the read throws, the engine reports no watermark whatever
        // m_water then holds.
        m_hasWater = false;
        guarded("cannot read the watermark picture", [&] {
            m_water = Magick::Image(Magick::Blob(bytes.data(), bytes.size()));
            m_water.page(Magick::Geometry(0, 0));
        });
        m_hasWater = m_water.isValid() && m_water.columns() > 0;
        return m_hasWater;
    }

    // Only the flag drops; m_water keeps its pixels, so its use must depend on m_hasWater.
    void forgetWater() override { m_hasWater = false; }
    bool hasWater() const override { return m_hasWater; }
    // The first frame's size stands for the whole picture, which works for a GIF because coalesced
    // frames share one canvas size.
    int width() const override { return m_frames.empty() ? 0 : static_cast<int>(m_frames.front().columns()); }
    int height() const override { return m_frames.empty() ? 0 : static_cast<int>(m_frames.front().rows()); }
    int frameCount() const override { return static_cast<int>(m_frames.size()); }

    WaterPoint stamp(const Watermarker& how) override
    {
        if (m_frames.empty())
            throw WatermarkError("no picture loaded");
        // Text mode with an empty text draws nothing; it does not fall back to the watermark
        // picture. In that case, as in picture mode without a picture, the frames stay untouched
        // and the point is 0, 0.
        const bool text = how.textWater && !how.watermarkText.empty();
        if (!text && !(!how.textWater && m_hasWater))
            return {};
        Magick::Image layer;
        if (text)
            guarded("cannot draw the watermark text", [&] {
                layer = renderTextLayer(how.watermarkText, how.watermarkFont, how.textEffect, how.textureFile);
            });
        const Magick::Image& stamp = text ? layer : m_water;
        // Worked out once from the first frame and used for all, so the watermark stays still
        // through an animation. The text layer's size already includes rotation and shadow.
        const WaterPoint at = waterPosition(how.align, width(), height(), static_cast<int>(stamp.columns()),
                                            static_cast<int>(stamp.rows()), how.drawX, how.drawY);
        guarded("cannot stamp the picture", [&] {
            for (auto& frame : m_frames) {
                // A grey or palette picture would be written back in grey or its old palette.
                if (frame.colorSpace() != MagickCore::sRGBColorspace)
                    frame.colorSpace(MagickCore::sRGBColorspace);
                // The choice of type keeps the transparency of a frame that has it.
                frame.type(frame.matte() ? MagickCore::TrueColorMatteType : MagickCore::TrueColorType);
                // The text layer carries its opacity in its own pixels, so alphaNum counts for a
                // watermark picture only.
                if (text)
                    frame.composite(stamp, at.x, at.y, MagickCore::OverCompositeOp);
                else
                    blend(frame, stamp, at.x, at.y, how.alphaNum);
            }
        });
        return at;
    }

    std::string write(const std::string& format, int quality) const override
    {
        if (m_frames.empty())
            throw WatermarkError("no picture loaded");
        Magick::Blob blob;
        guarded("cannot write the picture", [&] {
            Magick::Image copy = m_frames.front();
            // A quality of 0 or less sets nothing on the copy.
            if (quality > 0)
                copy.quality(static_cast<std::size_t>(quality));
            copy.write(&blob, format);
        });
        return { static_cast<const char*>(blob.data()), blob.length() };
    }

    std::string writeGif() const override
    {
        Magick::Blob blob;
        guarded("cannot write the GIF", [&] {
            // Reducing colours changes these copies only, so m_frames keeps its full colours for a
            // later stamp or write.
            std::list<Magick::Image> frames(m_frames.begin(), m_frames.end());
            for (auto& frame : frames) {
                frame.magick("GIF");
                // Back to 256 colours here, without dithering: the writer's own dithering pass
                // costs ten times as much and a stamped frame has few new colours anyway.
                if (frame.classType() != MagickCore::PseudoClass) {
                    frame.quantizeDither(false);
                    frame.quantizeColors(256);
                    frame.quantize();
                }
            }
            // The last argument joins the frames into one blob.
            Magick::writeImages(frames.begin(), frames.end(), &blob, true);
        });
        return { static_cast<const char*>(blob.data()), blob.length() };
    }

private:
    // The picture; for a GIF, its frames, whole (coalesced) so each can be stamped alike.
    std::vector<Magick::Image> m_frames;
    Magick::Image m_water;
    bool m_hasWater = false;
};

} // namespace

} // namespace gw::watermark

// C linkage keeps the symbol's name plain, so it can be looked up by that name once the module is
// loaded.
extern "C" GW_WATERMARK_EXPORT gw::watermark::Engine* gw_watermark_engine()
{
    return new gw::watermark::MagickEngine;
}
