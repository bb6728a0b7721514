#pragma once

#include "WaterPosition.h"

#include <string>

namespace gw::watermark {

class Watermarker;

// What holds and stamps a Watermarker's pictures: the image library, in a module of its own
// (gw-watermark.so) that a program loads with its first watermark, so that the many libraries
// behind it are not loaded by every program and every command at start. Errors throw
// WatermarkError.
class Engine
{
public:
    virtual ~Engine() = default;

    // The picture to stamp, checked to be one of the four types already; a GIF's frames whole.
    virtual void load(const std::string& bytes, bool gif) = 0;
    virtual bool loadWater(const std::string& bytes) = 0;
    virtual void forgetWater() = 0;
    virtual bool hasWater() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int frameCount() const = 0;
    // Stamps the loaded picture as the Watermarker's settings say.
    virtual WaterPoint stamp(const Watermarker& how) = 0;
    // The first frame in a format ("JPEG", "PNG", "BMP"); quality 0: the format's default.
    virtual std::string write(const std::string& format, int quality) const = 0;
    // Every frame as an animated GIF.
    virtual std::string writeGif() const = 0;
};

} // namespace gw::watermark

// The module's one entry point: a new engine, the caller's to delete.
#define GW_WATERMARK_EXPORT __attribute__((visibility("default")))
extern "C" GW_WATERMARK_EXPORT gw::watermark::Engine* gw_watermark_engine();
