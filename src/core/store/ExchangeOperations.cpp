#include "ExchangeOperations.h"

#include "CoalitionFile.h"
#include "DM_DB.h"
#include "Home.h"
#include "StoreError.h"
#include "TableFile.h"

#include <cstdlib>

namespace gw::store {

namespace {

const char* const kRuleFiles[] = { "SiteList.cfg", "ResLib.cfg" };
const char* const kPluginFiles[] = { "BBsConfig.cfg", "BbsElementLib.cfg" };

// Removes the working files of both kinds when it goes out of scope.
struct WorkingFiles
{
    ~WorkingFiles()
    {
        std::error_code ec;
        for (const char* name : { "SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg" })
            std::filesystem::remove(TDM_DB::ExchangeFile(name), ec);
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
    file.UnpackFiles(packet, folder, file.ReadPacketHeader(packet));
    for (const char* name : wanted) {
        if (std::filesystem::is_regular_file(folder / name))
            std::filesystem::copy_file(folder / name, TDM_DB::ExchangeFile(name),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

const char* const kExchangeFiles[] = { "SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg" };

std::string firstValue(const char* file, const char* column)
{
    const TableData data = ReadTableFile(TDM_DB::ExchangeFile(file));
    const int index = data.columnIndex(column);
    if (data.rows.empty() || index < 0)
        return {};
    return data.rows.front()[static_cast<std::size_t>(index)];
}

} // namespace

ExchangeResult ExportRule(TDM_DB& db, const std::string& title, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    PacketFile file;
    try {
        if (db.SaveSiteConfigToFile(title)
            && file.PackFiles({ TDM_DB::ExchangeFile(kRuleFiles[0]), TDM_DB::ExchangeFile(kRuleFiles[1]) }, packet))
            return { true, "资源网站规则文件制作完成" };
    } catch (const StoreError&) {
    }
    return { false, "资源网站规则文件制作出现错误，请重试！！！" };
}

ExchangeResult ExportPlugin(TDM_DB& db, const std::string& forumName, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    PacketFile file;
    try {
        if (db.SaveBBsConfigToFile(forumName)
            && file.PackFiles({ TDM_DB::ExchangeFile(kPluginFiles[0]), TDM_DB::ExchangeFile(kPluginFiles[1]) }, packet))
            return { true, "网站支持插件制作完成" };
    } catch (const StoreError&) {
    }
    return { false, "网站支持插件制作出现错误，请重试！！！" };
}

PacketInfo ReadPacketInfo(TDM_DB& db, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    unpack(packet, kExchangeFiles);
    PacketInfo info;
    if (std::filesystem::exists(TDM_DB::ExchangeFile("BBsConfig.cfg"))) {
        info.plugin = true;
        info.name = firstValue("BBsConfig.cfg", "BBSNAME");
        info.type = firstValue("BBsConfig.cfg", "BbsType");
        info.remark = firstValue("BBsConfig.cfg", "BbsLetters");
        info.nameTaken = db.GetBBsID(info.name) != "0";
    } else {
        info.name = firstValue("SiteList.cfg", "Title");
        info.remark = firstValue("SiteList.cfg", "Remark");
        info.nameTaken = db.SiteExists(info.name);
    }
    return info;
}

ExchangeResult ImportRule(TDM_DB& db, const std::filesystem::path& packet, std::string title)
{
    WorkingFiles cleanup;
    unpack(packet, kRuleFiles);
    if (title.empty())
        title = firstValue("SiteList.cfg", "Title");
    if (db.SiteExists(title))
        return { false, "资源网站规则文件名称冲突，请首先修改规则名称" };
    if (!db.ImportSiteConfig(title))
        return { false, db.LastMessage };
    return { true, "规则已经安装完毕" };
}

ExchangeResult ImportPlugin(TDM_DB& db, const std::filesystem::path& packet, std::string name)
{
    WorkingFiles cleanup;
    unpack(packet, kPluginFiles);
    if (name.empty())
        name = firstValue("BBsConfig.cfg", "BBSNAME");
    if (db.GetBBsID(name) != "0")
        return { false, "本地插件存在与被安装插件名称冲突，请首先修改插件名称" };
    db.ImporteBBSConfig(name);
    return { true, "插件已经安装完毕" };
}

ExchangeResult UpdatePlugin(TDM_DB& db, const std::string& forumName, const std::filesystem::path& packet)
{
    WorkingFiles cleanup;
    const int forumId = toId(db.GetBBsID(forumName));
    if (forumId == 0 || packet.empty())
        return { false, "请选择升级信息！" };
    unpack(packet, kPluginFiles);
    try {
        const TableData fields = ReadTableFile(TDM_DB::ExchangeFile("BbsElementLib.cfg"));
        const int name = fields.columnIndex("Name");
        const int value = fields.columnIndex("TPVAR");
        const int type = fields.columnIndex("Type");
        const int varType = fields.columnIndex("VARType");
        if (name < 0 || value < 0 || type < 0 || varType < 0)
            throw StoreError("the plugin's fields lack a column");
        Transaction transaction(db.database());
        if (!db.DeleteABbsElements(forumId))
            throw StoreError("cannot delete the old fields");
        for (const auto& row : fields.rows) {
            if (!db.UpdateBBsElement(forumId, row[static_cast<std::size_t>(name)],
                                     std::atoi(row[static_cast<std::size_t>(varType)].c_str()),
                                     std::atoi(row[static_cast<std::size_t>(type)].c_str()),
                                     row[static_cast<std::size_t>(value)]))
                throw StoreError("cannot store a field");
        }
        transaction.commit();
    } catch (const StoreError&) {
        return { false, "更新插件信息出现错误，请重试！！！" };
    }
    return { true, "插件已升级完成！" };
}

ExchangeResult CopyRule(TDM_DB& db, const std::string& title, const std::string& newTitle)
{
    WorkingFiles cleanup;
    if (db.SiteExists(newTitle))
        return { false, "资源网站规则文件名称冲突，请首先修改规则名称" };
    if (!db.SaveSiteConfigToFile(title, false))
        return { false, "no rule named \"" + title + "\"" };
    if (!db.ImportSiteConfig(newTitle))
        return { false, db.LastMessage };
    return { true, "" };
}

} // namespace gw::store
