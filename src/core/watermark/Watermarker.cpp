#include "Watermarker.h"

#include "MagickSetup.h"
#include "TextLayer.h"
#include "WatermarkError.h"

#include <Magick++.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>
#include <sstream>
#include <vector>

namespace gw::watermark {

namespace {

using MagickCore::PixelPacket;
using MagickCore::Quantum; // QuantumRange names it unqualified

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WatermarkError("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return text;
}

// Runs a library step, turning its exceptions into ours; warnings (a slightly damaged but
// readable picture) pass.
template <typename Step> void guarded(const char* what, Step step)
{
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
    const int x0 = std::max(0, X);
    const int y0 = std::max(0, Y);
    const int x1 = std::min(W, X + w);
    const int y1 = std::min(H, Y + h);
    if (alpha == 0 || x0 >= x1 || y0 >= y1)
        return;
    const auto cw = static_cast<std::size_t>(x1 - x0);
    const auto ch = static_cast<std::size_t>(y1 - y0);
    picture.modifyImage();
    picture.classType(MagickCore::DirectClass);
    const PixelPacket* src = water.getConstPixels(x0 - X, y0 - Y, cw, ch);
    const bool waterAlpha = water.matte();
    Magick::Pixels view(picture);
    PixelPacket* dst = view.get(x0, y0, cw, ch);
    if (!src || !dst)
        throw WatermarkError("cannot reach the picture's pixels");
    const auto mix = [](MagickCore::Quantum d, MagickCore::Quantum s, int a) {
        const int d8 = MagickCore::ScaleQuantumToChar(d);
        const int s8 = MagickCore::ScaleQuantumToChar(s);
        return static_cast<MagickCore::Quantum>((d8 + (((s8 - d8) * a) >> 8)) * (QuantumRange / 255));
    };
    for (std::size_t i = 0; i < cw * ch; ++i, ++src, ++dst) {
        const int own = waterAlpha ? 255 - MagickCore::ScaleQuantumToChar(src->opacity) : 255;
        if (own == 0)
            continue;
        const int a = own == 255 ? alpha : alpha * own / 255;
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
    view.sync();
}

} // namespace

struct Watermarker::Impl
{
    // The picture; for a GIF, its frames, whole (coalesced) so each can be stamped alike.
    std::vector<Magick::Image> frames;
    bool gif = false;
    Magick::Image water;
    bool hasWater = false;

