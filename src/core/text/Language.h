#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gw::text {

// The languages the programs speak. Chinese is the one their texts are written in.
enum class Language { Chinese, English };

// A locale's name ("zh_CN", "zh", "en_US.UTF-8" …): its language, if one of ours.
std::optional<Language> languageNamed(std::string_view name);

// The language the environment asks for: the first of ours in the LANGUAGE list, else what the
// first set of LC_ALL, LC_MESSAGES and LANG names. Chinese when that is not one of ours ("C" too).
using Environment = std::function<const char*(const char* name)>;
Language environmentLanguage(const Environment& environment);

// A setting ("" or "auto": the environment's) and the environment together.
Language chosenLanguage(std::string_view setting, const Environment& environment);

// The process's own environment.
const char* processEnvironment(const char* name);

} // namespace gw::text
