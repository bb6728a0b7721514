#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::text {

// Replaces many literal texts in one left-to-right pass: at each position the longest key
// that starts there is replaced and the scan goes on after it, so inserted values are never
// rescanned and the cost stays linear in the text (times the longest key).
class LiteralReplacer final
{
public:
    // An empty key is ignored; adding a key again replaces its value.
    void add(std::string_view key, std::string value);
    bool empty() const { return m_values.empty(); }
    std::string apply(std::string_view text) const;

private:
    struct Node
    {
        std::vector<std::pair<unsigned char, int>> next;
        int value = -1;
    };
    int child(int node, unsigned char byte) const;

    std::vector<Node> m_nodes { Node {} };
    std::vector<std::string> m_values;
    std::bitset<256> m_firstBytes;
};

} // namespace gw::text
