#pragma once

#include "gui/FieldDialog.h"

#include <vector>

namespace gw::boardwright {

// How a post or reply field's value is found, in the order the editor offers them (a login
// field takes the first four).
inline const std::vector<gui::FieldDialog::Choice>& fieldChoices()
{
    static const std::vector<gui::FieldDialog::Choice> choices = {
        { QStringLiteral("常数值"), 0, QString(), QStringLiteral("提交时使用这里填写的值。") },
        { QStringLiteral("使用默认值"), 1, QStringLiteral("{parsdefault}"),
          QStringLiteral("提交时使用页面中这个字段的值（如校验码）。") },
        { QStringLiteral("用户名"), 2, QStringLiteral("{username}"), QStringLiteral("提交时使用发帖账号的用户名。") },
        { QStringLiteral("密码"), 2, QStringLiteral("{password}"), QStringLiteral("提交时使用发帖账号的密码。") },
        { QStringLiteral("内容标题"), 2, QStringLiteral("{ttitle}"), QStringLiteral("提交时使用文章的标题。") },
        { QStringLiteral("内容信息"), 2, QStringLiteral("{tcontent}"), QStringLiteral("提交时使用文章的正文。") },
        { QStringLiteral("版块ID"), 2, QStringLiteral("{fid}"), QStringLiteral("提交时使用发帖版块的ID。") },
        { QStringLiteral("主题ID"), 2, QStringLiteral("{tid}"), QStringLiteral("提交时使用回复主题的ID。") },
    };
    return choices;
}

} // namespace gw::boardwright
