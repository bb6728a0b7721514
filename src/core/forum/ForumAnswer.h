#pragma once

#include "core/model/Forum.h"

#include <optional>
#include <string>
#include <string_view>

namespace gw::forum {

// What a forum answered a login or a post with, after any redirects were followed: the final
// address and page (local text).
struct ForumAnswer
{
    std::string url;
    std::string text;
    bool redirected = false; // the first answer sent the request elsewhere
};

// The strings of a JSON answer ({"state":"success","message":["\u64cd..."]}), decoded and one per
// line; empty when the answer is not JSON.
std::string jsonAnswerText(std::string_view answer);

// Judges an answer by marker lines: no markers pass everything (stored forums without markers
// keep that meaning); an empty answer passes only when no redirect took the request elsewhere and
// the forum says empty answers are fine; otherwise a marker must occur in the final address, the
// page, or the decoded text of a JSON page.
bool answerMatches(std::string_view markers, const ForumAnswer& answer, bool emptyOK);

// The page is the forum's "posting too fast" refusal (a FloodInfo marker occurs in it).
bool saysTooFast(const model::Forum& forum, std::string_view page);

// Whether a page of the forum is shown to a logged-in member: it links the forum's logout
// address (BBSlogoutURL). Empty when the forum names no logout address.
std::optional<bool> showsMember(const model::Forum& forum, std::string_view page);

// The forum's own words in an answer: the message of a JSON answer, the message block of a
// Discuz! or PhpWind page, else the page title. Empty when there is nothing readable.
std::string forumMessage(std::string_view answer);
// The whole text of a short answer that is nothing but a message ("<p>密码错误</p>"); "" for a
// page of any length.
std::string bareAnswerText(std::string_view answer);

} // namespace gw::forum
