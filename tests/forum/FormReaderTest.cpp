#include "core/forum/FormReader.h"
#include "../store/TempHome.h"
#include "core/forum/LoginForm.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::forum;

namespace {

const std::string kForm = "<form name=\"f1\" action=\"go.php\">"
                          "<input type=hidden name=hash value=h1><input type=hidden name=blank value=\"\">"
                          "<input type=radio name=mode value=a><input type=text name=mid value=m>"
                          "<input type=radio name=MODE value=b checked><input type=radio name=mode value=c>"
                          "<input type=radio name=other value=x><input type=radio name=other value=y>"
                          "<input type=checkbox name=agree value=1><input type=submit name=send value=发送>"
                          "<input type=checkbox name=notify value=1 checked><input name=locked value=z disabled>"
                          "<fieldset disabled><input name=inside value=i></fieldset>"
                          "<select name=s><option>甲</option><option value=2 selected>乙</option></select>"
                          "<select name=t><option value=t1>x</option></select>"
                          "<textarea name=body>line1\nline2 &amp;</textarea></form>"
                          "<form name=f2 action=\"two.php\"><input name=q value=\"\"></form>";

TEST(FormReader, ReadsWhatABrowserWouldSubmit)
{
    const auto values = readFormValues(kForm);
    EXPECT_EQ(values.value("hash"), "h1");
    EXPECT_FALSE(values.indexOfName("blank")); // empty fields are never sent
    // A radio group's checked member only, a check box only when checked, nothing disabled.
    EXPECT_EQ(values.value("MODE"), "b");
    for (const char* unsent : { "mode", "other", "agree", "locked", "inside" })
        EXPECT_FALSE(values.indexOfName(unsent)) << unsent;
    EXPECT_EQ(values.value("notify"), "1");
    EXPECT_EQ(values.value("send"), "发送");
    EXPECT_EQ(values.value("s"), "2");
    EXPECT_EQ(values.value("t"), "t1");
    EXPECT_EQ(values.value("body"), "line1\nline2 &");
    EXPECT_TRUE(readFormValues("").lines().empty());

    gw::text::NameValueList configured;
    configured.append("hash", "{default}");
    configured.append("user", "me");
    configured.append("MODE", "z");
    configured.append("blank", "{default}");
    EXPECT_EQ(mergeFieldValues(values, configured).text(), "hash=h1\r\nuser=me\r\nMODE=z\r\n");
}

TEST(FormReader, ElementsForTheEditorsAndPostFields)
{
    const auto elements = parsHtmElementToArray(kForm, "0");
    ASSERT_GE(elements.size(), 3u);
    EXPECT_EQ(elements[0], (gw::model::PageFormElement { "Form-f1", "Action", "go.php", "0", "Form" }));
    EXPECT_EQ(elements[1], (gw::model::PageFormElement { "hash", "HIDDEN", "h1", "0", "f1" }));
    // The editors are offered what a browser would send.
    const auto named = [&](const std::string& name) {
        return std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.name == name; });
    };
    ASSERT_NE(named("MODE"), elements.end());
    EXPECT_EQ(named("MODE")->value, "b");
    for (const char* unsent : { "mode", "other", "agree", "locked", "inside" })
        EXPECT_EQ(named(unsent), elements.end()) << unsent;
    EXPECT_EQ(std::find_if(elements.begin(), elements.end(), [](const auto& e) { return e.name == "mid"; })->value,
              "m");
    EXPECT_EQ(elements.back(), (gw::model::PageFormElement { "q", "TEXT", "", "0", "f2" }));

    gw::model::FormFields fields = { { 0, "Form-f1", "old", 2, gw::model::VarPageDefault },
                                     { 0, "mode", "{parsdefault}", 2, gw::model::VarPageDefault },
                                     { 0, "hash", "{parsdefault}", 2, gw::model::VarConstant },
                                     { 0, "missing", "{parsdefault}", 2, gw::model::VarPageDefault },
                                     { 0, "qq", "QQ号", 2, gw::model::VarCustom },
                                     { 0, "body", "x", 2, gw::model::VarPageDefault } };
    fillFieldsFromPage(kForm, fields);
    applyCustomItems({ { "QQ号", "12345" } }, fields);
    EXPECT_EQ(fields[0].value, "go.php");
    EXPECT_EQ(fields[1].value, "b");
    EXPECT_EQ(fields[2].value, "{parsdefault}"); // only kind-1 fields are filled
    EXPECT_EQ(fields[3].value, "{parsdefault}");
    EXPECT_EQ(fields[4].value, "12345");
    EXPECT_EQ(fields[5].value, "line1\nline2 &");
    EXPECT_EQ(replaceAccountTokens("u={UserName}&p={PASSWORD}", "alice", "pw"), "u=alice&p=pw");
}

// A refusal page, a search box with the same token, and a post form known only by its id.
const std::string kPostPage = "<form id=search action=\"search.php\"><input type=hidden name=formhash value=s1>"
                              "<input name=q></form>"
                              "<form id=postform action=\"post.php?fid=3&amp;submit=yes\">"
                              "<input type=hidden name=formhash value=p1><input name=subject>"
                              "<textarea name=message></textarea></form>";
