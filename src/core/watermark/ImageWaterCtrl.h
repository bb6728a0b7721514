#pragma once

#include "WaterFontInfo.h"
#include "WaterPosition.h"
#include "core/store/TextEffectSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gw::watermark {

// Stamps a watermark on one picture after another: a line of text drawn with effects, or a
// picture blended in with an opacity, at one of the positions. JPEG, PNG, GIF and BMP are read
// (recognised by their first bytes, nothing else); an animated GIF is stamped frame by frame and
// keeps its frames, delays and looping. Errors throw WatermarkError. One owner at a time.
class Watermarker final
{
public:
    Watermarker();
    ~Watermarker();
    Watermarker(const Watermarker&) = delete;
    Watermarker& operator=(const Watermarker&) = delete;

    bool TextWater = false; // the text, else the watermark picture
    store::TextEffect textEffect;
    WaterFontInfo watermarkFont;
    std::string watermarkText;
    int AlphaNum = 100; // opacity of the watermark picture, 0 to 255
    int DrawX = 0;
    int DrawY = 0;
    WatermarkAlign Align = WatermarkAlign::waTopLeft;
    std::filesystem::path TextureFile; // tiled into the text when the effect's texture is on

    // The picture to stamp; the GIF mode follows the extension (".gif" in any case).
    void LoadFromFile(const std::filesystem::path& file);
    void LoadFromBlob(const std::string& bytes, const std::string& extension);
    // Loads the watermark picture if the file exists; false (nothing drawn) otherwise.
    bool LoadWaterImage(const std::filesystem::path& file);
    bool HasWaterImage() const;

    bool isGif() const;
    int Width() const;
    int Height() const;
    int FrameCount() const;

    // Stamps the loaded picture; returns where the watermark's top-left corner went.
    WaterPoint CreateWater();

    std::string SaveTojpegStream(int quality) const;
    // The stamped animation; "" unless a GIF with frames is loaded.
    std::string SaveToGifStream() const;
    std::string SaveTopngStream() const;
    std::string SaveTobmpStream() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The picture type a file's first bytes announce ("JPEG", "PNG", "GIF", "BMP"), "" for others.
std::string SniffPictureType(const std::string& bytes);

} // namespace gw::watermark
