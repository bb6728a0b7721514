#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "core/collect/run/FetchPostTask.h"
#include "core/forum/MarkerTest.h"
#include "core/net/HttpClient.h"
#include "core/net/PlainRequest.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "core/tasks/Dispatcher.h"
#include "core/tasks/TaskPool.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace gw::net;
using namespace gw::tasks;
using gw::demo::FixtureServer;

namespace {

// The fixture server compresses text answers itself; bodies compressed by the test are sent
// with a type it leaves alone.
constexpr const char* kPrecompressed = "application/octet-stream";

class TestGetPost final : public gw::collect::FetchPostTask
{
public:
    TestGetPost()
    {
        requestTimeout = std::chrono::milliseconds(3000);
        onStatus = [this](const std::string& text, int, bool, int, StatusTask&) { statuses.push_back(text); };
        onDone = [this](bool ok, const std::string&, int) { done.push_back(ok); };
    }

    void runAndWait()
    {
        start();
        join();
    }

    std::vector<std::string> postBody = { "a=1&" };
    std::string markers = "成功";
    bool build = true;
    int afterPostedCalls = 0;
    std::string pageSeen;
    std::vector<std::string> statuses;
    std::vector<bool> done;

protected:
    void prepare() override { }
    bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override
    {
        pageSeen = page;
        lines = postBody;
        contentType = "application/x-www-form-urlencoded";
        return build;
    }
    PostVerdict checkPostResult() override
    {
        return gw::forum::markerTest(markers, responseText) ? PostVerdict::Posted : PostVerdict::Refused;
    }
    bool afterPosted() override
    {
        ++afterPostedCalls;
        return true;
    }
};

class HttpTask : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& s = m_fixture.server();
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("page", "text/html");
        });
        s.Post(R"(/post/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            m_lastPost = req.body;
            m_lastPostHeaders = req.headers;
            res.status = std::stoi(req.matches[1]);
            res.set_content("发帖成功\nsecond line", "text/html");
        });
        s.Get("/plain",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("plain text", "text/html"); });
        s.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(gw::demo::gzipped("<p>解压后</p>"), kPrecompressed);
            res.set_header("Content-Encoding", "gzip");
        });
        s.Get("/deflate", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(gw::demo::zlibDeflated("deflated body"), kPrecompressed);
            res.set_header("Content-Encoding", "deflate");
        });
        s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            const std::string gz = gw::demo::gzipped(std::string(5000, 'x') + "end");
            res.set_content(gz.substr(0, gz.size() / 2), kPrecompressed);
        });
        s.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(gw::demo::gzipped(std::string(20 * 1024 * 1024, '\0')), kPrecompressed);
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(64u * 1024 * 1024, "text/html",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         const std::string chunk(65536, 'b');
                                         return offset < 64u * 1024 * 1024 && sink.write(chunk.data(), chunk.size());
                                     });
        });
        s.Get("/reset", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "text/html", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0)
                    return false; // the connection drops in the middle of the body
                const std::string chunk(1000, 'r');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/cookies", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=new; Path=/");
            res.headers.emplace("Set-Cookie", "theme=dark");
            std::string echo;
            for (const auto& [name, value] : req.headers)
                echo += name + ": " + value + "\n";
            res.set_content(echo, "text/plain");
        });
        s.Get("/storm", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 10000; ++i)
                res.headers.emplace("Set-Cookie", "c" + std::to_string(i) + "=" + std::to_string(i));
            res.set_content("storm", "text/plain");
        });
        s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        s.Get("/query",
              [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.target, "text/plain"); });
        m_fixture.start();
    }

    gw::demo::FixtureServer m_fixture;
    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    std::string m_lastPost;
    httplib::Headers m_lastPostHeaders;
};

TEST_F(HttpTask, FetchStatusClassesDecideTheDownload)
{
    for (const int code : { 200, 203 }) {
        TestGetPost task;
        task.pageUrl = m_fixture.url("/status/" + std::to_string(code));
        task.collectOnly = true;
        task.runAndWait();
        EXPECT_EQ(task.statuses, (std::vector<std::string> { "下载中...", "下载完毕" })) << code;
        EXPECT_EQ(task.pageSeen, "page");
        EXPECT_EQ(task.tokens.value("{CurrentURL}"), task.pageUrl);
        EXPECT_TRUE(task.succeeded);
    }
    for (const int code : { 204, 301, 302, 404 }) {
        TestGetPost task;
        task.pageUrl = m_fixture.url("/status/" + std::to_string(code));
        task.runAndWait();
        EXPECT_EQ(task.statuses.back(), "下载错误(NET)") << code;
        EXPECT_EQ(task.pageSeen, "");
    }
}

