#include "ChineseScript.h"

#include <opencc/opencc.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace gw::charset {

namespace {

// Loading the dictionaries costs milliseconds, so each table is opened once per process
// and shared; a mutex keeps the shared converter to one caller at a time.
class Converter final
{
public:
    explicit Converter(const char* config)
        : m_config(config)
    {
    }
    ~Converter()
    {
        if (m_handle != failed() && m_handle != nullptr)
            opencc_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(std::string_view text)
    {
        const std::lock_guard lock(m_mutex);
        if (m_handle == nullptr)
            m_handle = opencc_open(m_config);
        if (m_handle == failed())
            return std::string(text);
        // OpenCC works on C strings: convert the runs between NUL bytes so none is lost.
        std::string out;
        out.reserve(text.size());
        while (true) {
            const auto nul = text.find('\0');
            out += convertRun(text.substr(0, nul));
            if (nul == std::string_view::npos)
                return out;
            out += '\0';
            text.remove_prefix(nul + 1);
        }
    }

private:
    std::string convertRun(std::string_view run)
    {
        if (run.empty())
            return {};
        char* converted = opencc_convert_utf8(m_handle, run.data(), run.size());
        if (!converted)
            return std::string(run);
        std::string out(converted);
        opencc_convert_utf8_free(converted);
        return out;
    }

    static opencc_t failed() { return reinterpret_cast<opencc_t>(-1); }

    const char* m_config;
    opencc_t m_handle = nullptr;
    std::mutex m_mutex;
};

} // namespace

std::string toTraditional(std::string_view utf8)
{
    static Converter converter(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
    return converter.convert(utf8);
}

std::string toSimplified(std::string_view utf8)
{
    static Converter converter(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return converter.convert(utf8);
}

} // namespace gw::charset