// The search box still offers a formhash here, so finding a token does not prove that the post
// form is on the page.
const std::string kRefusal = "<form id=search action=\"search.php\"><input type=hidden name=formhash value=s1></form>"
                             "<div id=messagetext><p>抱歉，您尚未登录</p></div>";

TEST(FormReader, FindsThePostFormByNameIdOrTheFieldsItHolds)
{
    const gw::model::FormFields article = { { 0, "formhash", "{parsdefault}", 2, gw::model::VarPageDefault },
                                            { 0, "subject", "{ttitle}", 2, gw::model::VarToken },
                                            { 0, "message", "{tcontent}", 2, gw::model::VarToken } };
    const auto with = [&](const std::string& formField) {
        gw::model::FormFields fields = article;
        if (!formField.empty())
            fields.insert(fields.begin(), { 0, formField, "{parsdefault}", 2, gw::model::VarPageDefault });
        return fields;
    };
    const struct
    {
        std::string formField;
        const std::string& page;
        PostFormState state;
        std::string action;
        std::string formhash;
    } cases[] = {
        { "Form-postform", kPostPage, PostFormState::Found, "post.php?fid=3&submit=yes", "p1" }, // by id
        { "Form-", kPostPage, PostFormState::Found, "post.php?fid=3&submit=yes", "p1" }, // holds the content
        { "", kPostPage, PostFormState::Found, "", "p1" }, // the form's token wins over the search box's
        { "Form-postform", kRefusal, PostFormState::Missing, "{parsdefault}", "s1" },
        { "Form-", kRefusal, PostFormState::Missing, "{parsdefault}", "s1" },
        { "", kRefusal, PostFormState::Missing, "", "s1" },
    };
    for (const auto& c : cases) {
        gw::model::FormFields fields = with(c.formField);
        EXPECT_EQ(fillFieldsFromPage(c.page, fields), c.state) << c.formField;
        if (!c.formField.empty()) {
            EXPECT_EQ(fields.front().value, c.action) << c.formField;
        }
        EXPECT_EQ(fields[c.formField.empty() ? 0 : 1].value, c.formhash) << c.formField;
    }
    // Fields that ask nothing of the page post wherever they are.
    gw::model::FormFields constants = { { 0, "message", "{tcontent}", 2, gw::model::VarToken } };
    EXPECT_EQ(fillFieldsFromPage(kRefusal, constants), PostFormState::NotConfigured);

    // Login: a form without a name is known by its id; a bare "Form-" takes the login form.
    const auto elements = parsHtmElementToArray(kPostPage, "0");
    EXPECT_EQ(elements[3],
              (gw::model::PageFormElement { "Form-postform", "Action", "post.php?fid=3&submit=yes", "0", "Form" }));
    EXPECT_EQ(elements[4].form, "postform");
    EXPECT_EQ(formActionHolding(elements, { "Form-", "subject", "message" }), "post.php?fid=3&submit=yes");
    EXPECT_EQ(formActionHolding(elements, { "Form-", "nothing" }), "");
}

TEST(FormReader, LoginFieldsOfAnAccount)
{
    TempHome home;
    gw::store::Home::ensure();
    gw::store::Database db;
    ASSERT_TRUE(gw::store::ForumStore(db).add({ .name = "F" }));
    const int forum = gw::store::ForumStore(db).idOf("F").value_or(0);
    gw::text::NameValueList users;
    users.append("alice", "pw-a");
    gw::store::AccountStore(db).saveAll(forum, users);
    gw::store::AccountStore(db).saveValue(gw::store::AccountStore(db).find(forum, "alice")->id, "qq", "777");
    gw::store::ForumStore(db).saveField(forum, 0, "Form-second", 0, "second.php");
    gw::store::ForumStore(db).saveField(forum, 0, "user", 2, "{USERNAME}");
    gw::store::ForumStore(db).saveField(forum, 0, "pass", 2, "{password}");
    gw::store::ForumStore(db).saveField(forum, 0, "hash", 1, "stored");
    gw::store::ForumStore(db).saveField(forum, 0, "nohash", 1, "kept");
    gw::store::ForumStore(db).saveField(forum, 0, "qq", 4, "");
    gw::store::ForumStore(db).saveField(forum, 0, "Form-first", 1, "");
    gw::store::ForumStore(db).saveField(forum, 0, "fixed", 0, "1");

    const gw::model::PageFormElements elements
        = { { "Form-first", "Action", "first.php", "0", "Form" }, { "hash", "HIDDEN", "h9", "0", "f" } };
    gw::text::NameValueList fields;
    const std::string action = createUserLogonInf(db, "alice", forum, elements, fields);
    EXPECT_EQ(action, "second.php"); // the earlier of the two "Form-" lines
    EXPECT_EQ(fields.text(), "user=alice\r\npass=pw-a\r\nhash=h9\r\nnohash=kept\r\nqq=777\r\nfixed=1\r\n");
}

} // namespace
