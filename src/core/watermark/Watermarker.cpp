#include "Watermarker.h"

#include "Engine.h"
#include "FontFiles.h"
#include "LeakCheckHooks.h"
#include "WatermarkError.h"
#include "core/store/ProgramFiles.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

namespace gw::watermark {

namespace {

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

using MakeEngine = decltype(&gw_watermark_engine);

// Loaded once and kept to the end of the process: pictures made by it may live that long.
MakeEngine engineMaker()
{
    static std::mutex mutex;
    static MakeEngine maker = nullptr;
    const std::lock_guard lock(mutex);
    if (maker)
        return maker;
    // Installed, the module is in the suite's library folder; run from the build tree, where
    // it was built.
    const auto found = store::findModuleEntry(
        { store::programFolder() / GW_WATERMARK_FROM_BIN / "gw-watermark.so", GW_WATERMARK_BUILD_PATH },
        "gw_watermark_engine", "not a watermark module");
    if ((maker = reinterpret_cast<MakeEngine>(found.symbol)))
        return maker;
    std::string reasons;
    for (const auto& reason : found.reasons)
        reasons += "; " + reason;
    throw WatermarkError("cannot load the watermark module" + reasons);
}

} // namespace

Watermarker::Watermarker()
    : m_engine(engineMaker()())
{
}

Watermarker::~Watermarker() = default;

void Watermarker::loadFromFile(const std::filesystem::path& file)
{
    loadFromBlob(readFile(file), file.extension().string());
}

void Watermarker::loadFromBlob(const std::string& bytes, const std::string& extension)
{
    m_gif = upper(extension) == ".GIF" || upper(extension) == "GIF";
    // Only the four picture types reach the library's decoders: a file from the web that says
    // it is a picture must not pick some other coder by its content.
    const std::string type = sniffPictureType(bytes);
    if (type.empty())
        throw WatermarkError("not a JPEG, PNG, GIF or BMP picture");
    m_engine->load(bytes, m_gif && type == "GIF");
}

bool Watermarker::loadWaterImage(const std::filesystem::path& file)
{
    std::error_code ignored;
    m_engine->forgetWater();
    if (file.empty() || !std::filesystem::is_regular_file(file, ignored))
        return false;
    const std::string bytes = readFile(file);
    if (sniffPictureType(bytes).empty())
        throw WatermarkError("the watermark picture " + file.string() + " is not a JPEG, PNG, GIF or BMP picture");
    return m_engine->loadWater(bytes);
}

bool Watermarker::hasWaterImage() const
{
    return m_engine->hasWater();
}

bool Watermarker::isGif() const
{
    return m_gif;
}

int Watermarker::width() const
{
    return m_engine->width();
}

int Watermarker::height() const
{
    return m_engine->height();
}

int Watermarker::frameCount() const
{
    return m_engine->frameCount();
}

WaterPoint Watermarker::createWater()
{
    return m_engine->stamp(*this);
}

std::string Watermarker::saveTojpegStream(int quality) const
{
    return m_engine->write("JPEG", std::clamp(quality, 1, 100));
}

std::string Watermarker::saveToGifStream() const
{
    if (!m_gif || m_engine->frameCount() == 0)
        return {};
    return m_engine->writeGif();
}

std::string Watermarker::saveTopngStream() const
{
    return m_engine->write("PNG", 0);
}

std::string Watermarker::saveTobmpStream() const
{
    return m_engine->write("BMP", 0);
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
