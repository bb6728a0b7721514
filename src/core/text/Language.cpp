#include "Language.h"

#include "AsciiCase.h"

#include <array>
#include <cstdlib>

namespace gw::text {

std::optional<Language> languageNamed(std::string_view name)
{
    // "en_US.UTF-8@euro" → "en"
    const auto end = name.find_first_of("_.@-");
    const std::string code = toAsciiLower(name.substr(0, end));
    if (code == "zh")
        return Language::Chinese;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

Language environmentLanguage(const Environment& environment)
{
    const char* list = environment("LANGUAGE");
    if (list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (const auto language = languageNamed(rest.substr(0, colon)))
                return *language;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // The first of these that is set decides, as it does for the C library.
    for (const char* name : std::array { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = environment(name);
        if (value && *value)
            return languageNamed(value).value_or(Language::Chinese);
    }
    return Language::Chinese;
}

Language chosenLanguage(std::string_view setting, const Environment& environment)
{
    if (const auto language = languageNamed(setting))
        return *language;
    return environmentLanguage(environment);
}

const char* processEnvironment(const char* name)
{
    return std::getenv(name);
}

} // namespace gw::text
