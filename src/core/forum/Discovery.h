#pragma once

#include "core/model/Forum.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {
class Database;
}

namespace gw::forum {

// Describing a forum from its own pages, for the forum editor and `gw discover`.

// One field of a discovered form.
struct DiscoveredField
{
    std::string name;
    std::string type; // as the page says; "Action" for a form's address
    std::string pageValue; // the page's value
    std::string stored; // the value stored for this name and form kind, if any
    std::string form; // the key of the form it belongs to ("" outside forms)
};

struct DiscoveredPage
{
    bool ok = false;
    std::string error;
    std::string url;
    std::string page; // local text
    std::string headers;
    std::string cookies;
    std::string charset;
    std::vector<DiscoveredField> fields;
    std::vector<std::string> status; // the steps, in the editor's words
};

struct DiscoveredBoards
{
    bool ok = false;
    std::string error;
    std::vector<std::pair<std::string, std::string>> boards; // id, name
    std::vector<std::string> status;
    std::string page;
};

// Stops a discovery between its steps when set.
using StopFlag = const std::atomic<bool>*;

// The login page (BBSUrl + BBSloginURL): its forms, inputs and selects (no text areas).
DiscoveredPage discoverLoginFields(store::Database& db, const model::Forum& forum, StopFlag stop = nullptr);
// Logs the account in, fetches the board list page (an address relative to BBSUrl, or a whole
// one) and makes a board of every link whose HTML matches the keyword (a pattern): the text
// between the id markers in the link is its id (entities decoded, up to the next parameter),
// the link text its name. Links to threads and categories are no boards; one entry an id. The
// boards' own pages are read too, for sub-boards the list page leaves out.
DiscoveredBoards discoverBoards(store::Database& db, const model::Forum& forum, const std::string& account,
                                const std::string& listUrl, const std::string& keyword, const std::string& idStart,
                                const std::string& idEnd, StopFlag stop = nullptr);
// Logs the account in and lists the fields of the post page of a board ({fid}) or of a reply
// page (the address given, or BBSreplyURL with {fid} and {tid}), text areas included.
DiscoveredPage discoverPostFields(store::Database& db, const model::Forum& forum, const std::string& account,
                                  const std::string& fid, StopFlag stop = nullptr);
DiscoveredPage discoverReplyFields(store::Database& db, const model::Forum& forum, const std::string& account,
                                   const std::string& replyUrl, StopFlag stop = nullptr);

// The form a login, post or reply is made with: for a login the form with a password box, else
// the one with a text area; failing that the form with the most fields.
std::string mainForm(const DiscoveredPage& page, int formType);
// The fields of that form with the field that names its address.
std::vector<DiscoveredField> mainFormFields(const DiscoveredPage& page, int formType);

// The value kind (VARType) and value a field would take by default: the account's name and
// password, the article's title and body, the page's own value for hidden tokens and form
// addresses, the page's value as a constant for the rest.
std::pair<int, std::string> suggestedValue(const DiscoveredField& field, int formType);

} // namespace gw::forum
