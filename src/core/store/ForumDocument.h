#pragma once

#include <string>
#include <vector>

namespace gw::store {

class Database;

// A forum with its form fields, boards and accounts as one JSON document: what `gw forum show`
// prints and `gw forum save` stores, and what the presets of the home's forums/ folder hold.

// A preset of the home's forums/ folder.
struct ForumPreset
{
    std::string file; // its name without .json: what `gw forum new --preset` takes
    std::string title; // the forum name it gives, e.g. "Discuz! X3.5"
    std::string description; // what it is made for
};

// The presets of the home's forums/ folder by file name; one that does not read is left out.
std::vector<ForumPreset> forumPresets();

struct SavedForum
{
    int id = 0;
    std::string name;
};

// Stores a forum document whole, in one transaction: a forum of that name is replaced, with its
// fields, boards and accounts; masked secrets stand for the stored ones. Throws
// std::runtime_error naming what is wrong with the document.
SavedForum saveForumDocument(Database& db, const std::string& json);

// A forum made from a preset: its fields and markers at the given address, under the given name
// (the preset's own when empty), without accounts and boards (they are discovered or added).
// Throws std::runtime_error for an unknown preset or a name that is taken.
SavedForum forumFromPreset(Database& db, const std::string& preset, const std::string& url, const std::string& name);

} // namespace gw::store
