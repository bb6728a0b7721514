#include "ExchangeFiles.h"

#include "Home.h"
#include "Schema.h"
#include "SecretBox.h"
#include "TableFile.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"

namespace gw::store {

namespace {

// Files made for packets leave the installation: their passwords are written empty.
void blankPasswords(TableData& data)
{
    for (std::size_t c = 0; c < data.columns.size(); ++c) {
        if (!Schema::isSecret(data.columns[c].name))
            continue;
        for (auto& row : data.rows)
            row[c].clear();
    }
}

// The source-site login of a rule leaves with its field names only: the values are the
// exporter's own account.
void blankLoginValues(TableData& data)
{
    for (std::size_t c = 0; c < data.columns.size(); ++c) {
        if (data.columns[c].name != "LogOnInfo")
            continue;
        for (auto& row : data.rows) {
            const text::NameValueList login = text::NameValueList::fromText(row[c]);
            std::vector<std::string> names;
            for (std::size_t i = 0; i < login.size(); ++i)
                names.push_back(std::string(login.nameAt(i)) + "=");
            row[c] = text::joinLines(names);
        }
    }
}

// A value as found in an imported file: protected values are kept, plain passwords protected.
std::string importedValue(const std::string& column, const std::string& value)
{
    if (Schema::isSecret(column) && !SecretBox::isProtected(value))
        return SecretBox::protect(value);
    return value;
}

// Inserts a file row, columns from `first` on copied by position.
std::int64_t insertByPosition(Database& db, const TableDef& def, const std::vector<std::string>& row, std::size_t first,
                              const std::vector<std::pair<std::size_t, std::string>>& overrides)
{
    std::string columns;
    std::string placeholders;
    for (std::size_t c = first; c < def.columns.size(); ++c) {
        columns += (columns.empty() ? "\"" : ", \"") + def.columns[c].name + "\"";
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    Statement insert(db, "INSERT INTO \"" + def.name + "\" (" + columns + ") VALUES (" + placeholders + ")");
    int index = 0;
    for (std::size_t c = first; c < def.columns.size(); ++c) {
        std::string value = c < row.size() ? row[c] : std::string();
        for (const auto& [position, replacement] : overrides) {
            if (position == c)
                value = replacement;
        }
        const ColumnType type = def.columns[c].type;
        if (type == ColumnType::Int || type == ColumnType::Bool || type == ColumnType::Counter)
            insert.bind(++index, static_cast<std::int64_t>(std::atoll(value.c_str())));
        else
            insert.bind(++index, importedValue(def.columns[c].name, value));
    }
    insert.run();
    return db.lastInsertId();
}

} // namespace

std::filesystem::path ExchangeFiles::path(const char* name)
{
    return Home::path() / name;
}

bool ExchangeFiles::writeRule(const std::string& title, bool forPacket)
{
    TableData rule = selectRows(m_db, "SiteList", "Title = ?", title);
    if (rule.rows.empty())
        return false;
    rule.rows.resize(1);
    if (forPacket) {
        blankPasswords(rule);
        blankLoginValues(rule);
    }
    std::filesystem::remove(path("SiteList.cfg"));
    writeTableFile(path("SiteList.cfg"), rule);
    writeItems(std::stoi(rule.rows[0][0]));
    return true;
}

void ExchangeFiles::writeItems(int ruleId)
{
    std::filesystem::remove(path("ResLib.cfg"));
    writeTableFile(path("ResLib.cfg"), selectRows(m_db, "ResLib", "TypeIndex = ?", std::to_string(ruleId)));
}

bool ExchangeFiles::writeForum(const std::string& name, bool forPacket)
{
    TableData forum = selectRows(m_db, "BBsConfig", "BBSNAME = ?", name);
    if (forum.rows.empty())
        return false;
    forum.rows.resize(1);
    if (forPacket)
        blankPasswords(forum);
    std::filesystem::remove(path("BBsConfig.cfg"));
    writeTableFile(path("BBsConfig.cfg"), forum);
    return writeFields(std::stoi(forum.rows[0][0]));
}

bool ExchangeFiles::writeFields(int forumId)
{
    const TableData fields = selectRows(m_db, "BbsElementLib", "\"Index\" = ?", std::to_string(forumId));
    if (fields.rows.empty())
        return false;
    std::filesystem::remove(path("BbsElementLib.cfg"));
    writeTableFile(path("BbsElementLib.cfg"), fields);
    return true;
}

bool ExchangeFiles::readRule(const std::string& newTitle)
{
    const TableData rules = readTableFile(path("SiteList.cfg"));
    const TableDef& ruleTable = Schema::table("SiteList");
    // Rules written before the table grew lack its last columns, which then take their defaults.
    const auto fits = [&] {
        if (rules.columns.empty() || rules.columns.size() > ruleTable.columns.size())
            return false;
        for (std::size_t c = 0; c < rules.columns.size(); ++c) {
            if (rules.columns[c].name != ruleTable.columns[c].name)
                return false;
        }
        return true;
    };
    if (!fits())
        return false;
    const TableData items = readTableFile(path("ResLib.cfg"));
    const TableDef& itemTable = Schema::table("ResLib");
    const int typeIndex = items.columnIndex("TypeIndex");
    Transaction transaction(m_db);
    for (const auto& row : rules.rows) {
        const auto id = insertByPosition(m_db, ruleTable, row, 1, { { 1, newTitle } });
        for (const auto& item : items.rows)
            insertByPosition(m_db, itemTable, item, 1,
                             { { static_cast<std::size_t>(typeIndex < 0 ? 0 : typeIndex), std::to_string(id) } });
    }
    transaction.commit();
    return true;
}

void ExchangeFiles::readForum(const std::string& newName)
{
    const TableData forums = readTableFile(path("BBsConfig.cfg"));
    const TableData fields = readTableFile(path("BbsElementLib.cfg"));
    Transaction transaction(m_db);
    std::int64_t id = 0;
    if (!forums.rows.empty()) {
        const auto& row = forums.rows.front();
        const auto value = [&](const char* column) {
            const int index = forums.columnIndex(column);
            return index < 0 ? std::string() : row[static_cast<std::size_t>(index)];
        };
        const auto number = [&](const char* column) { return std::atoi(value(column).c_str()); };
        Statement(
            m_db,
            "INSERT INTO BBsConfig (BBSNAME, IsAvalid, UseServerPlugin, BBSUrl, BBSindex, BBSloginURL, "
            "BBSlogoutURL, BBSpostURL, BBSCharSet, ProxyName, ProxyPort, ProxyUser, ProxyPassword, BbsType, "
            "BbsLetters, FmPostType, BBSregURL, LoginOKinfo, PostOKinfo, EmptyPostOK, PostInterval, "
            "DailyQuota, FloodInfo, AutoLogin, LoginNextPattern, PostCheckURL, TargetKind, PostStatus, UploadImages) "
            "VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bindAll(newName, value("BBSUrl"), value("BBSindex"), value("BBSloginURL"), value("BBSlogoutURL"),
                     value("BBSpostURL"), value("BBSCharSet"), value("ProxyName"), value("ProxyPort"),
                     value("ProxyUser"), importedValue("ProxyPassword", value("ProxyPassword")), value("BbsType"),
                     value("BbsLetters"), number("FmPostType"), value("BBSregURL"), value("LoginOKinfo"),
                     value("PostOKinfo"), number("EmptyPostOK"), number("PostInterval"), number("DailyQuota"),
                     value("FloodInfo"), number("AutoLogin"), value("LoginNextPattern"), value("PostCheckURL"),
                     value("TargetKind"), value("PostStatus"),
                     // Packets from before picture uploads existed upload them, as new forums do.
                     value("UploadImages").empty() ? 1 : number("UploadImages"))
            .run();
        id = m_db.lastInsertId();
    }
    const TableDef& elements = Schema::table("BbsElementLib");
    const int index = fields.columnIndex("Index");
    for (const auto& row : fields.rows)
        insertByPosition(m_db, elements, row, 1,
                         { { static_cast<std::size_t>(index < 0 ? 1 : index), std::to_string(id) } });
    transaction.commit();
}

} // namespace gw::store
