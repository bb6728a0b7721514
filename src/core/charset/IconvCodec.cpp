#include "IconvCodec.h"

#include "core/text/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <utility>

namespace gw::charset {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// iconv descriptors are costly to open; each thread keeps the ones it used.
class DescriptorCache final
{
public:
    ~DescriptorCache() { closeAll(); }

    iconv_t get(const std::string& to, const std::string& from)
    {
        // Pages name charsets freely: a thread that met many names starts over rather than
        // keep a descriptor for each.
        if (m_open.size() >= kMaxOpen && !m_open.contains({ to, from }))
            closeAll();
        auto [it, inserted] = m_open.try_emplace({ to, from }, invalid());
        if (inserted)
            it->second = iconv_open(to.c_str(), from.c_str());
        else if (it->second != invalid())
            iconv(it->second, nullptr, nullptr, nullptr, nullptr); // back to the initial shift state
        return it->second;
    }

    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    std::size_t size() const { return m_open.size(); }

private:
    static constexpr std::size_t kMaxOpen = 16;

    void closeAll()
    {
        for (auto& [key, cd] : m_open) {
            if (cd != invalid())
                iconv_close(cd);
        }
        m_open.clear();
    }

    std::map<std::pair<std::string, std::string>, iconv_t> m_open;
};

iconv_t descriptor(const std::string& to, const std::string& from)
{
    thread_local DescriptorCache cache;
    return cache.get(to, from);
}

// Runs iconv over the whole input; onError gets the rest of the input at an unconvertible
// spot and says how many bytes to skip after writing its replacement to out.
template <typename OnError> std::string convert(iconv_t cd, std::string_view input, OnError onError)
{
    std::string out;
    out.reserve(input.size() + input.size() / 2 + 16);
    char buffer[16384];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (true) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, inLeft ? &in : nullptr, inLeft ? &inLeft : nullptr, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        if (errno == E2BIG)
            continue;
        // EILSEQ (unconvertible or invalid) or EINVAL (truncated at the end).
        const std::size_t skip = std::min(inLeft, onError(std::string_view(in, inLeft), out));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0)
            break;
    }
    return out;
}

// The code point of one whole UTF-8 sequence of two to four bytes.
std::uint32_t codePointOf(std::string_view sequence)
{
    const auto byte
        = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(sequence[i])); };
    std::uint32_t c = byte(0) & (0xFF >> (sequence.size() + 1));
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return c;
}

} // namespace

bool IconvCodec::isKnown(const std::string& name)
{
    return !name.empty() && descriptor("UTF-8", name) != DescriptorCache::invalid()
        && descriptor(name, "UTF-8") != DescriptorCache::invalid();
}

std::string IconvCodec::decode(std::string_view bytes, const std::string& from)
{
    const iconv_t cd = descriptor("UTF-8", from);
    if (cd == DescriptorCache::invalid())
        return std::string(bytes);
    return convert(cd, bytes, [](std::string_view, std::string& out) {
        out += kReplacementCharacter;
        return std::size_t { 1 };
    });
}

std::string IconvCodec::encode(std::string_view utf8, const std::string& to, Stand stand, std::size_t* replaced)
{
    const iconv_t cd = descriptor(to, "UTF-8");
    if (cd == DescriptorCache::invalid())
        return std::string(utf8);
    return convert(cd, utf8, [&](std::string_view rest, std::string& out) {
        const std::size_t length = text::utf8SequenceLength(rest, 0);
        if (replaced)
            ++*replaced;
        const std::uint32_t c = length > 1 && length <= rest.size() ? codePointOf(rest.substr(0, length)) : 0;
        if (stand == Stand::Reference && c >= 0x80)
            out += "&#" + std::to_string(c) + ";";
        else
            out += '?';
        return length;
    });
}

} // namespace gw::charset
