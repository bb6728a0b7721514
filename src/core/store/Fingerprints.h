#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw::store {

class Database;

// A posted article as its fingerprint keeps it.
struct FingerprintEntry
{
    int ruleId = 0;
    int forumId = 0;
    std::string boardId;
    std::string url;
    std::string title;
    std::uint64_t hash = 0;
    std::string body; // the text compared (markup gone)
};

// An earlier post whose fingerprint is near a new article's.
struct NearFingerprint
{
    int id = 0;
    std::string url;
    std::string title;
    std::string body;
    int distance = 0; // differing bits
};

// An article held back because a near copy of it was posted.
struct HeldBackArticle
{
    int id = 0;
    std::string url;
    std::string title;
    std::string earlierTitle;
    std::string earlierUrl;
    int distance = 0;
    std::string date;
};

// The fingerprints of posted articles and the articles held back as near copies; over a
// connection of the owner's. A lookup reads the fingerprints that share one of four 16-bit
// bands with the one asked for (or come within a bit or two of it, for wider searches): any
// fingerprint within maxBits agrees with it in some band to within maxBits / 4 bits.
class Fingerprints final
{
public:
    explicit Fingerprints(Database& db)
        : m_db(db)
    {
    }

    void add(const FingerprintEntry& entry);
    // The forum's fingerprints written since `since` ("YYYY-MM-DD HH:MM:SS") within maxBits of
    // hash (at most 15), nearest first.
    std::vector<NearFingerprint> near(int forumId, std::uint64_t hash, int maxBits, const std::string& since);

    void holdBack(int ruleId, const std::string& url, const std::string& title, const NearFingerprint& earlier);
    // The rule's articles held back, oldest first.
    std::vector<HeldBackArticle> heldBack(int ruleId);

    static constexpr int kMaxBits = 15;

private:
    Database& m_db;
};

} // namespace gw::store
