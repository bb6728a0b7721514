#pragma once

#include "WaterFontInfo.h"
#include "WaterPosition.h"
#include "core/store/TextEffectSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gw::watermark {

class Engine;

// Stamps a watermark on one picture after another: a line of text drawn with effects, or a
// picture blended in with an opacity, at one of the positions. JPEG, PNG, GIF and BMP are read
// (recognised by their first bytes, nothing else); an animated GIF is stamped frame by frame and
// keeps its frames, delays and looping. Errors throw WatermarkError (also when the image
// module cannot be loaded: Engine.h). One owner at a time.
class Watermarker final
{
public:
    Watermarker();
    ~Watermarker();
    Watermarker(const Watermarker&) = delete;
    Watermarker& operator=(const Watermarker&) = delete;

    bool textWater = false; // the text, else the watermark picture
    store::TextEffect textEffect;
    WaterFontInfo watermarkFont;
    std::string watermarkText;
    int alphaNum = 100; // opacity of the watermark picture, 0 to 255
    int drawX = 0;
    int drawY = 0;
    WatermarkAlign align = WatermarkAlign::waTopLeft;
    std::filesystem::path textureFile; // tiled into the text when the effect's texture is on

    // The picture to stamp; the GIF mode follows the extension (".gif" in any case).
    void loadFromFile(const std::filesystem::path& file);
    void loadFromBlob(const std::string& bytes, const std::string& extension);
    // Loads the watermark picture if the file exists; false (nothing drawn) otherwise.
    bool loadWaterImage(const std::filesystem::path& file);
    bool hasWaterImage() const;

    bool isGif() const;
    int width() const;
    int height() const;
    int frameCount() const;

    // Stamps the loaded picture; returns where the watermark's top-left corner went.
    WaterPoint createWater();

    std::string saveTojpegStream(int quality) const;
    // The stamped animation; "" unless a GIF with frames is loaded.
    std::string saveToGifStream() const;
    std::string saveTopngStream() const;
    std::string saveTobmpStream() const;

private:
    std::unique_ptr<Engine> m_engine;
    bool m_gif = false;
};

// The picture type a file's first bytes announce ("JPEG", "PNG", "GIF", "BMP"), "" for others.
std::string sniffPictureType(const std::string& bytes);

} // namespace gw::watermark
