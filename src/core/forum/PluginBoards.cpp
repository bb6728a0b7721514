#include "PluginBoards.h"

#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/text/AsciiCase.h"
#include "core/text/Digest.h"
#include "core/text/LineList.h"

namespace gw::forum {

namespace {

bool has(const std::string& upper, std::string_view what)
{
    return upper.find(what) != std::string::npos;
}

std::string scriptRequest(const model::Forum& forum, std::string_view action)
{
    return forum.postPage + "?action=" + std::string(action) + "&keycode=" + text::md5Hex(forum.keyCode);
}

} // namespace

std::string pluginCharsetOf(std::string_view answer)
{
    const std::string upper = text::toAsciiUpper(std::string(text::trimmed(answer)));
    if (has(upper, "BIG5") || has(upper, "BIG-5"))
        return "BIG5";
    if (has(upper, "UTF8") || has(upper, "UTF-8"))
        return "UTF-8";
    if (has(upper, "GB2312") || has(upper, "GB-2312"))
        return "GB2312";
    if (upper == "GB18030")
        return "GB18030";
    return "GBK";
}

PluginBoardList fetchPluginBoards(const model::Forum& forum)
{
    PluginBoardList result;
    const FetchedPage charsetAnswer = fetchPage(scriptRequest(forum, "charset"), {}, forum.proxy(), false);
    result.charset = pluginCharsetOf(charsetAnswer.ok ? charsetAnswer.page : std::string());
    const FetchedPage list = fetchPage(scriptRequest(forum, "boardlist"), {}, forum.proxy(), false);
    if (!list.ok) {
        result.error = "版块信息提取错误，请检查您的插件设置！";
        return result;
    }
    for (auto line : text::splitLines(charset::toLocal(list.page, result.charset))) {
        std::erase(line, '?');
        const auto equals = line.find('=');
        if (text::isBlank(line) || equals == std::string::npos)
            continue;
        result.boards.emplace_back(std::string(text::trimmed(line.substr(0, equals))),
                                   std::string(text::trimmed(line.substr(equals + 1))));
    }
    // A refusal ("keycode error") names no board: no list either.
    result.ok = !result.boards.empty();
    if (!result.ok)
        result.error = "版块信息提取错误，请检查您的插件设置！";
    return result;
}

} // namespace gw::forum