    std::string write(const std::string& format, int quality = 0) const
    {
        if (frames.empty())
            throw WatermarkError("no picture loaded");
        Magick::Blob blob;
        guarded("cannot write the picture", [&] {
            Magick::Image copy = frames.front();
            if (quality > 0)
                copy.quality(static_cast<std::size_t>(quality));
            copy.write(&blob, format);
        });
        return { static_cast<const char*>(blob.data()), blob.length() };
    }
};

Watermarker::Watermarker()
    : m_m(std::make_unique<Impl>())
{
    ensureMagick();
}

Watermarker::~Watermarker() = default;

void Watermarker::loadFromFile(const std::filesystem::path& file)
{
    loadFromBlob(readFile(file), file.extension().string());
}

void Watermarker::loadFromBlob(const std::string& bytes, const std::string& extension)
{
    m_m->frames.clear();
    m_m->gif = upper(extension) == ".GIF" || upper(extension) == "GIF";
    // Only the four picture types reach the library's decoders: a file from the web that says
    // it is a picture must not pick some other coder by its content.
    const std::string type = sniffPictureType(bytes);
    if (type.empty())
        throw WatermarkError("not a JPEG, PNG, GIF or BMP picture");
    const Magick::Blob blob(bytes.data(), bytes.size());
    if (m_m->gif && type == "GIF") {
        std::list<Magick::Image> read;
        std::list<Magick::Image> whole;
        guarded("cannot read the GIF", [&] {
            Magick::readImages(&read, blob);
            Magick::coalesceImages(&whole, read.begin(), read.end());
        });
        m_m->frames.assign(whole.begin(), whole.end());
    } else {
        Magick::Image picture;
        guarded("cannot read the picture", [&] { picture.read(blob); });
        if (picture.isValid())
            m_m->frames.push_back(picture);
    }
    if (m_m->frames.empty() || m_m->frames.front().columns() == 0)
        throw WatermarkError("the picture holds no image");
}

bool Watermarker::loadWaterImage(const std::filesystem::path& file)
{
    std::error_code ignored;
    m_m->hasWater = false;
    if (file.empty() || !std::filesystem::is_regular_file(file, ignored))
        return false;
    const std::string bytes = readFile(file);
    if (sniffPictureType(bytes).empty())
        throw WatermarkError("the watermark picture " + file.string() + " is not a JPEG, PNG, GIF or BMP picture");
    guarded("cannot read the watermark picture", [&] {
        m_m->water = Magick::Image(Magick::Blob(bytes.data(), bytes.size()));
        m_m->water.page(Magick::Geometry(0, 0));
    });
    m_m->hasWater = m_m->water.isValid() && m_m->water.columns() > 0;
    return m_m->hasWater;
}

bool Watermarker::hasWaterImage() const
{
    return m_m->hasWater;
}

bool Watermarker::isGif() const
{
    return m_m->gif;
}

int Watermarker::width() const
{
    return m_m->frames.empty() ? 0 : static_cast<int>(m_m->frames.front().columns());
}

int Watermarker::height() const
{
    return m_m->frames.empty() ? 0 : static_cast<int>(m_m->frames.front().rows());
}

int Watermarker::frameCount() const
{
    return static_cast<int>(m_m->frames.size());
}

WaterPoint Watermarker::createWater()
{
    if (m_m->frames.empty())
        throw WatermarkError("no picture loaded");
    const bool text = textWater && !watermarkText.empty();
    if (!text && !(!textWater && m_m->hasWater))
        return {};
    Magick::Image layer;
    if (text)
        guarded("cannot draw the watermark text",
                [&] { layer = renderTextLayer(watermarkText, watermarkFont, textEffect, textureFile); });
    const Magick::Image& stamp = text ? layer : m_m->water;
    const WaterPoint at = waterPosition(align, width(), height(), static_cast<int>(stamp.columns()),
                                        static_cast<int>(stamp.rows()), drawX, drawY);
    guarded("cannot stamp the picture", [&] {
        for (auto& frame : m_m->frames) {
            // A grey or palette picture would be written back in grey or its old palette.
            if (frame.colorSpace() != MagickCore::sRGBColorspace)
                frame.colorSpace(MagickCore::sRGBColorspace);
            frame.type(frame.matte() ? MagickCore::TrueColorMatteType : MagickCore::TrueColorType);
            if (text)
                frame.composite(stamp, at.x, at.y, MagickCore::OverCompositeOp);
            else
                blend(frame, stamp, at.x, at.y, alphaNum);
        }
    });
    return at;
}

std::string Watermarker::saveTojpegStream(int quality) const
{
    return m_m->write("JPEG", std::clamp(quality, 1, 100));
}

std::string Watermarker::saveToGifStream() const
{
    if (!m_m->gif || m_m->frames.empty())
        return {};
    Magick::Blob blob;
    guarded("cannot write the GIF", [&] {
        std::list<Magick::Image> frames(m_m->frames.begin(), m_m->frames.end());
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
        Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    });
    return { static_cast<const char*>(blob.data()), blob.length() };
}

std::string Watermarker::saveTopngStream() const
{
    return m_m->write("PNG");
}

std::string Watermarker::saveTobmpStream() const
{
    return m_m->write("BMP");
}

std::string sniffPictureType(const std::string& bytes)
{
    const auto starts = [&](std::string_view magic) { return std::string_view(bytes).starts_with(magic); };
    if (starts("\xFF\xD8\xFF"))
        return "JPEG";
    if (starts("\x89PNG\r\n\x1A\n"))
        return "PNG";
    if (starts("GIF87a") || starts("GIF89a"))
        return "GIF";
    if (starts("BM") && bytes.size() > 26)
        return "BMP";
    return {};
}

} // namespace gw::watermark
