#pragma once

#include <string>
#include <vector>

namespace gw::forum {

// One forum account: a row of UserList.
struct TUserINFO
{
    int ID = 0;
    std::string UserName;
    std::string PassWd;
    std::string Cookies; // jar of the last successful login, name=value lines
    int BBSIN = 0;

    bool operator==(const TUserINFO&) const = default;
};
using UserINFOs = std::vector<TUserINFO>;

// One custom value of an account (UserInfo), filled into login forms by title.
struct TUserCostumElement
{
    std::string Title;
    std::string Value;

    bool operator==(const TUserCostumElement&) const = default;
};
using TUserCostumElements = std::vector<TUserCostumElement>;

// Form field categories (BbsElementLib.Type).
enum FormType : int {
    FormLogin = 0,
    FormPost = 2,
    FormReply = 3,
};

// How a field's value is found when a form is filled (BbsElementLib.VARType).
enum VarType : int {
    VarConstant = 0, // TPVAR as written
    VarPageDefault = 1, // the same-named field of the fetched form ("{parsdefault}" when missing)
    VarToken = 2, // "{username}", "{password}", "{ttitle}", "{tcontent}", "{fid}", "{tid}"
    VarCustom = 4, // the account's custom value titled TPVAR
};

// One form field of a forum: a row of BbsElementLib.
struct TAPostElementInfo
{
    int ID = 0;
    std::string Name; // "Form-" + a form's name stands for that form's action address
    std::string TPVAR;
    int Type = 0;
    int VARType = 0;

    bool operator==(const TAPostElementInfo&) const = default;
};
using TPostInfo = std::vector<TAPostElementInfo>;

// A login field as the login code reads it: every part as text.
struct TLogOnElement
{
    std::string Name;
    std::string TPVAR;
    std::string VARType;

    bool operator==(const TLogOnElement&) const = default;
};
using TLogOnElements = std::vector<TLogOnElement>;

// An element found in a page's forms. For a form itself: Name "Form-" + form name,
// Type "Action", Value the action address and Form "Form".
struct ThtmElementInfo
{
    std::string Name;
    std::string Type;
    std::string Value;
    std::string Category;
    std::string Form;

    bool operator==(const ThtmElementInfo&) const = default;
};
using ThtmElementInfos = std::vector<ThtmElementInfo>;

} // namespace gw::forum
