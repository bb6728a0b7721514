#include "PostOnly.h"

#include "PostAssembly.h"
#include "core/store/DM_history.h"
#include "core/store/StoreError.h"
#include "core/store/TaskSettings.h"

#include <thread>

namespace gw::forum {

namespace {

constexpr int kMaxTries = 5;

} // namespace

PostTask::PostTask()
{
    store::ApplyTaskSettings(*this);
}
PostTask::~PostTask() = default;

store::TDM_history& PostTask::history()
{
    if (!m_history)
        m_history = std::make_unique<store::TDM_history>();
    return *m_history;
}

void PostTask::Prepare()
{
    PostProxy = Forum.proxy();
    CollectOnly = false;
}

bool PostTask::BuildPostData(std::vector<std::string>&, std::string&, const std::string&)
{
    SetStatus("延时等待");
    for (int i = 0; i < postDelay * 10 && !Terminated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetStatus("处理数据...");
    return preparePost();
}

bool PostTask::preparePost()
{
    m_site = std::make_unique<FormTarget>(Forum, model::FormPost, Accounts);
    m_site->boardId = boardId;
    m_site->PostFields = PostFields;
    m_site->Pool = Pool;
    m_site->Say = [this](const std::string& text) { SetStatus(text); };
    m_site->Stopped = [this] { return Terminated(); };
    if (!m_site->PrepareWithPatience(m_tries, kMaxTries)) {
        ReportNotSubmitted("发帖页", m_site->FailReason);
        return false;
    }
    Forum.charset = m_site->Config.charset;
    model::FormFields fields = m_site->PostFields;
    Referer = m_site->PostPageURL;
    PostCookies = m_site->Account.cookies;
    const std::size_t referenced = FillArticleFields(Forum, fields, title, content);
    try {
        AssembledPost post = AssemblePost(Forum, fields, m_site->PostPageURL);
        PostLines = post.lines;
        PostContentType = post.contentType;
        PostURL = post.postUrl;
        PostedNote = net::ReplacedCharactersNote(post.replaced + referenced);
    } catch (const std::exception&) {
        SetStatus("元素匹配错误");
        return false;
    }
    return true;
}

net::PostVerdict PostTask::CheckPostResult()
{
    return JudgePost(Forum, ResponseText, FinalURL, Redirected, PostMessage, m_waitSeconds);
}

bool PostTask::PrepareRetry()
{
    m_log.settle(store::PostRefused, PostMessage);
    m_site->ReleaseAccount(AccountPool::Outcome::TooFast, m_waitSeconds);
    if (m_tries >= kMaxTries || Terminated())
        return false;
    return preparePost();
}

bool PostTask::BeforeSubmit()
{
    return m_log.begin(attempt(), PostMessage);
}

bool PostTask::AfterPosted()
{
    m_site->ReleaseAccount(AccountPool::Outcome::Posted);
    m_log.settle(store::PostDone, "");
    return true;
}

void PostTask::AfterFailed()
{
    m_log.settleFailure(Verdict, PostMessage, attempt());
    if (m_site)
        m_site->ReleaseAccount(PostTries::outcomeOf(Verdict), m_waitSeconds);
}

PostTries::Try PostTask::attempt() const
{
    return { 0, "", title, Forum.id, boardId, m_site ? m_site->Account.userName : std::string() };
}

PostResult PostArticle(const model::Accounts& accounts, const model::Forum& forum, const model::FormFields& fields,
                       const std::string& content, const std::string& title, const std::string& boardId,
                       const std::function<void(const std::string&)>& onStatus)
{
    PostTask task;
    task.Accounts = accounts;
    task.Forum = forum;
    task.Pool = std::make_shared<AccountPool>(forum, accounts);
    {
        store::TDM_history history;
        task.Pool->LoadUse(history);
    }
    task.PostFields = fields;
    task.content = content;
    task.title = title;
    task.boardId = boardId;
    if (onStatus)
        task.OnStatus = [&](const std::string& text, int, bool, int, net::StatusTask&) { onStatus(text); };
    task.Start();
    task.Join();
    return { task.PostOK, task.PostMessage };
}

} // namespace gw::forum
