#include "PostTask.h"

#include "PostAssembly.h"
#include "RequestSettings.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"

#include <thread>

namespace gw::forum {

namespace {

constexpr int kMaxTries = 5;

} // namespace

PostTask::PostTask()
{
    applyRequestSettings(*this, store::requestSettings());
}
PostTask::~PostTask() = default;

store::Database& PostTask::database()
{
    if (!m_database)
        m_database = std::make_unique<store::Database>();
    return *m_database;
}

void PostTask::prepare()
{
    postProxy = forum.proxy();
    collectOnly = false;
}

bool PostTask::buildPostData(std::vector<std::string>&, std::string&, const std::string&)
{
    setStatus("延时等待");
    for (int i = 0; i < postDelay * 10 && !terminated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    setStatus("处理数据...");
    return preparePost();
}

bool PostTask::preparePost()
{
    m_target = std::make_unique<FormTarget>(forum, model::FormPost, accounts);
    m_target->boardId = boardId;
    m_target->postFields = postFields;
    m_target->pool = pool;
    m_target->say = [this](const std::string& text) { setStatus(text); };
    m_target->stopped = [this] { return terminated(); };
    if (!m_target->prepareWithPatience(m_tries, kMaxTries)) {
        reportNotSubmitted("发帖页", m_target->failReason);
        return false;
    }
    forum.charset = m_target->config.charset;
    model::FormFields fields = m_target->postFields;
    referer = m_target->postPageUrl;
    postCookies = m_target->account.cookies;
    const std::size_t referenced = fillArticleFields(forum, fields, title, content);
    try {
        AssembledPost post = assemblePost(forum, fields, m_target->postPageUrl);
        postLines = post.lines;
        postContentType = post.contentType;
        postUrl = post.postUrl;
        m_postedNote = net::replacedCharactersNote(post.replaced + referenced);
    } catch (const std::exception&) {
        setStatus("元素匹配错误");
        return false;
    }
    return true;
}

net::PostVerdict PostTask::checkPostResult()
{
    return judgePost(forum, responseText, finalUrl, redirected, postMessage, m_waitSeconds);
}

bool PostTask::prepareRetry()
{
    m_log.settle(store::PostState::Refused, postMessage);
    m_target->releaseAccount(AccountPool::Outcome::TooFast, m_waitSeconds);
    if (m_tries >= kMaxTries || terminated())
        return false;
    return preparePost();
}

bool PostTask::beforeSubmit()
{
    return m_log.begin(attempt(), postMessage);
}

bool PostTask::afterPosted()
{
    m_target->releaseAccount(AccountPool::Outcome::Posted);
    m_log.settle(store::PostState::Done, "");
    return true;
}

void PostTask::afterFailed()
{
    m_log.settleFailure(m_verdict, postMessage, attempt());
    if (m_target)
        m_target->releaseAccount(PostTries::outcomeOf(m_verdict), m_waitSeconds);
}

PostTries::Try PostTask::attempt() const
{
    return { 0, "", title, forum.id, boardId, m_target ? m_target->account.userName : std::string() };
}

PostResult postArticle(const model::Accounts& accounts, const model::Forum& forum, const model::FormFields& fields,
                       const std::string& content, const std::string& title, const std::string& boardId,
                       const std::function<void(const std::string&)>& onStatus)
{
    PostTask task;
    task.accounts = accounts;
    task.forum = forum;
    task.pool = std::make_shared<AccountPool>(forum, accounts);
    {
        store::Database db;
        task.pool->loadUse(db);
    }
    task.postFields = fields;
    task.content = content;
    task.title = title;
    task.boardId = boardId;
    if (onStatus)
        task.onStatus = [&](const std::string& text, int, bool, int, tasks::StatusTask&) { onStatus(text); };
    task.start();
    task.join();
    return { task.postOk, task.postMessage };
}

} // namespace gw::forum
