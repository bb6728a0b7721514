#include "SynonymList.h"

#include "Home.h"
#include "StoreError.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace gw::store {

const SynonymPairs& SynonymList::defaults()
{
    static const SynonymPairs pairs = { { "的", "地" }, { "自己", "本身" }, { "国外", "外国" } };
    return pairs;
}

std::filesystem::path SynonymList::path()
{
    return Home::path() / "synonyms.txt";
}

SynonymPairs SynonymList::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return defaults();
    SynonymPairs pairs;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        pairs.push_back({ line.substr(0, equals), line.substr(equals + 1) });
    }
    return pairs;
}

void SynonymList::write(const std::filesystem::path& file, const SynonymPairs& pairs)
{
    std::ostringstream text;
    for (const auto& pair : pairs) {
        const auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
        if (pair.word.empty() || pair.word.find('=') != std::string::npos || breaks(pair.word)
            || breaks(pair.replacement))
            continue;
        text << pair.word << '=' << pair.replacement << '\n';
    }
    // Written beside and moved into place: a table is never half written.
    const auto temporary = std::filesystem::path(file).concat(".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush())
            throw StoreError("cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec)
        throw StoreError("cannot write " + file.string() + ": " + ec.message());
}

std::shared_ptr<const SynonymPairs> SynonymList::current()
{
    struct Cached
    {
        std::filesystem::path file;
        std::filesystem::file_time_type stamp;
        bool present = false;
        std::shared_ptr<const SynonymPairs> pairs;
    };
    static std::mutex mutex;
    static Cached cached;
    const auto file = path();
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    const std::lock_guard lock(mutex);
    if (!cached.pairs || cached.file != file || cached.present != !ec || (!ec && cached.stamp != stamp))
        cached = { file, stamp, !ec, std::make_shared<const SynonymPairs>(read(file)) };
    return cached.pairs;
}

void SynonymList::ensure()
{
    if (!std::filesystem::exists(path()))
        write(path(), defaults());
}

} // namespace gw::store
