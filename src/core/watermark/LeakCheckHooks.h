#pragma once

// The leak checker of sanitized builds reads its suppressions from the program itself, not from
// a library: this header defines them, and exactly one source of each program includes it —
// Watermarker.cpp for every program that stamps pictures, gw's main for gw, whose watermarking
// is in its command module.

#include "FontFiles.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return gw::watermark::kLeakSuppressions;
}

extern "C" const char* __lsan_default_options()
{
    return gw::watermark::kLeakOptions;
}
#endif
