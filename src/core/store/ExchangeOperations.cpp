#include "ExchangeOperations.h"

#include "ExchangeFiles.h"
#include "ForumStore.h"
#include "Home.h"
#include "PacketFile.h"
#include "RuleStore.h"
#include "StoreError.h"
#include "TableFile.h"

#include <cstdlib>

namespace gw::store {

namespace {

// An older program's rule file, or no rule file at all.
constexpr const char* kRuleDoesNotFit = "规则与当前程序版本不符，请使用规则升级程序对规则进行升级。。";

const char* const kRuleFiles[] = { "SiteList.cfg", "ResLib.cfg" };
const char* const kPluginFiles[] = { "BBsConfig.cfg", "BbsElementLib.cfg" };

// Removes the working files of both kinds when it goes out of scope.
struct WorkingFiles
{
    ~WorkingFiles()
    {
        std::error_code ec;
        for (const char* name : { "SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg" })
            std::filesystem::remove(ExchangeFiles::path(name), ec);
    }
};

// A packet from elsewhere is unpacked into a private folder of its own; only the exchange
// files the operation reads are taken from there, whatever else the packet carries (a packet
// naming "SysConfig.ini" must not replace the user's settings).
template <std::size_t N> void unpack(const std::filesystem::path& packet, const char* const (&wanted)[N])
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gleanwell-packet-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw StoreError("cannot make a folder to unpack " + packet.string());
    const std::filesystem::path folder = pattern;
    struct Remove
    {
        const std::filesystem::path& folder;
        ~Remove()
        {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } remove { folder };
    PacketFile file;
    file.unpackFiles(packet, folder, file.readPacketHeader(packet));
    for (const char* name : wanted) {
        if (std::filesystem::is_regular_file(folder / name))
            std::filesystem::copy_file(folder / name, ExchangeFiles::path(name),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

const char* const kExchangeFiles[] = { "SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg" };

std::string firstValue(const char* file, const char* column)
{
    const TableData data = readTableFile(ExchangeFiles::path(file));
    const int index = data.columnIndex(column);
    if (data.rows.empty() || index < 0)
        return {};
    return data.rows.front()[static_cast<std::size_t>(index)];
}

} // namespace

ExchangeResult exportRule(Database& db, const std::string& title, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    PacketFile file;
    try {
        if (ExchangeFiles(db).writeRule(title)
            && file.packFiles({ ExchangeFiles::path(kRuleFiles[0]), ExchangeFiles::path(kRuleFiles[1]) }, packet))
            return { true, "资源网站规则文件制作完成" };
    } catch (const StoreError&) {
    }
    return { false, "资源网站规则文件制作出现错误，请重试！！！" };
}

ExchangeResult exportPlugin(Database& db, const std::string& forumName, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    PacketFile file;
    try {
        if (ExchangeFiles(db).writeForum(forumName)
            && file.packFiles({ ExchangeFiles::path(kPluginFiles[0]), ExchangeFiles::path(kPluginFiles[1]) }, packet))
            return { true, "网站支持插件制作完成" };
    } catch (const StoreError&) {
    }
    return { false, "网站支持插件制作出现错误，请重试！！！" };
}

PacketInfo readPacketInfo(Database& db, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    unpack(packet, kExchangeFiles);
    PacketInfo info;
    if (std::filesystem::exists(ExchangeFiles::path("BBsConfig.cfg"))) {
        info.plugin = true;
        info.name = firstValue("BBsConfig.cfg", "BBSNAME");
        info.type = firstValue("BBsConfig.cfg", "BbsType");
        info.remark = firstValue("BBsConfig.cfg", "BbsLetters");
        info.nameTaken = ForumStore(db).idOf(info.name).has_value();
    } else {
        info.name = firstValue("SiteList.cfg", "Title");
        info.remark = firstValue("SiteList.cfg", "Remark");
        info.nameTaken = RuleStore(db).exists(info.name);
    }
    return info;
}

ExchangeResult importRule(Database& db, const std::filesystem::path& packet, std::string title)
{
    WorkingFiles cleanup;
    unpack(packet, kRuleFiles);
    if (title.empty())
        title = firstValue("SiteList.cfg", "Title");
    if (RuleStore(db).exists(title))
        return { false, "资源网站规则文件名称冲突，请首先修改规则名称" };
    if (!ExchangeFiles(db).readRule(title))
        return { false, kRuleDoesNotFit };
    return { true, "规则已经安装完毕" };
}

ExchangeResult importPlugin(Database& db, const std::filesystem::path& packet, std::string name)
{
    WorkingFiles cleanup;
    unpack(packet, kPluginFiles);
    if (name.empty())
        name = firstValue("BBsConfig.cfg", "BBSNAME");
    if (ForumStore(db).idOf(name))
        return { false, "本地插件存在与被安装插件名称冲突，请首先修改插件名称" };
    ExchangeFiles(db).readForum(name);
    return { true, "插件已经安装完毕" };
}

ExchangeResult updatePlugin(Database& db, const std::string& forumName, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    ForumStore forums(db);
    const int forumId = forums.idOf(forumName).value_or(0);
    if (forumId == 0 || packet.empty())
        return { false, "请选择升级信息！" };
    unpack(packet, kPluginFiles);
    try {
        const TableData fields = readTableFile(ExchangeFiles::path("BbsElementLib.cfg"));
        const int name = fields.columnIndex("Name");
        const int value = fields.columnIndex("TPVAR");
        const int type = fields.columnIndex("Type");
        const int varType = fields.columnIndex("VARType");
        if (name < 0 || value < 0 || type < 0 || varType < 0)
            throw StoreError("the plugin's fields lack a column");
        Transaction transaction(db);
        if (!forums.deleteFields(forumId))
            throw StoreError("cannot delete the old fields");
        for (const auto& row : fields.rows) {
            if (!forums.saveField(forumId, std::atoi(row[static_cast<std::size_t>(type)].c_str()),
                                  row[static_cast<std::size_t>(name)],
                                  std::atoi(row[static_cast<std::size_t>(varType)].c_str()),
                                  row[static_cast<std::size_t>(value)]))
                throw StoreError("cannot store a field");
        }
        transaction.commit();
    } catch (const StoreError&) {
        return { false, "更新插件信息出现错误，请重试！！！" };
    }
    return { true, "插件已升级完成！" };
}

ExchangeResult copyRule(Database& db, const std::string& title, const std::string& newTitle)
{
    WorkingFiles cleanup;
    if (RuleStore(db).exists(newTitle))
        return { false, "资源网站规则文件名称冲突，请首先修改规则名称" };
    ExchangeFiles files(db);
    if (!files.writeRule(title, false))
        return { false, "no rule named \"" + title + "\"" };
    if (!files.readRule(newTitle))
        return { false, kRuleDoesNotFit };
    return { true, "" };
}

} // namespace gw::store
