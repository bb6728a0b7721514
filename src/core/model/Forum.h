#pragma once

#include "FieldTable.h"
#include "Proxy.h"

#include <span>
#include <string>

namespace gw::model {

// How a target takes posts: through its own web form (with its plugin as a switch of its own),
// or through a publishing system's REST API.
enum class TargetKind { Form, WordPress, Discourse };

// One target forum: a row of BBsConfig. Fields keep their column names and order.
struct Forum
{
    int id = 0;
    std::string name;
    std::string url;
    std::string indexPage;
    std::string loginPage;
    std::string logoutPage;
    std::string replyPage;
    std::string registerPage;
    std::string postPage;
    std::string charset;
    std::string proxyHost;
    std::string proxyPort;
    std::string proxyUser;
    std::string proxyPassword;
    std::string kind;
    std::string notes;
    bool isCurrent = false;
    int postEncoding = 0;
    std::string loginMarkers;
    std::string postMarkers;
    bool usesPlugin = false;
    std::string keyCode;
    // How posting and login treat this forum beyond its markers (all off or empty by default).
    bool emptyAnswerPosts = false; // an empty post answer that no redirect followed is a success
    int postInterval = 0; // seconds between two posts of one account
    int dailyQuota = 0; // posts per account and day, 0 for no limit
    std::string floodMarkers; // marker lines of a "posting too fast" refusal: retried later
    bool autoLogin = false; // accounts without cookies are logged in before they post
    std::string loginNextPattern; // a continuation link in the login answer to follow (regex)
    std::string postCheckUrl; // a page listing a board's threads ({fid}): did a post arrive?
    // Where posts go beyond forum forms: "form" (or empty), "wordpress", "discourse".
    std::string targetKind;
    std::string postStatus; // a WordPress post's status: publish (empty), draft, pending
    bool uploadImages = true; // a REST target gets the body's pictures uploaded to it

    model::Proxy proxy() const { return { proxyHost, proxyPort, proxyUser, proxyPassword }; }
    // BBSUrl ending with one "/": what the forum's relative addresses resolve against.
    std::string baseUrl() const { return url.ends_with('/') ? url : url + "/"; }
    TargetKind kindOfTarget() const;
    // A REST target signs every request with the account's key: no login, no cookies.
    bool postsThroughApi() const { return kindOfTarget() != TargetKind::Form; }
    bool operator==(const Forum&) const = default;

    static std::span<const model::FieldDesc<Forum>> fields();
};

} // namespace gw::model
