#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace gw::store {

// What a request to a site or forum takes from the settings file: the debug logs ([SysConf]
// DebugMode, written into the home folder), the cap on an answer's size ([SysConf] MaxAnswerMB,
// 64 by default) and how long a server may stay silent before a request counts as unanswered
// ([SysConf] RequestTimeout in the settings table; a slow forum may need more).
struct RequestSettings
{
    bool debugLog = false;
    std::filesystem::path debugFolder;
    std::size_t maxBodyBytes = 0;
    std::chrono::seconds timeout { 0 };
};
RequestSettings requestSettings();

// How long another collector's claim on an article holds before it counts as left by a
// collector that died ([Database] claimTimeout, seconds, 600 by default).
std::chrono::seconds claimTimeout();

// Where near copies of an article are looked for ([Collector] SimilarBits, SimilarDays).
struct SimilarityLimits
{
    int bits = 7;
    int days = 7;
};
SimilarityLimits similarityLimits();

// The chromium pages are rendered with ([Collector] Chromium; empty: chromium on PATH).
std::string chromiumPath();

} // namespace gw::store
