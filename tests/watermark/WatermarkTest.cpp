/*
 * Tests the watermark code by running it on small flat pictures built in memory. A test sets the
 * fields of a Watermarker, hands it encoded bytes with loadFromBlob, calls createWater to draw,
 * then takes the encoded result from one of the save functions and decodes it again to look at its
 * pixels. Settings and position arithmetic are checked by value instead. The Watermarker keeps its
 * options and watermark picture between loads, so later steps of a test build on the state left by
 * earlier ones.
 */
#include "../store/TempHome.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "core/watermark/WaterSettings.h"
#include "core/watermark/WatermarkError.h"
#include "core/watermark/Watermarker.h"

#include <gtest/gtest.h>

#include <Magick++.h>

#include <array>
#include <list>

using namespace gw::watermark;

namespace {

using Rgb = std::array<int, 3>;

// Takes the image by value because write() is not const and may change the object it encodes. The
// string is built from pointer and length, so zero bytes inside the encoded data survive.
std::string encode(Magick::Image image, const std::string& format)
{
    Magick::Blob blob;
    image.write(&blob, format);
    return { static_cast<const char*>(blob.data()), blob.length() };
}

// A single flat colour makes the value of an untouched pixel known in advance, so a difference can
// be put down to the watermark or, with JPEG, to the compression.
std::string picture(int width, int height, const std::string& colour, const std::string& format = "PNG")
{
    return encode(Magick::Image(Magick::Geometry(width, height), Magick::Color(colour)), format);
}

Magick::Image decoded(const std::string& bytes)
{
    Magick::Image image(Magick::Blob(bytes.data(), bytes.size()));
    // The library's pixel getter reads a palette picture's colours wrongly; direct pixels are right.
    image.classType(MagickCore::DirectClass);
    return image;
}

// Channels come back as fractions from 0 to 1. Rounding matters: a value stored as 100 may return
// as 99.999 after scaling, and plain truncation would make it 99 and break the exact comparisons.
Rgb pixelOf(const Magick::Image& image, int x, int y)
{
    const Magick::ColorRGB c = image.pixelColor(x, y);
    return { static_cast<int>(std::lround(c.red() * 255)), static_cast<int>(std::lround(c.green() * 255)),
             static_cast<int>(std::lround(c.blue() * 255)) };
}

// Decodes the whole picture on each call, which is fine for a few samples; brightPixels decodes
// once and then loops.
Rgb pixelAt(const std::string& bytes, int x, int y)
{
    return pixelOf(decoded(bytes), x, y);
}

// How many pixels of the area are brighter than grey.
int brightPixels(const std::string& bytes, int x0, int y0, int x1, int y1)
{
    const Magick::Image image = decoded(bytes);
    int count = 0;
    // The area is half open: x1 and y1 are excluded, so passing the picture's width and height
    // covers it to the last pixel.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb c = pixelOf(image, x, y);
            // The comparison adds 0 or 1. The channel sum must exceed 384, so white (765) counts,
            // while #000080 (128) does not.
            count += c[0] + c[1] + c[2] > 3 * 128;
        }
    }
    return count;
}

// Gives each test a fresh Watermarker and temporary home. m_home is declared first, so it is built
// before m_water and destroyed after it.
class Watermark : public testing::Test
{
protected:
    TempHome m_home;
    Watermarker m_water;

