// The monitor's heavy steps: the watermark on a 2-megapixel JPEG and on a 30-frame GIF, and the
// download queue over loopback.
#include "FixtureServer.h"
#include "core/monitor/DownloadQueue.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Home.h"
#include "core/tasks/Dispatcher.h"
#include "core/watermark/Watermarker.h"

#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <cstdlib>
#include <filesystem>
#include <list>

namespace {

// Writes the image in the named format and copies the bytes into a string, because the blob's
// buffer goes when the function returns. The length is passed along since encoded pictures may
// hold NUL bytes.
std::string encode(Magick::Image& image, const std::string& format)
{
    Magick::Blob blob;
    image.write(&blob, format);
    return { static_cast<const char*>(blob.data()), blob.length() };
}

// A photograph-like picture: smooth colour with noise, so that JPEG has work to do.
Magick::Image photo(std::size_t width, std::size_t height)
{
    Magick::Image image(Magick::Geometry(width, height), Magick::Color("#4070a0"));
    image.addNoise(MagickCore::GaussianNoise);
    // A radius of 0 lets ImageMagick choose one that suits the sigma of 1.5.
    image.blur(0, 1.5);
    return image;
}

// Both watermark benchmarks call this once before their loop, so setting the options is not part
// of the measured time.
void stampWith(gw::watermark::Watermarker& water)
{
    water.textWater = true;
    water.watermarkText = "Gleanwell 水印";
    water.watermarkFont.size = 28;
    water.textEffect.shadow = true;
    water.align = gw::watermark::WatermarkAlign::waBottomRight;
}

// The source has 1600 × 1250 = 2 000 000 pixels and is encoded once, outside the loop. A round
// covers loading, stamping and encoding again at quality 75; loading anew keeps the marks from
// piling up on one picture.
void watermarkJpeg2Mp(benchmark::State& state)
{
    gw::watermark::Watermarker water;
    Magick::Image source = photo(1600, 1250);
    source.quality(85);
    const std::string jpeg = encode(source, "JPEG");
    stampWith(water);
    for (auto _ : state) {
        water.loadFromBlob(jpeg, ".jpg");
        water.createWater();
        benchmark::DoNotOptimize(water.saveTojpegStream(75));
    }
    state.SetLabel(std::to_string(jpeg.size() / 1024) + " KiB in");
}

void watermarkGif30Frames(benchmark::State& state)
{
    gw::watermark::Watermarker water;
    std::list<Magick::Image> frames;
    // Each frame gets noise of its own, so no two are simple repeats. A delay of 8 hundredths of a
    // second makes 30 frames last 2.4 s, and 0 iterations means an endless loop.
    for (int i = 0; i < 30; ++i) {
        Magick::Image frame = photo(320, 240);
        frame.animationDelay(8);
        frame.animationIterations(0);
        frame.magick("GIF");
        frames.push_back(frame);
    }
    Magick::Blob blob;
    // The last argument joins all frames into one blob, a single animated GIF.
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    const std::string gif(static_cast<const char*>(blob.data()), blob.length());
    stampWith(water);
    for (auto _ : state) {
        water.loadFromBlob(gif, ".gif");
        water.createWater();
        benchmark::DoNotOptimize(water.saveToGifStream());
    }
    state.SetLabel(std::to_string(gif.size() / 1024) + " KiB in");
}

// 100 attachments of 100 KB each through one pass of the queue.
void downloadQueue100(benchmark::State& state)
{
    // The process id keeps two runs at the same time out of each other's folder.
    const auto home = std::filesystem::temp_directory_path() / ("gw-bench-monitor-" + std::to_string(::getpid()));
    ::setenv("GW_HOME", home.c_str(), 1);
    gw::store::Home::ensure();
    gw::demo::FixtureServer server;
    const std::string file(100 * 1024, 'x');
    // Every number gets the same body from memory, so the server's side costs no disk reads.
    server.server().Get(R"(/f/(\d+))", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(file, "application/octet-stream");
    });
    server.start();
    constexpr int kFiles = 100;
    for (auto _ : state) {
        // Clearing up, filling the queue and building the objects stay off the clock. Files and
        // history of the previous round go first, so that each round has all 100 downloads to do.
        state.PauseTiming();
        std::filesystem::remove_all(home / "att");
        gw::store::Database db;
        db.exec("DELETE FROM AttachHistory");
        gw::store::AttachmentQueue attachments(db);
        for (int i = 0; i < kFiles; ++i)
            attachments.add(server.url("/f/" + std::to_string(i)), "", "att", "", "", std::to_string(i) + ".bin", "",
                            1);
        gw::tasks::LoopDispatcher ui;
        gw::monitor::DownloadQueue queue(ui, {}, home, {});
        state.ResumeTiming();
        // The download goes on after start() returns; this thread serves the dispatcher until the
        // queue stops running or five minutes have passed.
        queue.start(true);
        ui.runUntil([&] { return !queue.running(); }, std::chrono::minutes(5));
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    // One round counts 100 × 102 400 = 10 240 000 bytes.
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(file.size()));
    std::filesystem::remove_all(home);
}

} // namespace

BENCHMARK(watermarkJpeg2Mp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(watermarkGif30Frames)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
// Real time is what counts here, since the CPU time of this thread would leave out waiting and
// work done on other threads.
BENCHMARK(downloadQueue100)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