TEST_F(HttpTask, PostStatusClassesAndJudgement)
{
    const struct
    {
        int code;
        std::string markers;
        std::string status;
        bool posted;
    } cases[] = { { 200, "成功", "提交完成", true },
                  { 400, "成功", "提交完成", true },
                  { 200, "失败", "提交失败(检测)", false },
                  { 401, "成功", "提交失败(NET401)", false },
                  // A server error may come after the forum saved the post: not known, not failed.
                  { 500, "成功", "提交失败(未决)：已发出，论坛回答 HTTP 500", false },
                  { 502, "成功", "提交失败(未决)：已发出，论坛回答 HTTP 502", false } };
    for (const auto& c : cases) {
        TestGetPost task;
        task.pageUrl = m_fixture.url("/plain");
        task.postUrl = m_fixture.url("/post/" + std::to_string(c.code));
        task.markers = c.markers;
        task.runAndWait();
        EXPECT_EQ(task.statuses.back(), c.status) << c.code;
        EXPECT_EQ(task.afterPostedCalls, c.posted ? 1 : 0) << c.code;
        EXPECT_EQ(task.postOk, c.posted);
        EXPECT_EQ(task.responseText, "发帖成功\r\nsecond line\r\n");
    }
    EXPECT_EQ(m_lastPost, "a=1&\r\n");
}

TEST_F(HttpTask, AnswersAreDecodedByTheirContent)
{
    const struct
    {
        const char* path;
        std::string body;
        int code;
    } cases[]
        = { { "/gzip", "<p>解压后</p>", 200 }, { "/plain", "plain text", 200 }, { "/deflate", "deflated body", 200 } };
    for (const auto& c : cases) {
        TestGetPost task;
        task.pageUrl = m_fixture.url(c.path);
        task.collectOnly = true;
        task.runAndWait();
        EXPECT_EQ(task.resultCode, c.code) << c.path;
        EXPECT_EQ(task.responseText, c.body) << c.path;
    }
    TestGetPost truncated;
    truncated.pageUrl = m_fixture.url("/truncated");
    truncated.collectOnly = true;
    truncated.runAndWait();
    EXPECT_EQ(truncated.statuses.back(), "下载完毕");
    EXPECT_EQ(static_cast<unsigned char>(truncated.responseText[0]), 0x1F); // kept raw
}

TEST_F(HttpTask, OversizedAnswersEndAsDownloadErrors)
{
    auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
    settings.writeInteger("SysConf", "MaxAnswerMB", 1);
    settings.save(gw::store::Home::settingsPath());
    for (const char* path : { "/bomb", "/big" }) {
        TestGetPost task;
        EXPECT_EQ(task.maxBodyBytes, 1024u * 1024);
        task.pageUrl = m_fixture.url(path);
        task.runAndWait();
        EXPECT_EQ(task.statuses.back(), "下载错误(NET)") << path;
        EXPECT_LE(task.responseBody.size(), task.maxBodyBytes) << path;
    }
}

TEST_F(HttpTask, NetworkFailuresEndWithTheirStatus)
{
    gw::demo::SilentServer silent;
    const std::string urls[] = { gw::demo::refusedUrl(), m_fixture.url("/reset"), silent.url("/") };
    for (const auto& url : urls) {
        TestGetPost task;
        task.requestTimeout = std::chrono::milliseconds(1000);
        task.pageUrl = url;
        task.runAndWait();
        EXPECT_NE(task.ending, HttpEnding::Answered) << url;
        EXPECT_EQ(task.statuses.back(), "下载错误(NET)") << url;
    }
}

TEST_F(HttpTask, ClientsShareOpenConnectionsAndReplaceClosedOnes)
{
    // The server ends a connection after five requests; every request is still answered, and
    // successive clients go on over the connections their predecessors opened.
    std::set<std::string> ports;
    for (int i = 0; i < 12; ++i) {
        HttpClient client;
        ASSERT_TRUE(client.perform("GET", m_fixture.url("/port"))) << client.error;
        EXPECT_EQ(client.resultCode, 200);
        ports.insert(client.responseBody);
    }
    EXPECT_LE(ports.size(), 3u);
}

TEST_F(HttpTask, CancelAbortsATransferAtOnce)
{
    gw::demo::SilentServer silent;
    TestGetPost task;
    task.requestTimeout = std::chrono::milliseconds(60000);
    task.pageUrl = silent.url("/");
    const auto started = std::chrono::steady_clock::now();
    task.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    task.cancel();
    task.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(task.statuses.back(), "下载错误(NET)");
}

// A pool of fetch tasks stopped while every task waits on a server that never answers.
class FetchPool final : public TaskPool
{
public:
    FetchPool(Dispatcher& dispatcher, std::string url)
        : TaskPool(dispatcher)
        , m_url(std::move(url))
    {
    }

protected:
    std::unique_ptr<Task> createTask(int) override
    {
        auto task = std::make_unique<TestGetPost>();
        task->requestTimeout = std::chrono::milliseconds(60000);
        task->pageUrl = m_url;
        return task;
    }
    void configureTask(int, int, const std::any&) override { }

private:
    std::string m_url;
};

