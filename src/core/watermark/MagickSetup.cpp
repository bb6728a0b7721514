/*
 * Starts ImageMagick behind a once flag: simultaneous first callers wait for the one doing the
 * work, and later calls do nothing.
 */
#include "MagickSetup.h"

#include <Magick++.h>

#include <mutex>

namespace gw::watermark {

void ensureMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // Set after InitializeMagick, which installs limits of its own. The shifted values are
        // bytes: 512ull << 20 is 512 MiB.
        MagickCore::SetMagickResourceLimit(MagickCore::WidthResource, 16000);
        MagickCore::SetMagickResourceLimit(MagickCore::HeightResource, 16000);
        MagickCore::SetMagickResourceLimit(MagickCore::AreaResource, 100'000'000);
        MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource, 512ull << 20);
        MagickCore::SetMagickResourceLimit(MagickCore::MapResource, 1024ull << 20);
        MagickCore::SetMagickResourceLimit(MagickCore::DiskResource, 1024ull << 20);
    });
}

} // namespace gw::watermark