    std::filesystem::path file(const std::string& name, const std::string& bytes)
    {
        const auto path = m_home.root() / name;
        // The stream is a temporary that closes at the end of this statement, so the file is fully
        // written before the path is returned. Binary mode keeps picture bytes from being altered
        // as line endings.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST(WaterPositionTest, EveryModeAndOversizedWatermarks)
{
    using A = WatermarkAlign;
    struct Case
    {
        A align;
        int width, height, markWidth, markHeight;
        WaterPoint expected;
    };
    // Right and bottom are picture size minus mark size: 100 - 30 = 70 and 50 - 10 = 40. Centres
    // halve that and drop the fraction: (101 - 30) / 2 = 35. The division truncates towards zero,
    // so (50 - 81) / 2 is -15, where a right shift would give -16. Custom and none both return the
    // passed point, here 7, 9.
    const Case cases[] = {
        { A::waTopLeft, 100, 50, 30, 10, { 0, 0 } },
        { A::waTopRight, 100, 50, 30, 10, { 70, 0 } },
        { A::waTopCenter, 101, 50, 30, 10, { 35, 0 } },
        { A::waBottomLeft, 100, 50, 30, 10, { 0, 40 } },
        { A::waBottomCenter, 100, 50, 30, 10, { 35, 40 } },
        { A::waBottomRight, 100, 50, 30, 10, { 70, 40 } },
        { A::waCenter, 100, 51, 30, 10, { 35, 20 } },
        { A::waCustom, 100, 50, 30, 10, { 7, 9 } },
        { A::waNone, 100, 50, 30, 10, { 7, 9 } },
        // Wider or taller than the picture: at 0, except in the centre, which may go negative.
        { A::waTopRight, 100, 50, 150, 80, { 0, 0 } },
        { A::waBottomCenter, 100, 50, 150, 80, { 0, 0 } },
        { A::waCenter, 100, 50, 150, 81, { -25, -15 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(waterPosition(c.align, c.width, c.height, c.markWidth, c.markHeight, 7, 9), c.expected)
            << static_cast<int>(c.align);
    // The settings list the top row left, centre, right; out-of-range values keep the mode.
    EXPECT_EQ(alignOfSetting(1, A::waNone), A::waTopCenter);
    EXPECT_EQ(alignOfSetting(2, A::waNone), A::waTopRight);
    EXPECT_EQ(alignOfSetting(7, A::waNone), A::waCustom);
    // 8 is the first value past the list and -1 the one before it; both must return the fallback.
    EXPECT_EQ(alignOfSetting(8, A::waCenter), A::waCenter);
    EXPECT_EQ(alignOfSetting(-1, A::waCenter), A::waCenter);
}

TEST_F(Watermark, PictureBlendsByTheOpacityAndIsClipped)
{
    const auto red = file("red.png", picture(10, 10, "#ff0000"));
    ASSERT_TRUE(m_water.loadWaterImage(red));
    m_water.align = WatermarkAlign::waBottomRight;
    // d + ((s − d) × alpha) >> 8, the shift rounding down: green 100 + (−10000 >> 8) = 60.
    const std::pair<int, Rgb> cases[]
        = { { 0, { 100, 100, 100 } }, { 128, { 177, 50, 50 } }, { 100, { 160, 60, 60 } }, { 255, { 255, 0, 0 } } };
    // The mark covers x 30 to 39 and y 20 to 29, so (35, 25) lies inside it and (5, 5) outside.
    // For alpha 128, red is 100 + (155 × 128 >> 8) = 177. At 255 the formula alone would give 254
    // for red, so the expected 255 needs full opacity to replace the pixel outright.
    for (const auto& [alpha, expected] : cases) {
        m_water.alphaNum = alpha;
        // Loaded anew in each round, since drawing changes the picture and a second mark would
        // otherwise blend over the first.
        m_water.loadFromBlob(picture(40, 30, "#646464"), ".png");
        EXPECT_EQ(m_water.createWater(), (WaterPoint { 30, 20 }));
        const std::string out = m_water.saveTopngStream();
        EXPECT_EQ(pixelAt(out, 35, 25), expected) << alpha;
        EXPECT_EQ(pixelAt(out, 5, 5), (Rgb { 100, 100, 100 })) << alpha;
    }
    // Larger than the picture in the centre: clipped on every side.
    m_water.loadFromBlob(picture(6, 6, "#000000"), ".png");
    m_water.align = WatermarkAlign::waCenter;
    // (6 - 10) / 2 = -2 on both axes, so the mark overhangs by two pixels on each side and covers
    // both tested corners. alphaNum is still 255 from the last round, hence pure red.
    EXPECT_EQ(m_water.createWater(), (WaterPoint { -2, -2 }));
    const std::string out = m_water.saveTopngStream();
    EXPECT_EQ(pixelAt(out, 0, 0), (Rgb { 255, 0, 0 }));
    EXPECT_EQ(pixelAt(out, 5, 5), (Rgb { 255, 0, 0 }));

    // Transparent pixels of the watermark are left out.
    Magick::Image holed(Magick::Geometry(10, 10), Magick::Color("#00ff00"));
    // The alpha channel has to be switched on first, or the transparent pixel set next would not
    // be kept as transparent.
    holed.matte(true);
    holed.pixelColor(9, 9, Magick::Color("transparent"));
    ASSERT_TRUE(m_water.loadWaterImage(file("holed.png", encode(holed, "PNG"))));
    m_water.align = WatermarkAlign::waTopLeft;
    m_water.loadFromBlob(picture(20, 20, "#000000"), ".png");
    m_water.createWater();
    EXPECT_EQ(pixelAt(m_water.saveTopngStream(), 0, 0), (Rgb { 0, 255, 0 }));
    EXPECT_EQ(pixelAt(m_water.saveTopngStream(), 9, 9), (Rgb { 0, 0, 0 }));
}

TEST_F(Watermark, TextLandsInItsCornerAndAWideTextStartsAtTheEdge)
{
    m_water.textWater = true;
    m_water.watermarkText = "GW 水印";
    m_water.watermarkFont.size = 14;
    m_water.watermarkFont.color = 0xFFFFFF;
    m_water.align = WatermarkAlign::waBottomRight;
    m_water.loadFromBlob(picture(200, 100, "#000000", "BMP"), ".bmp");
    const WaterPoint at = m_water.createWater();
    // Exact text size depends on the font found, so the test asks only that the text starts in the
    // right half and low in the picture, then counts bright pixels from that point on.
    EXPECT_GT(at.x, 100);
    EXPECT_GT(at.y, 60);
    const std::string out = m_water.saveTobmpStream();
    EXPECT_TRUE(out.starts_with("BM"));
    EXPECT_GT(brightPixels(out, at.x, at.y, 200, 100), 20);
    EXPECT_EQ(brightPixels(out, 0, 0, at.x, at.y), 0);

    // Wider than the picture, top right: drawn from X = 0.
    m_water.watermarkText = "一段比图片宽得多的水印文字";
    m_water.align = WatermarkAlign::waTopRight;
    m_water.loadFromBlob(picture(60, 40, "#000000"), ".png");
    // Thirteen characters at size 14 cannot fit into 60 pixels, so right alignment would give a
    // negative X; it is held at 0 to keep the beginning of the text readable.
    EXPECT_EQ(m_water.createWater(), (WaterPoint { 0, 0 }));
    EXPECT_GT(brightPixels(m_water.saveTopngStream(), 0, 0, 60, 20), 20);
}

TEST_F(Watermark, EffectsStillDrawTheText)
{
    m_water.textWater = true;
    m_water.watermarkText = "GW";
    m_water.watermarkFont.size = 16;
    m_water.watermarkFont.style = gw::store::fsBold | gw::store::fsUnderline;
    m_water.textEffect.shadow = true;
    m_water.textEffect.gradual = true;
    m_water.textEffect.gradualStartColor = 0xFFFFFF;
    m_water.textEffect.gradualEndColor = 0x00FFFF;
    m_water.textEffect.angle = 30;
    m_water.textEffect.outline = true;
    m_water.textEffect.alpha = 80;
    m_water.loadFromBlob(picture(120, 80, "#000000"), ".png");
    m_water.createWater();
    // Rotation, gradient and opacity make exact pixels impractical to predict, so this checks only
    // that the combined effects leave something visible.
    EXPECT_GT(brightPixels(m_water.saveTopngStream(), 0, 0, 120, 80), 10);
}

TEST_F(Watermark, AnimatedGifKeepsItsFramesDelaysAndLooping)
{
    std::list<Magick::Image> frames;
    for (int i = 0; i < 3; ++i) {
        // The middle frame has its own background, dark enough to stay below the brightness limit,
        // so the later count sees just the text.
        Magick::Image frame(Magick::Geometry(80, 40), Magick::Color(i == 1 ? "#000080" : "#000000"));
        frame.animationDelay(10 * (i + 1));
        frame.animationIterations(2);
        frame.magick("GIF");
        frames.push_back(frame);
    }
    Magick::Blob blob;
    // The last argument joins the frames into one animated file in a single blob.
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    m_water.textWater = true;
    m_water.watermarkText = "GW";
    m_water.watermarkFont.color = 0xFFFFFF;
    m_water.loadFromBlob({ static_cast<const char*>(blob.data()), blob.length() }, ".GIF");
    EXPECT_TRUE(m_water.isGif());
    EXPECT_EQ(m_water.frameCount(), 3);
    m_water.createWater();
    const std::string gif = m_water.saveToGifStream();
    std::list<Magick::Image> back;
    Magick::readImages(&back, Magick::Blob(gif.data(), gif.size()));
    ASSERT_EQ(back.size(), 3u);
    std::vector<std::size_t> delays;
    for (auto& frame : back) {
        delays.push_back(frame.animationDelay());
        EXPECT_EQ(frame.animationIterations(), 2u);
        // Every frame carries the text in its top-left corner.
        frame.magick("PNG");
        EXPECT_GT(brightPixels(encode(frame, "PNG"), 0, 0, 40, 25), 5);
    }
    // Distinct delays show that the frames also kept their order.
    EXPECT_EQ(delays, (std::vector<std::size_t> { 10, 20, 30 }));

    // A JPEG after the GIF is stamped and written as itself.
    m_water.loadFromBlob(picture(50, 50, "#202020", "JPEG"), ".jpg");
    EXPECT_FALSE(m_water.isGif());
    EXPECT_EQ(m_water.frameCount(), 1);
    // With a still picture loaded, the GIF writer returns an empty string instead of converting.
    EXPECT_EQ(m_water.saveToGifStream(), "");
    EXPECT_EQ(sniffPictureType(m_water.saveTojpegStream(50)), "JPEG");
}

TEST_F(Watermark, JpegQualityDecidesTheSizeAndOnlyPicturesAreRead)
{
    // A flat picture would compress to much the same size at either quality; noise gives the
    // encoder detail to discard. The PNG bytes are loaded under a .jpg name, which works because
    // the content decides the type.
    Magick::Image noisy(Magick::Geometry(120, 120), Magick::Color("#808080"));
    noisy.addNoise(MagickCore::GaussianNoise);
    m_water.loadFromBlob(encode(noisy, "PNG"), ".jpg");
    EXPECT_LT(m_water.saveTojpegStream(10).size(), m_water.saveTojpegStream(90).size());

    // Whatever the name says, only the four picture types reach a decoder.
    const std::pair<std::string, std::string> kinds[] = {
        { picture(4, 4, "#000000", "JPEG"), "JPEG" },
        { picture(4, 4, "#000000", "PNG"), "PNG" },
        { picture(4, 4, "#000000", "GIF"), "GIF" },
        { picture(4, 4, "#000000", "BMP"), "BMP" },
        { "<svg xmlns='http://www.w3.org/2000/svg'/>", "" },
        { "push graphic-context", "" },
        { "", "" },
    };
    for (const auto& [bytes, type] : kinds)
        EXPECT_EQ(sniffPictureType(bytes), type);
    EXPECT_THROW(m_water.loadFromBlob("<svg xmlns='http://www.w3.org/2000/svg'/>", ".jpg"), WatermarkError);
    // The bytes begin like a JPEG but cannot be decoded, so the decoder's failure must also
    // surface as WatermarkError. The literal is split because a hex escape would otherwise swallow
    // the "b" of "broken".
    EXPECT_THROW(m_water.loadFromBlob(std::string("\xFF\xD8\xFF", 3) + "broken", ".jpg"), WatermarkError);
}

TEST_F(Watermark, SettingsChooseTextOrPicture)
{
    gw::store::Home::ensure();
    gw::store::Settings options;
    gw::store::loadOptions(options, gw::store::Home::settingsPath());
    EXPECT_EQ(options.watermarkFont, "宋体");
    // Two spaces rather than an empty string, to show that text made only of blanks counts as no
    // text.
    options.watermarkText = "  ";
    options.watermarkImage = "logo.png";
    options.imageAlpha = 77;
    options.watermarkAlign = 1;
    const auto settings = gw::store::Home::settingsPath();
    // Blank text: the picture, relative to the home; missing, it is said so and nothing drawn.
    EXPECT_NE(configureWatermark(m_water, options, settings, m_home.root()), "");
    EXPECT_FALSE(m_water.textWater);
    EXPECT_FALSE(m_water.hasWaterImage());
    file("logo.png", picture(5, 5, "#ffffff"));
    EXPECT_EQ(configureWatermark(m_water, options, settings, m_home.root()), "");
    EXPECT_TRUE(m_water.hasWaterImage());
    EXPECT_EQ(m_water.alphaNum, 77);
    EXPECT_EQ(m_water.align, WatermarkAlign::waTopCenter);

    // watermarkImage is still set and its file exists, so this also shows that text takes
    // precedence over the picture.
    options.watermarkText = "水印";
    // The style goes to the settings file and not to options, so configureWatermark has to read it
    // from the path it is given; the write must therefore come before the call.
    gw::store::writeFontStyle(gw::store::fsItalic, settings, "ImageWaterInfo");
    EXPECT_EQ(configureWatermark(m_water, options, settings, m_home.root()), "");
    EXPECT_TRUE(m_water.textWater);
    EXPECT_EQ(m_water.watermarkFont.style, gw::store::fsItalic);
    EXPECT_EQ(m_water.watermarkFont.color, 0xFFFFFFFu);
}

} // namespace