TEST_F(HttpTask, StoppingAPoolAbortsItsTransfers)
{
    gw::demo::SilentServer silent;
    LoopDispatcher ui;
    FetchPool pool(ui, silent.url("/"));
    bool stopped = false;
    pool.onStopped = [&](TaskPool&) { stopped = true; };
    pool.threadMax = 3;
    for (int job = 0; job < 6; ++job)
        pool.addJob(job);
    pool.startAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto started = std::chrono::steady_clock::now();
    pool.stopAll();
    ASSERT_TRUE(ui.runUntil([&] { return stopped; }, std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(HttpTask, CookiesRefererAndDefaultHeadersReachTheWire)
{
    TestGetPost task;
    task.pageUrl = m_fixture.url("/cookies");
    task.fetchCookies = "sid=old\r\nuid=7\r\n";
    task.collectOnly = true;
    task.runAndWait();
    const std::string& echo = task.responseText;
    EXPECT_NE(echo.find("Cookie: sid=old; uid=7\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Referer: " + task.pageUrl + "\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon;"),
              std::string::npos);
    EXPECT_NE(echo.find("Accept: text/html, */*\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Accept-Encoding: gzip, deflate\n"), std::string::npos) << echo;
    EXPECT_EQ(task.cookies, "sid=new\r\nuid=7\r\ntheme=dark\r\n");

    TestGetPost storm;
    storm.pageUrl = m_fixture.url("/storm");
    storm.collectOnly = true;
    storm.runAndWait();
    EXPECT_EQ(CookieJar::fromText(storm.cookies).size(), 10000u);
}

TEST_F(HttpTask, PagesInTheHistoryAreNotFetched)
{
    gw::store::Database history;
    gw::store::History(history).add(1, m_fixture.url("/plain"), false, "", "t");
    TestGetPost task;
    task.pageUrl = m_fixture.url("/plain");
    task.runAndWait();
    EXPECT_EQ(task.statuses, (std::vector<std::string> { "数据已存在..." }));
    EXPECT_EQ(task.done, (std::vector<bool> { true }));
    EXPECT_EQ(m_fixture.requests(), 0);
}

TEST_F(HttpTask, ClosingIdleConnectionsWhileClientsWorkLosesNoRequest)
{
    std::atomic<bool> done { false };
    std::thread closer([&] {
        while (!done)
            HttpClient::closeIdleConnections();
    });
    std::vector<std::thread> workers;
    std::atomic<int> answered { 0 };
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                HttpClient client;
                if (client.perform("GET", m_fixture.url("/plain")) && client.responseBody == "plain text")
                    ++answered;
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    done = true;
    closer.join();
    EXPECT_EQ(answered, 100);
}

TEST_F(HttpTask, WhatACallbackThrowsLeavesThroughPerform)
{
    HttpClient client;
    client.bodySink = [](std::string_view) -> bool { throw std::runtime_error("disk full"); };
    EXPECT_THROW(client.perform("GET", m_fixture.url("/plain")), std::runtime_error);
    client.bodySink = {};
    client.onProgress = [](std::int64_t, std::int64_t) { throw std::logic_error("bad progress"); };
    EXPECT_THROW(client.perform("GET", m_fixture.url("/big")), std::logic_error);
    client.onProgress = {};
    ASSERT_TRUE(client.perform("GET", m_fixture.url("/plain")));
    EXPECT_EQ(client.responseBody, "plain text");
}

TEST_F(HttpTask, DebugModeKeepsTheLastAnswers)
{
    gw::store::Settings options = gw::store::defaultOptions();
    options.debugMode = true;
    gw::store::saveOptions(options, gw::store::Home::settingsPath());
    TestGetPost task;
    task.pageUrl = m_fixture.url("/gzip");
    task.postUrl = m_fixture.url("/post/200");
    task.runAndWait();
    EXPECT_EQ(TempHome::readBytes(gw::store::Home::path() / "DownLog.htm"), "<p>解压后</p>");
    EXPECT_EQ(TempHome::readBytes(gw::store::Home::path() / "PostLog.htm"), "发帖成功\nsecond line");
}

TEST_F(HttpTask, OperateBuildsQueriesAndPostsLiterally)
{
    gw::text::NameValueList params;
    params.append("a", "1");
    params.append("b", "x y");
    PlainRequest get;
    get.requestUrl = m_fixture.url("/query");
    get.params = params;
    get.start();
    get.join();
    EXPECT_TRUE(get.requestOk);
    EXPECT_EQ(get.responseText, "/query?a=1&b=x+y");

    gw::text::NameValueList posted = params;
    EXPECT_TRUE(runRequestAndWait(true, m_fixture.url("/post/200"), posted));
    EXPECT_EQ(m_lastPost, "a=1&b=x y\r\n");
    EXPECT_EQ(posted.text(), "发帖成功\r\nsecond line\r\n");

    gw::text::NameValueList none;
    EXPECT_FALSE(runRequestAndWait(false, "", none));
}

} // namespace
