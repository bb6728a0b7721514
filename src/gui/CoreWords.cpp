#include "CoreWords.h"

#include "Text.h"

#include <array>
#include <string_view>

namespace gw::gui {

namespace {

// The core's words as it writes them. One ending in "：" is followed by a detail; "%1" stands
// for a name the core puts in.
constexpr std::array kWords = {
    // a run's list
    QT_TRANSLATE_NOOP("Gleanwell", "正在下载页面列表"),
    QT_TRANSLATE_NOOP("Gleanwell", "页面列表完成"),
    QT_TRANSLATE_NOOP("Gleanwell", "本站规则中没有设置列表分页！"),
    QT_TRANSLATE_NOOP("Gleanwell", "数据库错误："),
    // logins
    QT_TRANSLATE_NOOP("Gleanwell", "正在核对帐号：%1。。。"),
    QT_TRANSLATE_NOOP("Gleanwell", "正在获取用户：%1的Cookies信息。。。"),
    // a forum's pages read for its fields and boards
    QT_TRANSLATE_NOOP("Gleanwell", "列表页面分析完毕。。。"),
    QT_TRANSLATE_NOOP("Gleanwell", "登录页面分析完毕。。。"),
    QT_TRANSLATE_NOOP("Gleanwell", "目标页面分析完毕......"),
    // the kinds of form fields
    QT_TRANSLATE_NOOP("Gleanwell", "单行文本框：用户直接输入的文字，如用户名、标题。"),
    QT_TRANSLATE_NOOP("Gleanwell", "密码框：输入的内容不显示，通常填写账号密码。"),
    QT_TRANSLATE_NOOP("Gleanwell", "隐藏字段：页面自带的值，提交时原样发送，常用于校验码和表单标识。"),
    QT_TRANSLATE_NOOP("Gleanwell", "复选框：选中时发送其值，未选中时不发送。"),
    QT_TRANSLATE_NOOP("Gleanwell", "单选按钮：同名的一组中只发送选中项的值。"),
    QT_TRANSLATE_NOOP("Gleanwell", "下拉列表：发送选中项的值。"),
    QT_TRANSLATE_NOOP("Gleanwell", "多行文本框：通常是帖子正文。"),
    QT_TRANSLATE_NOOP("Gleanwell", "提交按钮：有名称时随表单发送其值。"),
    QT_TRANSLATE_NOOP("Gleanwell", "普通按钮：一般不随表单发送。"),
    QT_TRANSLATE_NOOP("Gleanwell", "图片按钮：点击提交表单，会附带点击坐标。"),
    QT_TRANSLATE_NOOP("Gleanwell", "文件上传框：以 multipart/form-data 方式发送文件。"),
    QT_TRANSLATE_NOOP("Gleanwell", "表单提交地址：表单的 action 属性，登录或发帖数据发送到这里。"),
    QT_TRANSLATE_NOOP("Gleanwell", "自定义信息：从账号的自定义信息中按标题取值。"),
};

} // namespace

QString coreWords(const std::string& text)
{
    for (const char* words : kWords) {
        const std::string_view known(words);
        if (text == known)
            return Ui::tr(words);
        if (const auto name = known.find("%1"); name != std::string_view::npos) {
            const auto before = known.substr(0, name);
            const auto after = known.substr(name + 2);
            if (text.size() > before.size() + after.size() && text.starts_with(before) && text.ends_with(after))
                return Ui::tr(words).arg(q(text.substr(before.size(), text.size() - before.size() - after.size())));
        } else if (known.ends_with("：") && text.starts_with(known)) {
            return Ui::tr(words) + q(text.substr(known.size()));
        }
    }
    return q(text);
}

} // namespace gw::gui
