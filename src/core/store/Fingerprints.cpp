#include "Fingerprints.h"

#include "Database.h"
#include "Schema.h"
#include "core/text/NearCopy.h"

#include <algorithm>
#include <map>

namespace gw::store {

namespace {

constexpr int kBands = 4;

int bandOf(std::uint64_t hash, int band)
{
    return static_cast<int>((hash >> (16 * band)) & 0xFFFF);
}

std::uint64_t hashOf(const Statement& statement, int firstBand)
{
    std::uint64_t hash = 0;
    for (int band = 0; band < kBands; ++band)
        hash |= static_cast<std::uint64_t>(statement.integer(firstBand + band) & 0xFFFF) << (16 * band);
    return hash;
}

// The 16-bit values within `bits` bits of value.
void neighbours(int value, int bits, int from, std::vector<int>& out)
{
    out.push_back(value);
    if (bits == 0)
        return;
    for (int bit = from; bit < 16; ++bit)
        neighbours(value ^ (1 << bit), bits - 1, bit + 1, out);
}

} // namespace

void Fingerprints::add(const FingerprintEntry& entry)
{
    Statement(m_db,
              "INSERT INTO Fingerprint (SiteID, ForumID, BoardID, URL, Title, Band0, Band1, Band2, Band3, Body, "
              "FdateTemp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(entry.ruleId, entry.forumId, entry.boardId, entry.url, entry.title, bandOf(entry.hash, 0),
                 bandOf(entry.hash, 1), bandOf(entry.hash, 2), bandOf(entry.hash, 3), entry.body, nowText())
        .run();
}

std::vector<NearFingerprint> Fingerprints::near(int forumId, std::uint64_t hash, int maxBits, const std::string& since)
{
    maxBits = std::clamp(maxBits, 0, kMaxBits);
    // Fingerprints are written in time order: the first one since then bounds the IDs.
    Statement first(m_db, "SELECT ID FROM Fingerprint WHERE FdateTemp >= ? ORDER BY FdateTemp, ID LIMIT 1");
    first.bindAll(since);
    if (!first.step())
        return {};
    const int firstId = first.integer(0);
    std::map<int, int> found; // id, distance
    for (int band = 0; band < kBands; ++band) {
        std::vector<int> values;
        neighbours(bandOf(hash, band), maxBits / kBands, 0, values);
        // "+ID": the band's index, not the ID range, finds the candidates.
        std::string sql = "SELECT ID, Band0, Band1, Band2, Band3 FROM Fingerprint WHERE ForumID = ? AND Band"
            + std::to_string(band) + " IN (";
        for (std::size_t i = 0; i < values.size(); ++i)
            sql += i ? ", ?" : "?";
        Statement statement(m_db, sql + ") AND +ID >= ?");
        int index = 0;
        statement.bind(++index, forumId);
        for (const int value : values)
            statement.bind(++index, value);
        statement.bind(++index, firstId);
        while (statement.step()) {
            const int distance = text::hammingDistance(hash, hashOf(statement, 1));
            if (distance <= maxBits)
                found.emplace(statement.integer(0), distance);
        }
    }
    std::vector<NearFingerprint> near;
    Statement details(m_db, "SELECT URL, Title, Body FROM Fingerprint WHERE ID = ?");
    for (const auto& [id, distance] : found) {
        details.reset();
        details.bindAll(id);
        if (details.step())
            near.push_back({ id, details.text(0), details.text(1), details.text(2), distance });
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const NearFingerprint& a, const NearFingerprint& b) { return a.distance < b.distance; });
    return near;
}

void Fingerprints::holdBack(int ruleId, const std::string& url, const std::string& title,
                            const NearFingerprint& earlier)
{
    Statement(m_db,
              "INSERT INTO SimilarSkip (SiteID, URL, Title, EarlierTitle, EarlierURL, Distance, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bindAll(ruleId, url, title, earlier.title, earlier.url, earlier.distance, nowText())
        .run();
}

std::vector<HeldBackArticle> Fingerprints::heldBack(int ruleId)
{
    Statement statement(m_db,
                        "SELECT ID, URL, Title, EarlierTitle, EarlierURL, Distance, FdateTemp FROM SimilarSkip "
                        "WHERE SiteID = ? ORDER BY ID");
    statement.bindAll(ruleId);
    std::vector<HeldBackArticle> held;
    while (statement.step())
        held.push_back({ statement.integer(0), statement.text(1), statement.text(2), statement.text(3),
                         statement.text(4), statement.integer(5), statement.text(6) });
    return held;
}

} // namespace gw::store
