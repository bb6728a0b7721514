/*
 * Keys are kept as a byte trie in m_nodes, linked by index with node 0 as the root; add() grows it
 * and apply() walks it afresh from each position it reaches. A node's value is an index into
 * m_values, or -1 where no key ends.
 */
#include "LiteralReplacer.h"

namespace gw::text {

int LiteralReplacer::child(int node, unsigned char byte) const
{
    for (const auto& [b, target] : m_nodes[static_cast<std::size_t>(node)].next) {
        if (b == byte)
            return target;
    }
    return -1;
}

void LiteralReplacer::add(std::string_view key, std::string value)
{
    if (key.empty())
        return;
    int node = 0;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        int next = child(node, byte);
        if (next < 0) {
            next = static_cast<int>(m_nodes.size());
            m_nodes[static_cast<std::size_t>(node)].next.emplace_back(byte, next);
            // This can move all the nodes, so they are reached by index and no Node reference is
            // held across it.
            m_nodes.emplace_back();
        }
        node = next;
    }
    m_firstBytes.set(static_cast<unsigned char>(key[0]));
    Node& end = m_nodes[static_cast<std::size_t>(node)];
    if (end.value >= 0) {
        m_values[static_cast<std::size_t>(end.value)] = std::move(value);
    } else {
        end.value = static_cast<int>(m_values.size());
        m_values.push_back(std::move(value));
    }
}

std::string LiteralReplacer::apply(std::string_view text) const
{
    if (m_values.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        int value = -1;
        std::size_t length = 0;
        // Skips the walk for a byte that starts no key.
        if (m_firstBytes.test(static_cast<unsigned char>(text[i]))) {
            int node = 0;
            for (std::size_t k = i; k < text.size(); ++k) {
                node = child(node, static_cast<unsigned char>(text[k]));
                if (node < 0)
                    break;
                // Walks on after a hit to find a longer key: with keys "ab" and "abcd", "abce"
                // leaves value and length at "ab", and the scan resumes at "c".
                if (m_nodes[static_cast<std::size_t>(node)].value >= 0) {
                    value = m_nodes[static_cast<std::size_t>(node)].value;
                    length = k + 1 - i;
                }
            }
        }
        if (value >= 0) {
            out += m_values[static_cast<std::size_t>(value)];
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace gw::text
