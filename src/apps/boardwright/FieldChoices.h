#pragma once

#include "gui/FieldDialog.h"
#include "gui/Text.h"

#include <vector>

namespace gw::boardwright {

// How a post or reply field's value is found, in the order the editor offers them (a login
// field takes the first four).
inline const std::vector<gui::FieldDialog::Choice>& fieldChoices()
{
    static const std::vector<gui::FieldDialog::Choice> choices = {
        { gui::Ui::tr("常数值"), 0, QString(), gui::Ui::tr("提交时使用这里填写的值。") },
        { gui::Ui::tr("使用默认值"), 1, QStringLiteral("{parsdefault}"),
          gui::Ui::tr("提交时使用页面中这个字段的值（如校验码）。") },
        { gui::Ui::tr("用户名"), 2, QStringLiteral("{username}"), gui::Ui::tr("提交时使用发帖账号的用户名。") },
        { gui::Ui::tr("密码"), 2, QStringLiteral("{password}"), gui::Ui::tr("提交时使用发帖账号的密码。") },
        { gui::Ui::tr("内容标题"), 2, QStringLiteral("{ttitle}"), gui::Ui::tr("提交时使用文章的标题。") },
        { gui::Ui::tr("内容信息"), 2, QStringLiteral("{tcontent}"), gui::Ui::tr("提交时使用文章的正文。") },
        { gui::Ui::tr("版块ID"), 2, QStringLiteral("{fid}"), gui::Ui::tr("提交时使用发帖版块的ID。") },
        { gui::Ui::tr("主题ID"), 2, QStringLiteral("{tid}"), gui::Ui::tr("提交时使用回复主题的ID。") },
    };
    return choices;
}

} // namespace gw::boardwright
