#pragma once

#include "Database.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace gw::store {

// A forum as the lists of forums show it.
struct ForumEntry
{
    int id = 0;
    std::string name;
    bool isCurrent = false; // the forum new rules post to
    std::string kind;
};

// The forums, their boards and their form fields, over a connection of the owner's. Errors
// of the store propagate as StoreError except where a result says how it went.
class ForumStore final
{
public:
    explicit ForumStore(Database& db)
        : m_db(db)
    {
    }

    // Forums, in the order they were added. At most one is current: saving one as current
    // makes it the only one. add and update are false when the store refused the forum.
    std::vector<ForumEntry> list();
    std::vector<std::string> names();
    std::optional<int> currentId();
    bool add(const model::Forum& forum);
    bool update(const model::Forum& forum);
    std::optional<model::Forum> find(int forumId);
    std::optional<model::Forum> findByName(const std::string& name);
    std::optional<std::string> nameOf(int forumId);
    std::optional<int> idOf(const std::string& name);
    bool kindTaken(const std::string& kind);
    // With its boards, form fields and accounts; false when there is no such forum or the
    // store refused.
    bool removeByName(const std::string& name);

    // Boards, in the order they were saved.
    model::Boards boards(int forumId);
    std::vector<std::string> boardNames(int forumId);
    std::optional<std::string> boardName(int forumId, const std::string& boardId);
    std::optional<std::string> boardId(int forumId, const std::string& boardName);
    // Adds the board, or renames the board of that ID.
    bool saveBoard(int forumId, const model::Board& board);
    void deleteBoard(int forumId, const std::string& boardName);
    // Replaces the forum's boards.
    bool saveBoards(int forumId, const model::Boards& boards);

    // Form fields (see model::FormType): login, post and reply, in table order.
    model::FormFields fields(int forumId);
    model::LoginFields loginFields(int forumId);
    model::FormFields postFields(int forumId);
    std::vector<std::string> postFieldNames(int forumId);
    std::optional<std::string> fieldValue(int forumId, int formType, const std::string& name);
    // Adds the field, or updates the one of that form and name.
    bool saveField(int forumId, int formType, const std::string& name, int varType, const std::string& value);
    void deleteField(int forumId, int formType, const std::string& name);
    bool deleteFields(int forumId);
    // What the ElementInfo table says of a kind of field ("" when nothing).
    std::string fieldKindNote(const std::string& kind);

private:
    void clearCurrent(int exceptId);
    void writeForum(const model::Forum& forum, bool insert);

    Database& m_db;
};

} // namespace gw::store
