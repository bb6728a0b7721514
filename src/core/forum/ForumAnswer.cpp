#include "ForumAnswer.h"

#include "core/html/HtmlDocument.h"
#include "core/html/HtmlEntities.h"
#include "core/model/Forum.h"
#include "core/text/LineList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace gw::forum {

namespace {

constexpr std::size_t kMaxMessageBytes = 300;

std::optional<nlohmann::json> parseJson(std::string_view answer)
{
    const std::string_view body = text::trimmed(answer);
    // Only an object or array counts as JSON, so a page that is just a number or a quoted word is
    // treated as text. Parsing does not throw; malformed input gives nullopt.
    if (body.empty() || (body.front() != '{' && body.front() != '['))
        return std::nullopt;
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

// Numbers, booleans and nulls are left out, so a marker cannot match them here.
void collectStrings(const nlohmann::json& value, std::string& out)
{
    if (value.is_string()) {
        out += value.get<std::string>();
        out += '\n';
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            out += key; // markers may name a key ("state") as well as a value
            out += '\n';
            collectStrings(item, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value)
            collectStrings(item, out);
    }
}

// Runs of white space as one space, the whole cut to a readable length on a character boundary.
std::string tidy(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            // A space is written only before a following character, which drops white space at
            // both ends.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    if (out.size() > kMaxMessageBytes) {
        std::size_t cut = kMaxMessageBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If one fills bytes 299 to 301,
        // the cut moves from 300 back to 299 and drops it whole.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
        out += "…";
    }
    return out;
}

std::string jsonMessage(const nlohmann::json& json)
{
    if (!json.is_object())
        return {};
    // The order is the priority; a key whose strings are blank lets the next one be tried.
    for (const char* key : { "message", "msg", "info", "error", "__error" }) {
        const auto it = json.find(key);
        if (it == json.end())
            continue;
        std::string text;
        collectStrings(*it, text);
        if (!text::isBlank(text))
            return tidy(text);
    }
    return {};
}

bool hasClass(const html::HtmlElement& element, std::string_view name)
{
    // The added spaces make whole names match: "alert_error" is not found in "alert_error_box".
    const std::string classes = " " + element.attribute("class") + " ";
    return classes.find(" " + std::string(name) + " ") != std::string::npos;
}

} // namespace

std::string jsonAnswerText(std::string_view answer)
{
    const auto json = parseJson(answer);
    if (!json)
        return {};
    std::string out;
    collectStrings(*json, out);
    return out;
}

bool answerMatches(std::string_view markers, const ForumAnswer& answer, bool emptyOK)
{
    if (text::isBlank(markers))
        return true;
    const auto lines = text::splitLines(markers);
    const auto found = [&](std::string_view where) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return !text::isBlank(line) && where.find(line) != std::string_view::npos;
        });
    };
    // The address a redirect ended at counts; the address the request went to does not.
    if (answer.redirected && found(answer.url))
        return true;
    if (text::isBlank(answer.text))
        return emptyOK && !answer.redirected;
    return found(answer.text) || found(jsonAnswerText(answer.text));
}

bool saysTooFast(const model::Forum& forum, std::string_view page)
{
    return !text::isBlank(forum.floodMarkers)
        && answerMatches(forum.floodMarkers, { {}, std::string(page), false }, false);
}

std::optional<bool> showsMember(const model::Forum& forum, std::string_view page)
{
    std::string logout(text::trimmed(forum.logoutPage));
    if (logout.starts_with("./"))
        logout.erase(0, 2);
    if (logout.empty())
        return std::nullopt;
    return html::decodeEntities(page).find(logout) != std::string::npos;
}

std::string forumMessage(std::string_view answer)
{
    if (text::isBlank(answer))
        return {};
    if (const auto json = parseJson(answer))
        return jsonMessage(*json);
    const auto document = html::HtmlDocument::loadPage(answer);
    if (!document)
        return {};
    std::string title;
    std::string fallback;
    for (const auto& element : document->elements()) {
        const std::string id = element.attribute("id");
        if (id == "messagetext" || id == "J_html_error") {
            const std::string text = tidy(element.text());
            if (!text.empty())
                return text;
        }
        if (fallback.empty() && (hasClass(element, "alert_error") || hasClass(element, "alert_info")))
            fallback = tidy(element.text());
        if (title.empty() && element.tagName() == "TITLE")
            title = tidy(element.text());
    }
    return fallback.empty() ? title : fallback;
}

std::string bareAnswerText(std::string_view answer)
{
    const auto document = html::HtmlDocument::loadPage(answer);
    if (!document)
        return {};
    for (const auto& element : document->elements()) {
        if (element.tagName() == "BODY") {
            const std::string text = element.text();
            return text.size() <= 200 ? tidy(text) : std::string();
        }
    }
    return {};
}

} // namespace gw::forum
