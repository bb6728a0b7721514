#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/AsciiCase.h"
#include "core/watermark/WaterSettings.h"
#include "core/watermark/Watermarker.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kWatermarkUsage
    = "gw watermark IN OUT\n"
      "  Stamps the watermark of the home's settings ([ImageWaterInfo]: text or picture, font, effects,\n"
      "  position, opacity) on the picture IN and writes OUT, whatever WaterSwitch says. OUT's extension\n"
      "  picks the format: .jpg/.jpeg (at the JpgComp quality), .png, .bmp, or .gif (from a GIF only;\n"
      "  an animation keeps its frames).\n";

int runWatermark(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(2);
    const std::filesystem::path in = arguments.positional()[0];
    const std::filesystem::path out = arguments.positional()[1];
    const std::string format = text::toAsciiUpper(out.extension().string());
    if (format != ".JPG" && format != ".JPEG" && format != ".PNG" && format != ".BMP" && format != ".GIF")
        throw UsageError("OUT must end in .jpg, .jpeg, .png, .bmp or .gif");
    const auto home = store::Home::ensure();
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    watermark::Watermarker water;
    if (const std::string problem = watermark::configureWatermark(water, settings, store::Home::settingsPath(), home);
        !problem.empty())
        std::fprintf(stderr, "warning: %s\n", problem.c_str());
    water.loadFromFile(in);
    const watermark::WaterPoint at = water.createWater();
    std::string bytes;
    if (format == ".PNG")
        bytes = water.saveTopngStream();
    else if (format == ".BMP")
        bytes = water.saveTobmpStream();
    else if (format == ".GIF")
        bytes = water.saveToGifStream();
    else
        bytes = water.saveTojpegStream(settings.jpegQuality);
    if (bytes.empty())
        throw std::runtime_error("a .gif can only be written from a GIF picture");
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, out);
    writeStandardOutput(out.string() + ": " + std::to_string(water.width()) + "x" + std::to_string(water.height())
                        + ", " + std::to_string(water.frameCount()) + " frame" + (water.frameCount() == 1 ? "" : "s")
                        + ", watermark at " + std::to_string(at.x) + "," + std::to_string(at.y) + "\n");
    return 0;
}

const Command watermarkCommand { "watermark", "stamp the home's watermark on one picture", kWatermarkUsage,
                                 runWatermark };

} // namespace gw::cli
