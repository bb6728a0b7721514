/*
 * Finds the article in a web page's HTML and returns its title, HTML and plain text. A pass parses
 * the page into a fresh tree, reads the title, deletes what cannot be article, sums up text and
 * links per element, lets text blocks give points to their ancestors and picks the best block with
 * the siblings that belong to it. The passes grow looser until one finds enough text, and the
 * heaviest result is kept. A body described in JSON-LD replaces the found text when it is far
 * longer.
 */
#include "ArticleFinder.h"

#include "HtmlDocument.h"
#include "HtmlElement.h"
#include "HtmlEntities.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gw::html {

namespace {

using Node = xmlNode;

// The view points into the node's own name, so it must not outlive the node. A node without a name
// gives an empty view, which is in none of the tag sets below.
std::string_view nameOf(const Node* node)
{
    return node->name ? reinterpret_cast<const char*>(node->name) : "";
}

bool isElement(const Node* node)
{
    return node->type == XML_ELEMENT_NODE;
}

// xmlGetProp hands back a copy that the caller has to free. A missing attribute and an empty one
// both come out as an empty string, so a caller that must tell them apart has to ask xmlHasProp,
// as hidden() does.
std::string attributeOf(Node* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

// Matches anywhere in the text, not whole words: "share" is also found in "shared-links". The
// words are compared as they stand, so callers pass text already in lower case.
bool containsAny(std::string_view text, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

// What class and id say, as the readers of the web's articles have learnt it: parts that are
// seldom the article, parts that weigh against it, and parts that weigh for it.
// "ad" and its kin only as a word of their own: "ad", "ads", "top-ad", "ad_box", "gg" (广告).
bool advertisement(std::string_view hints)
{
    // Cuts the hints at spaces, hyphens and underscores and compares whole words: "top-ad" gives
    // "top" and "ad" and matches, while "header" or "shadow" stays one word and does not.
    std::size_t start = 0;
    while (start < hints.size()) {
        std::size_t end = hints.find_first_of(" -_", start);
        if (end == std::string_view::npos)
            end = hints.size();
        const std::string_view word = hints.substr(start, end - start);
        if (word == "ad" || word == "ads" || word == "advert" || word == "adv" || word == "gg" || word == "guanggao"
            || word == "adsbygoogle")
            return true;
        start = end + 1;
    }
    return false;
}

// A match here is not final: drop() keeps the element if maybe() matches as well. "site-header" is
// dropped, while "article-header" stays because of "article".
bool unlikely(std::string_view hints)
{
    if (advertisement(hints))
        return true;
    return containsAny(hints,
                       { "-ad-",       "ai2html", "banner",     "breadcrumbs",  "combx",     "comment",  "community",
                         "cover-wrap", "disqus",  "extra",      "footer",       "gdpr",      "header",   "legends",
                         "menu",       "related", "remark",     "replies",      "rss",       "shoutbox", "sidebar",
                         "skyscraper", "social",  "sponsor",    "supplemental", "ad-break",  "agegate",  "pagination",
                         "pager",      "popup",   "yom-remote", "copyright",    "recommend", "hotnews",  "share",
                         "tooltip",    "popover", "rollover",   "hovercard" });
}

bool maybe(std::string_view hints)
{
    return containsAny(hints, { "and", "article", "body", "column", "content", "main", "shadow" });
}

bool negative(std::string_view hints)
{
    return containsAny(hints, { "-ad-",   "hidden",   "banner",   "combx",     "comment",    "com-",    "contact",
                                "foot",   "masthead", "media",    "meta",      "outbrain",   "promo",   "related",
                                "scroll", "share",    "shoutbox", "sidebar",   "skyscraper", "sponsor", "shopping",
                                "tags",   "tool",     "widget",   "recommend", "copyright" });
}

bool positive(std::string_view hints)
{
    return containsAny(hints,
                       { "article", "body", "content", "entry", "hentry", "h-entry", "main", "page", "pagination",
                         "post", "text", "blog", "story", "zhengwen", "neirong", "detail" });
}

// Gives -25, 0 or 25, however many words match. Hints that match both lists cancel out:
// "post-meta" has "post" for it and "meta" against it and weighs 0.
int classWeight(std::string_view hints)
{
    if (hints.empty())
        return 0;
    int weight = 0;
    if (negative(hints))
        weight -= 25;
    if (positive(hints))
        weight += 25;
    return weight;
}

// How hard a pass reads the page: a page whose article the strict pass loses is read again
// with fewer assumptions.
struct Strictness
{
    // Read by drop(): whether elements are removed for their class and id alone. The tags in
    // kDropped and hidden elements go in any case. findArticle() fills these three fields by
    // position, so their order matters.
    bool dropUnlikely = true;
    // Read by initialised() and clean(): when false, class and id neither raise nor lower a
    // block's score.
    bool weighClasses = true;
    // Read by clean(): when false, lists, tables and boxes stay, while link-heavy headings and
    // paragraphs are still removed.
    bool cleanBoxes = true;
};

// Removed with all they contain in every pass, whatever the strictness. "head" is among them,
// which is why the title has to be read before drop() runs.
const std::unordered_set<std::string_view> kDropped
    = { "script", "style",    "noscript", "iframe", "svg",   "button", "input",
        "select", "textarea", "nav",      "footer", "aside", "object", "embed",
        "canvas", "template", "link",     "meta",   "head",  "menu",   "dialog" };
// Children with these tags count as part of their parent's own run of text in measure(), so a
// sentence broken up by bold words or links is still weighed as one.
const std::unordered_set<std::string_view> kInline
    = { "a",     "b",   "strong", "em",   "i",    "u",    "span", "font", "br",      "img",    "sup", "sub",
        "small", "big", "code",   "mark", "abbr", "cite", "q",    "time", "s",       "strike", "del", "ins",
        "kbd",   "var", "label",  "tt",   "bdi",  "bdo",  "wbr",  "nobr", "picture", "source" };
// Elements that stand on lines of their own in the plain text. captionLike() also uses the set to
// decide which elements may be a label standing alone.
const std::unordered_set<std::string_view> kBlock
    = { "p",     "div",   "section",    "article", "main",       "li",     "ul",     "ol",      "dl", "dd", "dt",
        "h1",    "h2",    "h3",         "h4",      "h5",         "h6",     "pre",    "table",   "tr", "td", "th",
        "tbody", "thead", "blockquote", "figure",  "figcaption", "header", "center", "address", "hr", "br" };

// Ideographs, Hangul syllables and the Japanese kana. CJK punctuation such as the full stop at
// 0x3002 lies outside these ranges and weighs 1.
bool isCjk(char32_t c)
{
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xAC00 && c <= 0xD7AF)
        || (c >= 0x3040 && c <= 0x30FF);
}

// What a node's text weighs: a CJK character carries about as much as a short Latin word.
struct TextWeight
{
    double length = 0;
    int commas = 0;
    bool sentenceEnd = false;
};

// Adds to what the weight already holds and resets nothing. A run of white space counts 1 and
// leading white space counts nothing, so "你好, ok" weighs 2 + 2 + 1 + 1 + 2 = 8 with one comma.
void weigh(std::string_view text, TextWeight& weight)
{
    bool space = true;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t c = byte;
        std::size_t length = 1;
        // Decodes UTF-8 by hand. The length tests keep the reads inside the text: a sequence cut
        // off at the end falls through to the shorter forms or to a single byte, so the loop still
        // moves on.
        if (byte >= 0xF0 && i + 3 < text.size()) {
            c = ((byte & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6)
                | (text[i + 3] & 0x3Fu);
            length = 4;
        } else if (byte >= 0xE0 && i + 2 < text.size()) {
            c = ((byte & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            length = 3;
        } else if (byte >= 0xC0 && i + 1 < text.size()) {
            c = ((byte & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            length = 2;
        }
        i += length;
        const bool isSpace = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == 0xA0 || c == 0x3000;
        if (isSpace) {
            if (!space)
                weight.length += 1;
            space = true;
            continue;
        }
        space = false;
        weight.length += isCjk(c) ? 2.0 : 1.0;
        // Besides the Latin and full-width comma, the Chinese enumeration comma, full stop and
        // semicolon count too. The full stop at 0x3002 therefore both adds a comma and marks the
        // end of a sentence.
        if (c == ',' || c == 0xFF0C || c == 0x3001 || c == 0x3002 || c == 0xFF1B)
            ++weight.commas;
        if (c == '.' || c == 0x3002 || c == '!' || c == '?' || c == 0xFF01 || c == 0xFF1F)
            weight.sentenceEnd = true;
    }
}

struct Stats
{
    double text = 0; // all text below
    double links = 0; // text inside links below
    double own = 0; // text of the element's own run: text nodes and inline children
    int ownCommas = 0;
    int commas = 0;
    bool sentenceEnd = false;
    int paragraphs = 0, images = 0, items = 0, inputs = 0;
    // Raw points while score() runs. top() then scales a candidate's score down by its link
    // density, and gather() and clean() read the scaled value.
    double score = 0;
    // Set by initialised() once the element has its starting score. Elements that never received
    // points stay out of the choice in top().
    bool candidate = false;
};

// Runs after a walk has ended, since the walk still follows the links of the nodes it visits. The
// callers do not descend into a node they have listed, so no list holds both an element and
// something inside it.
void removeAll(const std::vector<Node*>& nodes)
{
    for (Node* node : nodes) {
        xmlUnlinkNode(node);
        HtmlDocument::dispose(node);
    }
}

// Works on one tree for one pass, in a fixed order: drop(), measure(), score(), top(), gather(),
// then clean() for the gathered parts. Measuring before dropping would leave the removed text in
// the totals of its ancestors. The statistics are keyed by node address and are not updated when
// clean() removes something. The tree belongs to the caller and must outlive the Finder.
class Finder
{
public:
    Finder(Node* root, Strictness strictness)
        : m_root(root)
        , m_strictness(strictness)
    {
    }

    void drop()
    {
        std::vector<Node*> doomed;
        walk(m_root, [&](Node* node) {
            // Comments are listed for removal by the comma expression, which then yields false.
            // Text and other nodes just let the walk go on.
            if (!isElement(node))
                return node->type != XML_COMMENT_NODE || (doomed.push_back(node), false);
            const std::string_view name = nameOf(node);
            if (kDropped.contains(name) || hidden(node)) {
                doomed.push_back(node);
                return false;
            }
            // The page's frame and the elements that name the article themselves are never dropped
            // for their class. Links are spared too, as they may stand in the middle of a
            // sentence.
            if (m_strictness.dropUnlikely && name != "body" && name != "html" && name != "article" && name != "main"
                && name != "a") {
                const std::string hints = hintsOf(node);
                if (!hints.empty() && unlikely(hints) && !maybe(hints)) {
                    doomed.push_back(node);
                    return false;
                }
            }
            return true;
        });
        removeAll(doomed);
    }

    void measure() { measure(m_root); }

    void score()
    {
        walk(m_root, [&](Node* node) {
            if (!isElement(node))
                return false;
            const std::string_view name = nameOf(node);
            Stats& stats = m_stats[node];
            // Paragraph-like tags are text blocks by name; general containers become one when they
            // hold text of their own. Either way less than 25 of own text earns nothing, but the
            // walk still goes on to the children.
            const bool textBlock = name == "p" || name == "pre" || name == "td" || name == "blockquote"
                || ((name == "div" || name == "section" || name == "article" || name == "font" || name == "center"
                     || name == "span" || name == "li")
                    && stats.own >= 25);
            if (!textBlock || stats.own < 25)
                return true;
            // One point for the block, one per comma and up to three for length, the full three
            // being reached at 300. Own text of 250 with 4 commas gives 1 + 4 + 2.5 = 7.5.
            const double points = 1 + stats.ownCommas + std::min(stats.own / 100.0, 3.0);
            // A box that holds its text itself, without paragraphs, is where the article is.
            if (name != "p" && name != "pre" && name != "li")
                initialised(node).score += points;
            Node* ancestor = node->parent;
            // The points thin out on the way up, with dividers 1, 2, 6, 9 and 12 for five levels.
            // A block worth 6 gives its parent 6, its grandparent 3 and the next ancestor 1, so
            // the closest common box of many paragraphs comes out ahead.
            for (int level = 0; ancestor && isElement(ancestor) && level < 5; ++level, ancestor = ancestor->parent) {
                Stats& up = initialised(ancestor);
                const double divider = level == 0 ? 1 : level == 1 ? 2 : level * 3;
                up.score += points / divider;
            }
            return true;
        });
    }

    Node* top()
    {
        // In document order, so that of two equal scores the earlier block wins on every run.
        std::vector<std::pair<Node*, double>> candidates;
        walk(m_root, [&](Node* node) {
            if (!isElement(node))
                return false;
            if (const auto found = m_stats.find(node); found != m_stats.end() && found->second.candidate) {
                // The visit reaches a node once, so its score is scaled once. A second call of
                // top() would scale it again. A block whose text is half links keeps half its
                // points.
                found->second.score *= 1 - density(found->second);
                candidates.emplace_back(node, found->second.score);
            }
            return true;
        });
        if (candidates.empty())
            return nullptr;
        // max_element returns the first of equal maxima, which the comparison by score alone
        // relies on for the document order kept above.
        const auto first = std::max_element(candidates.begin(), candidates.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        Node* best = first->first;
        double bestScore = first->second;
        // A parent that scores nearly as well holds the article with its other parts.
        double last = bestScore;
        for (Node* parent = best->parent; parent && isElement(parent) && nameOf(parent) != "body";
             parent = parent->parent) {
            const auto found = m_stats.find(parent);
            if (found == m_stats.end() || !found->second.candidate)
                continue;
            // Since the climb starts at the highest score, no parent can beat it at first; a move
            // happens where the scores fall and then rise again. From 60, a parent with 25 is
            // passed because it is at least 20, and a grandparent with 30 beats 25 and becomes the
            // new best. From there the limit is 30 / 3 = 10.
            if (found->second.score < bestScore / 3)
                break;
            if (found->second.score > last) {
                best = parent;
                bestScore = found->second.score;
            }
            last = found->second.score;
        }
        return best;
    }

    // The top block and the siblings that belong with it.
    std::vector<Node*> gather(Node* top)
    {
        const double topScore = m_stats[top].score;
        const double threshold = std::max(10.0, topScore * 0.2);
        const std::string topClass = attributeOf(top, "class");
        std::vector<Node*> parts;
        Node* parent = top->parent;
        // When the body itself is the top block, it already holds the whole visible page and is
        // taken alone.
        if (!parent || nameOf(parent) == "html") {
            parts.push_back(top);
            return parts;
        }
        for (Node* sibling = parent->children; sibling; sibling = sibling->next) {
            if (sibling == top) {
                parts.push_back(sibling);
                continue;
            }
            if (!isElement(sibling))
                continue;
            const Stats& stats = m_stats[sibling];
            double bonus = 0;
            // A sibling of the same class needs less. With a top score of 30 the threshold is 10
            // and the bonus 6, so 4 points are enough. From 50 upwards the bonus equals the
            // threshold, and a candidate with no points at all still passes.
            if (!topClass.empty() && attributeOf(sibling, "class") == topClass)
                bonus = topScore * 0.2;
            if (stats.candidate && stats.score + bonus >= threshold) {
                parts.push_back(sibling);
            } else if (nameOf(sibling) == "p" || nameOf(sibling) == "figure") {
                const double linkDensity = density(stats);
                // A paragraph too short to score is still taken if it has more than 80 of text
                // with few links, or if it is a shorter one without links that ends a sentence. A
                // figure is taken whatever its text.
                if ((stats.text > 80 && linkDensity < 0.25) || (stats.text > 0 && linkDensity == 0 && stats.sentenceEnd)
                    || nameOf(sibling) == "figure")
                    parts.push_back(sibling);
            }
        }
        return parts;
    }

    // Lists, tables and boxes inside the article that look like anything but its text.
    void clean(Node* part)
    {
        std::vector<Node*> doomed;
        walk(part, [&](Node* node) {
            // The part itself is never removed, as findOnce() goes on using it after this call.
            if (!isElement(node) || node == part)
                return true;
            const std::string_view name = nameOf(node);
            const bool box = name == "table" || name == "ul" || name == "ol" || name == "div" || name == "section"
                || name == "dl" || name == "header";
            const bool heading = name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
            const std::string hints = hintsOf(node);
            const int weight = m_strictness.weighClasses ? classWeight(hints) : 0;
            const Stats& stats = m_stats[node];
            if (heading) {
                // A heading is kept or removed whole; a class that weighs against it or more than
                // a third of link text removes it.
                if (weight < 0 || density(stats) > 0.33)
                    doomed.push_back(node);
                return false;
            }
            // A paragraph that is one link is a pointer to another article.
            if (name == "p" && stats.text > 0 && stats.text < 300 && density(stats) > 0.8) {
                doomed.push_back(node);
                return false;
            }
            if (!box || !m_strictness.cleanBoxes)
                return true;
            // A candidate's score already includes its class weight, so the class counts twice
            // here. A div with the class "tags-box" that gained 30 points and has no links stands
            // at 5 - 25 + 30 = 10, and -25 + 10 is below zero, so it goes.
            if (weight + (stats.candidate ? stats.score : 0) < 0) {
                doomed.push_back(node);
                return false;
            }
            // Many commas mean prose, so the box stays whatever its links and pictures. Boxes
            // inside it are still looked at.
            if (stats.commas >= 10)
                return true;
            const double linkDensity = density(stats);
            const bool list = name == "ul" || name == "ol";
            // Among the cases: a gallery with 3 pictures, one paragraph and hardly any text; a box
            // with 8 list items, 2 paragraphs and many links; a nearly empty box without pictures,
            // unless it is a div. Above 0.2 link density a box goes too, but a class in its favour
            // raises that limit to 0.5, and so does more than 200 of text in a list.
            const bool remove = (stats.images > 1 && stats.paragraphs * 2 < stats.images && stats.text < 100)
                || (!list && stats.items > stats.paragraphs + 3 && linkDensity > 0.2)
                || (stats.inputs > stats.paragraphs / 3 + 1) || (stats.text < 25 && stats.images == 0 && name != "div")
                || (weight < 25 && linkDensity > 0.2 && !(list && linkDensity < 0.5 && stats.text > 200))
                || (weight >= 25 && linkDensity > 0.5);
            if (remove) {
                doomed.push_back(node);
                return false;
            }
            return true;
        });
        removeAll(doomed);
    }

private:
    // Visits parents before children and siblings in document order, which is why the children are
    // pushed from last to first. The stack is kept by hand, so deep nesting costs no recursion. A
    // visitor that returns false skips what is below the node. It must not unlink nodes, because
    // their sibling and child links are still needed.
    template <typename Visit> static void walk(Node* root, const Visit& visit)
    {
        std::vector<Node*> stack { root };
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            if (!visit(node))
                continue;
            for (Node* child = node->last; child; child = child->prev)
                stack.push_back(child);
        }
    }

    // Class and id are joined by a space so that their words do not run together. With neither
    // present that lone space is all there is, and the result is empty.
    static std::string hintsOf(Node* node)
    {
        const std::string hints = attributeOf(node, "class") + " " + attributeOf(node, "id");
        return hints.size() <= 1 ? std::string() : text::toAsciiLower(hints);
    }

    static bool hidden(Node* node)
    {
        // The attribute counts by being there, even without a value, so its presence is tested and
        // not its content.
        if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("hidden")))
            return true;
        if (attributeOf(node, "aria-hidden") == "true")
            return true;
        std::string style = text::toAsciiLower(attributeOf(node, "style"));
        // Without its spaces, "display: none" and "display:none" read the same. Rules in style
        // sheets are not looked at, just the element's own style.
        style.erase(std::remove(style.begin(), style.end(), ' '), style.end());
        return style.find("display:none") != std::string::npos || style.find("visibility:hidden") != std::string::npos;
    }

    static double density(const Stats& stats) { return stats.text > 0 ? std::min(1.0, stats.links / stats.text) : 0; }

    // Gives a node its starting score from tag and class the first time points reach it, and
    // returns the same entry afterwards. The flag keeps the base from being added again with every
    // paragraph. References into an unordered_map survive later insertions, so score() may hold
    // one while asking for others.
    Stats& initialised(Node* node)
    {
        Stats& stats = m_stats[node];
        if (stats.candidate)
            return stats;
        stats.candidate = true;
        const std::string_view name = nameOf(node);
        if (name == "div" || name == "article" || name == "section" || name == "main")
            stats.score += 5;
        else if (name == "pre" || name == "td" || name == "blockquote")
            stats.score += 3;
        else if (name == "address" || name == "ol" || name == "ul" || name == "dl" || name == "dd" || name == "dt"
                 || name == "li" || name == "form")
            stats.score -= 3;
        else if ((name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') || name == "th")
            stats.score -= 5;
        if (m_strictness.weighClasses)
            stats.score += classWeight(hintsOf(node));
        return stats;
    }

    // Bottom up, without recursion: pages nest deeply.
    void measure(Node* root)
    {
        // A node goes on the stack twice: first to push its children, then, with the flag set, to
        // add them up. By then everything below it has been popped and its statistics are
        // complete.
        std::vector<std::pair<Node*, bool>> stack { { root, false } };
        while (!stack.empty()) {
            auto [node, done] = stack.back();
            stack.pop_back();
            if (!done) {
                stack.push_back({ node, true });
                for (Node* child = node->children; child; child = child->next) {
                    if (isElement(child))
                        stack.push_back({ child, false });
                }
                continue;
            }
            Stats& stats = m_stats[node];
            for (Node* child = node->children; child; child = child->next) {
                if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                    TextWeight weight;
                    weigh(child->content ? reinterpret_cast<const char*>(child->content) : "", weight);
                    stats.text += weight.length;
                    stats.own += weight.length;
                    stats.commas += weight.commas;
                    stats.ownCommas += weight.commas;
                    stats.sentenceEnd = stats.sentenceEnd || weight.sentenceEnd;
                    continue;
                }
                if (!isElement(child))
                    continue;
                const Stats& below = m_stats[child];
                const std::string_view childName = nameOf(child);
                stats.text += below.text;
                // A link turns all its text into link text, while other children pass on what
                // their own links hold.
                stats.links += childName == "a" ? below.text : below.links;
                stats.commas += below.commas;
                stats.sentenceEnd = stats.sentenceEnd || below.sentenceEnd;
                stats.paragraphs += below.paragraphs + (childName == "p" ? 1 : 0);
                stats.images += below.images + (childName == "img" ? 1 : 0);
                stats.items += below.items + (childName == "li" ? 1 : 0);
                stats.inputs += below.inputs + (childName == "input" ? 1 : 0);
                if (kInline.contains(childName)) {
                    // Link text counts at 30 percent towards the own run, so rows of links rarely
                    // pass for prose. A div with 40 of plain text and a link of 50 has 55 of own
                    // text, 90 of text and 50 in links.
                    stats.own += childName == "a" ? below.text * 0.3 : below.own;
                    stats.ownCommas += below.ownCommas;
                }
            }
        }
    }

    Node* m_root;
    Strictness m_strictness;
    std::unordered_map<Node*, Stats> m_stats;
};

bool captionLike(Node* node)
{
    const std::string_view name = nameOf(node);
    if (name == "figcaption")
        return true;
    // The hints are matched as substrings, so a class such as "photo-caption" is enough, on any
    // tag.
    const std::string hints = text::toAsciiLower(attributeOf(node, "class") + " " + attributeOf(node, "id"));
    if (containsAny(hints, { "caption", "credit" }))
        return true;
    // A line that only says an advertisement stands here.
    if (!kBlock.contains(name) || name == "br")
        return false;
    xmlChar* raw = xmlNodeGetContent(node);
    std::string text = raw ? text::toAsciiLower(reinterpret_cast<const char*>(raw)) : "";
    xmlFree(raw);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    // The whole trimmed text has to equal a label. A paragraph that merely begins with "Related"
    // is kept.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Labels of the parts around an article that stand alone on their line.
    static const std::unordered_set<std::string_view> kLabels = { "advertisement",
                                                                  "广告",
                                                                  "ad",
                                                                  "sponsored",
                                                                  "tags",
                                                                  "tags:",
                                                                  "share",
                                                                  "share this:",
                                                                  "share this",
                                                                  "share this article",
                                                                  "related",
                                                                  "related:",
                                                                  "related articles",
                                                                  "related stories",
                                                                  "you may also like",
                                                                  "you may also like...",
                                                                  "read more",
                                                                  "read more:",
                                                                  "comments",
                                                                  "相关阅读",
                                                                  "相关新闻",
                                                                  "分享到：" };
    return kLabels.contains(text);
}

// Turns a subtree into lines of text. An element is met twice, before and after its children, and
// a block ends the current line both times unless it is already ended. As white space after a line
// break is swallowed too, no empty lines arise, and several br in a row give a single break.
void appendText(Node* root, std::string& out)
{
    std::vector<std::pair<Node*, bool>> stack { { root, false } };
    while (!stack.empty()) {
        auto [node, done] = stack.back();
        stack.pop_back();
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            const char* text = node->content ? reinterpret_cast<const char*>(node->content) : "";
            for (const char* c = text; *c; ++c) {
                const bool space = *c == ' ' || *c == '\n' || *c == '\t' || *c == '\r';
                if (space) {
                    if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                        out += ' ';
                } else {
                    out += *c;
                }
            }
            continue;
        }
        if (!isElement(node))
            continue;
        const std::string_view name = nameOf(node);
        // The text is the article's prose: pictures' captions and credits stay in the HTML only.
        if (!done && captionLike(node))
            continue;
        const bool block = kBlock.contains(name);
        if (done) {
            if (block && !out.empty() && out.back() != '\n') {
                while (!out.empty() && out.back() == ' ')
                    out.pop_back();
                out += '\n';
            }
            continue;
        }
        if (name == "br" || (block && !out.empty() && out.back() != '\n')) {
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            if (!out.empty() && out.back() != '\n')
                out += '\n';
        }
        stack.push_back({ node, true });
        for (Node* child = node->last; child; child = child->prev)
            stack.push_back({ child, false });
    }
}

std::string titleOf(const HtmlDocument& document)
{
    std::string title;
    std::string heading;
    for (const auto& element : document.elements()) {
        const std::string tag = element.tagName();
        // The first of these that is not empty wins, in the order of elements(). A title element
        // that comes before og:title is therefore the one used.
        if (tag == "META" && title.empty()
            && (element.attribute("property") == "og:title" || element.attribute("name") == "twitter:title"))
            title = element.attribute("content");
        else if (tag == "TITLE" && title.empty())
            title = element.text();
        else if (tag == "H1" && heading.empty())
            heading = element.text();
    }
    // The heading is preferred when the title contains it: "Rain floods town - The Site" with the
    // heading "Rain floods town" gives the heading. A heading that is not in the title may be the
    // site's name, so the title is split instead.
    if (!heading.empty() && (title.empty() || title.find(heading) != std::string::npos))
        return heading;
    // "The article - The Site": the longest part.
    for (const char* separator : { " | ", " - ", " _ ", "_", " – ", " — " }) {
        if (title.find(separator) == std::string::npos)
            continue;
        // The first separator in the list that occurs decides, and others are left alone: "A long
        // headline - News | Site" is cut at " | " and gives "A long headline - News". Lengths are
        // compared in bytes.
        std::string best;
        std::size_t pos = 0;
        while (pos <= title.size()) {
            const std::size_t next = std::min(title.find(separator, pos), title.size());
            if (next - pos > best.size())
                best = title.substr(pos, next - pos);
            pos = next + std::strlen(separator);
        }
        return best;
    }
    return title;
}

} // namespace

namespace {

// Looks at the first h1 directly below the part and no further. It returns right after disposing
// of it, since the loop would otherwise read the next link of a node that is gone.
void dropHeading(Node* part, const std::string& title)
{
    for (Node* child = part->children; child; child = child->next) {
        if (!isElement(child) || nameOf(child) != "h1")
            continue;
        if (HtmlElement(child).text() == title) {
            xmlUnlinkNode(child);
            HtmlDocument::dispose(child);
        }
        return;
    }
}

// One reading of the page; empty text when no block looks like an article.
FoundArticle findOnce(std::string_view page, Strictness strictness)
{
    FoundArticle article;
    // Parsed anew for every pass, because drop() and clean() remove nodes that a looser pass may
    // want to keep.
    const auto document = HtmlDocument::loadPage(page);
    if (!document)
        return article;
    // Has to come before drop(), which deletes the head with its title and meta elements. The
    // title is thus set even when no block is found.
    article.title = titleOf(*document);
    Node* root = xmlDocGetRootElement(document->document());
    if (!root)
        return article;
    Finder finder(root, strictness);
    finder.drop();
    finder.measure();
    finder.score();
    Node* top = finder.top();
    if (!top)
        return article;
    // The parts were collected beforehand, so cleaning inside one does not disturb the loop.
    // Cleaning comes before the HTML and the text are taken, so both lack the same boxes.
    for (Node* part : finder.gather(top)) {
        finder.clean(part);
        // The article's own heading is its title, not its text.
        if (nameOf(part) == "h1")
            continue;
        dropHeading(part, article.title);
        article.html += HtmlElement(part).outerHtml();
        appendText(part, article.text);
    }
    while (!article.text.empty() && (article.text.back() == '\n' || article.text.back() == ' '))
        article.text.pop_back();
    return article;
}

// Uses the same measure as the block scores, so 125 Chinese characters weigh as much as 250 Latin
// letters.
double weightOf(const std::string& text)
{
    TextWeight weight;
    weigh(text, weight);
    return weight.length;
}

} // namespace

// The article's text as the page describes itself for search engines (schema.org's articleBody
// in JSON-LD): pages whose body their scripts draw still carry it.
std::string describedBody(std::string_view page)
{
    std::string body;
    // Searches objects and arrays at any depth, as the article may sit inside a list of other
    // entries. The lambda receives itself as an argument in order to recurse. The longest string
    // wins, by bytes, across all scripts of the page.
    const auto find = [&](const auto& self, const nlohmann::json& value) -> void {
        if (value.is_object()) {
            if (const auto text = value.find("articleBody");
                text != value.end() && text->is_string() && text->get<std::string>().size() > body.size())
                body = text->get<std::string>();
            for (const auto& [key, member] : value.items())
                self(self, member);
        } else if (value.is_array()) {
            for (const auto& member : value)
                self(self, member);
        }
    };
    constexpr std::string_view kType = "application/ld+json";
    for (std::size_t at = page.find(kType); at != std::string_view::npos; at = page.find(kType, at + 1)) {
        const std::size_t open = page.find('>', at);
        const std::size_t close = open == std::string_view::npos ? open : page.find("</script", open);
        // If no tag end or closing script tag follows here, none follows a later match either, so
        // the search ends.
        if (close == std::string_view::npos)
            break;
        const std::string_view script = page.substr(open + 1, close - open - 1);
        // With exceptions turned off, broken JSON comes back as a discarded value and leads to the
        // search by hand below.
        const auto document = nlohmann::json::parse(script, nullptr, false);
        if (!document.is_discarded()) {
            find(find, document);
            continue;
        }
        // Pages often write JSON-LD a browser forgives (two objects, a stray comma): the string
        // itself is still read whole.
        constexpr std::string_view kKey = "\"articleBody\"";
        for (std::size_t key = script.find(kKey); key != std::string_view::npos; key = script.find(kKey, key + 1)) {
            std::size_t quote = script.find_first_not_of(" \t\r\n:", key + kKey.size());
            if (quote == std::string_view::npos || script[quote] != '"')
                continue;
            std::size_t end = quote + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. If the closing quote is missing, end may run past the script; substr
            // shortens the piece and the parse then fails, leaving body unchanged.
            while (end < script.size() && script[end] != '"')
                end += script[end] == '\\' ? 2 : 1;
            // The piece keeps both quotes, which makes it a complete JSON value, and the parser
            // resolves its escapes.
            const auto value = nlohmann::json::parse(script.substr(quote, end + 1 - quote), nullptr, false);
            if (value.is_string() && value.get<std::string>().size() > body.size())
                body = value.get<std::string>();
        }
    }
    // JSON parsing leaves HTML entities in the string as they are, so they are decoded at the end.
    return decodeEntities(body);
}

FoundArticle findArticle(std::string_view page)
{
    // Shorter than this, an article found by the strict pass is more likely a fragment of it.
    constexpr double kEnough = 250;
    // Each pass gives up one more assumption: first the removal by class and id, then the class
    // weights, then the cleaning of boxes.
    const Strictness passes[]
        = { { true, true, true }, { false, true, true }, { false, false, true }, { false, false, false } };
    FoundArticle best;
    // Below any real weight, so the first pass is kept even if it found no text, and its title is
    // not lost.
    double bestWeight = -1;
    for (const auto& pass : passes) {
        FoundArticle found = findOnce(page, pass);
        const double weight = weightOf(found.text);
        // A looser pass is kept when it finds more: the strict one lost part of the article.
        if (bestWeight < 0 || weight > bestWeight) {
            best = std::move(found);
            bestWeight = weight;
        }
        if (bestWeight >= kEnough)
            break;
    }
    // Far more text described than found: the page's scripts draw its body.
    if (const std::string described = describedBody(page); weightOf(described) > std::max(2 * bestWeight, kEnough)) {
        best.text = described;
        // The HTML is rebuilt from the described lines so that it matches the text. They are plain
        // text and are escaped, or a "<" in them would be read as markup. The title found in the
        // page stays.
        best.html.clear();
        for (const auto& line : text::splitLines(described)) {
            if (!text::isBlank(line))
                best.html += "<p>" + escapeHtml(line) + "</p>";
        }
    }
    return best;
}

} // namespace gw::html
