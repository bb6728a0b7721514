#include "PostOnly.h"

#include "MarkerTest.h"
#include "PostAssembly.h"
#include "core/charset/Charset.h"

#include <thread>

namespace gw::forum {

void TPostOnly::Prepare()
{
    PostProxy = Forum.proxy();
    CollectOnly = false;
}

bool TPostOnly::BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string&)
{
    try {
        m_site = std::make_unique<TCustomDesSite>(Forum, FormPost, Accounts);
        m_site->BoardID = BoardID;
        m_site->PostFields = PostFields;
        SetStatus("延时等待");
        for (int i = 0; i < PostDelay * 10 && !Terminated(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SetStatus("处理数据...");
        TPostInfo fields = PostFields;
        if (m_site->PreparePostFields()) {
            fields = m_site->PostFields;
            Forum.BBSCharSet = m_site->Config.BBSCharSet;
        }
        Referer = m_site->PostPageURL;
        PostCookies = m_site->Account.Cookies;
        FillArticleFields(fields, Title, Content);
        try {
            AssembledPost post = AssemblePost(Forum, fields, m_site->PostPageURL);
            lines = post.lines;
            contentType = post.contentType;
            PostURL = post.postUrl;
            PostLines = lines;
        } catch (...) {
            SetStatus("元素匹配错误");
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TPostOnly::CheckPostResult()
{
    return MarkerTest(Forum.PostOKinfo, charset::ToLocal(ResponseText, Forum.BBSCharSet));
}

bool PostArticle(const UserINFOs& accounts, const TBBSconfig& forum, const TPostInfo& fields, const std::string& content,
    const std::string& title, const std::string& boardId, const std::function<void(const std::string&)>& onStatus,
    bool* posted)
{
    TPostOnly task;
    task.Accounts = accounts;
    task.Forum = forum;
    task.PostFields = fields;
    task.Content = content;
    task.Title = title;
    task.BoardID = boardId;
    if (onStatus)
        task.OnStatus = [&](const std::string& text, int, bool, int, net::TAdvThreadTask&) { onStatus(text); };
    task.Start();
    task.Join();
    if (posted)
        *posted = task.PostOK;
    return true;
}

} // namespace gw::forum
