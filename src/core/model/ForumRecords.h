#pragma once

#include <string>
#include <vector>

namespace gw::model {

// One forum account: a row of UserList.
struct Account
{
    int id = 0;
    std::string userName;
    std::string password;
    std::string cookies; // jar of the last successful login, name=value lines
    int forumId = 0;

    bool operator==(const Account&) const = default;
};
using Accounts = std::vector<Account>;

// One custom value of an account (UserInfo), filled into login forms by title.
struct AccountValue
{
    std::string title;
    std::string value;

    bool operator==(const AccountValue&) const = default;
};
using AccountValues = std::vector<AccountValue>;

// One board of a forum: a row of ForumList. The ID is the forum's own (its fid), as text.
struct Board
{
    std::string id;
    std::string name;

    bool operator==(const Board&) const = default;
};
using Boards = std::vector<Board>;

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
struct FormField
{
    int id = 0;
    std::string name; // "Form-" + a form's name stands for that form's action address
    std::string value;
    int type = 0;
    int varType = 0;

    bool operator==(const FormField&) const = default;
};
using FormFields = std::vector<FormField>;

// A login field as the login code reads it: every part as text.
struct LoginField
{
    std::string name;
    std::string value;
    std::string varType;

    bool operator==(const LoginField&) const = default;
};
using LoginFields = std::vector<LoginField>;

// An element found in a page's forms. For a form itself: Name "Form-" + form name,
// Type "Action", Value the action address and Form "Form".
struct PageFormElement
{
    std::string name;
    std::string type;
    std::string value;
    std::string category;
    std::string form;

    bool operator==(const PageFormElement&) const = default;
};
using PageFormElements = std::vector<PageFormElement>;

} // namespace gw::model
