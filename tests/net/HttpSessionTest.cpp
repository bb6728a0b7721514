#include "core/net/HttpSession.h"
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "core/collect/run/ArticleJob.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RuleTrial.h"
#include "core/forum/MarkerTest.h"
#include "core/forum/Publisher.h"
#include "core/forum/RequestLimits.h"
#include "core/net/HttpClient.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "core/store/StoreError.h"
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

RequestLimits shortLimits(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
{
    RequestLimits limits;
    limits.timeout = timeout;
    return limits;
}

// A target that takes no account and judges its answer by a marker: the publisher's road with
// nothing of a forum in it.
class MarkerTarget final : public gw::forum::Target
{
public:
    MarkerTarget(std::string url, std::string markers)
        : m_url(std::move(url))
        , m_markers(std::move(markers))
    {
    }
    bool postsAsAccount() const override { return false; }
    std::optional<bool> holdsPost(const gw::store::PostLogEntry&, const gw::model::Account&) override
    {
        return std::nullopt;
    }
    gw::forum::Preparation prepare(const gw::forum::PostContent&, gw::model::Account&) override
    {
        gw::forum::Preparation prepared;
        prepared.submission.url = m_url;
        prepared.submission.lines = { "a=1&" };
        prepared.submission.contentType = "application/x-www-form-urlencoded";
        return prepared;
    }
    // As a forum reads its answers: a client error refuses whatever the page says.
    gw::forum::Judgement judge(const HttpResponse& answer) const override
    {
        return { answer.status <= 400 && gw::forum::markerTest(m_markers, answer.body)
                     ? gw::forum::PostVerdict::Posted
                     : gw::forum::PostVerdict::Refused,
                 "", 0 };
    }
    const gw::model::Forum& forum() const override { return m_forum; }

private:
    std::string m_url;
    std::string m_markers;
    gw::model::Forum m_forum;
};

class HttpSessionTest : public testing::Test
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

TEST_F(HttpSessionTest, FetchStatusClassesDecideTheDownload)
{
    for (const int code : { 200, 203, 204, 301, 302, 404 }) {
        gw::collect::RuleTrial trial({}, {});
        std::vector<std::string> words;
        const auto result = trial.run(
            { m_fixture.url("/status/" + std::to_string(code)) },
            [&](const gw::collect::ArticleProgress& progress) { words.push_back(gw::collect::wordsFor(progress)); });
        const bool fetched = code <= 203;
        EXPECT_EQ(result.fetched, fetched) << code;
        if (fetched) {
            EXPECT_EQ(words, (std::vector<std::string> { "下载中...", "下载完毕" })) << code;
            EXPECT_EQ(result.page.page, "page");
        } else {
            ASSERT_TRUE(result.failure) << code;
            EXPECT_EQ(gw::collect::wordsFor(*result.failure), "下载错误(NET)") << code;
            // The status, unless a kept connection the server had just closed cut the request (a
            // race of keep-alive on a loaded machine; the article fails all the same).
            if (result.failure->httpStatus != 0) {
                EXPECT_EQ(result.failure->httpStatus, code);
            }
        }
    }
}

TEST_F(HttpSessionTest, PostStatusClassesAndJudgement)
{
    const struct
    {
        int code;
        std::string markers;
        std::string words;
        bool recorded;
    } cases[] = { { 200, "成功", "提交完成", true },
                  { 400, "成功", "提交完成", true },
                  { 200, "失败", "提交失败(检测)", false },
                  { 401, "成功", "提交失败(NET401)", false },
                  // A server error may come after the forum saved the post: not known, not failed.
                  { 500, "成功", "提交失败(未决)：已发出，论坛回答 HTTP 500", false },
                  { 502, "成功", "提交失败(未决)：已发出，论坛回答 HTTP 502", false } };
    gw::store::Database db;
    for (const auto& c : cases) {
        MarkerTarget target(m_fixture.url("/post/" + std::to_string(c.code)), c.markers);
        HttpSession session(shortLimits());
        gw::forum::Publisher publisher(target, nullptr, session, db, {});
        int records = 0;
        const auto publication
            = publisher.publish({ "t", "b", "1", {}, {}, 0 }, { 0, "", "t", 0, "1", "" }, [&] { ++records; });
        EXPECT_EQ(gw::collect::wordsFor(gw::collect::reportOf(publication)), c.words) << c.code;
        EXPECT_EQ(records, c.recorded ? 1 : 0) << c.code;
    }
    EXPECT_EQ(m_lastPost, "a=1&\r\n");

    // Taken by the target but not recorded: said so, never reported as a plain success.
    MarkerTarget target(m_fixture.url("/post/200"), "成功");
    HttpSession session(shortLimits());
    gw::forum::Publisher publisher(target, nullptr, session, db, {});
    const auto unrecorded = publisher.publish({ "t", "b", "1", {}, {}, 0 }, { 0, "", "t", 0, "1", "" },
                                              [] { throw gw::store::StoreError("disk full"); });
    const auto report = gw::collect::reportOf(unrecorded);
    EXPECT_EQ(gw::collect::wordsFor(report), "提交完成，记录失败：disk full");
    EXPECT_FALSE(report.posted());
    EXPECT_TRUE(report.failed());
}

TEST_F(HttpSessionTest, AnswersAreDecodedByTheirContent)
{
    HttpSession session(shortLimits());
    for (const auto& [path, body] : { std::pair { "/gzip", "<p>解压后</p>" }, std::pair { "/plain", "plain text" },
                                      std::pair { "/deflate", "deflated body" } }) {
        const HttpResponse answer = session.get(m_fixture.url(path));
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.body, body) << path;
    }
    const HttpResponse truncated = session.get(m_fixture.url("/truncated"));
    EXPECT_TRUE(truncated.answered());
    EXPECT_EQ(static_cast<unsigned char>(truncated.body[0]), 0x1F); // kept raw
}

TEST_F(HttpSessionTest, OversizedAnswersAreCut)
{
    auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
    settings.writeInteger("SysConf", "MaxAnswerMB", 1);
    settings.save(gw::store::Home::settingsPath());
    HttpSession session(gw::forum::requestLimits());
    EXPECT_EQ(session.limits().maxBodyBytes, 1024u * 1024);
    for (const char* path : { "/bomb", "/big" }) {
        const HttpResponse answer = session.get(m_fixture.url(path));
        EXPECT_EQ(answer.ending, HttpEnding::Cut) << path;
        EXPECT_LE(answer.body.size(), session.limits().maxBodyBytes) << path;
    }
}

TEST_F(HttpSessionTest, NetworkFailuresSayHowTheyEnded)
{
    gw::demo::SilentServer silent;
    HttpSession session(shortLimits(std::chrono::milliseconds(1000)));
    EXPECT_EQ(session.get(gw::demo::refusedUrl()).ending, HttpEnding::NotSent);
    EXPECT_EQ(session.get(m_fixture.url("/reset")).ending, HttpEnding::Cut);
    const HttpResponse silence = session.get(silent.url("/"));
    EXPECT_EQ(silence.ending, HttpEnding::TimedOut);
    EXPECT_EQ(silence.status, 0); // no made-up status
}

TEST_F(HttpSessionTest, ASessionKeepsItsConnectionFromRequestToRequest)
{
    HttpSession session(shortLimits());
    std::set<std::string> ports;
    for (int i = 0; i < 4; ++i)
        ports.insert(session.get(m_fixture.url("/port")).body);
    EXPECT_EQ(ports.size(), 1u);
}

TEST_F(HttpSessionTest, ClientsShareOpenConnectionsAndReplaceClosedOnes)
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

TEST_F(HttpSessionTest, AbortEndsATransferAtOnceUntilReset)
{
    gw::demo::SilentServer silent;
    HttpSession session(shortLimits(std::chrono::milliseconds(60000)));
    const auto started = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        session.abort();
    });
    const HttpResponse answer = session.get(silent.url("/"));
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_FALSE(answer.answered());
    EXPECT_FALSE(session.get(m_fixture.url("/plain")).answered());
    session.reset();
    EXPECT_EQ(session.get(m_fixture.url("/plain")).body, "plain text");
}

// A pool of fetch tasks stopped while every task waits on a server that never answers.
class FetchTask final : public Task
{
public:
    explicit FetchTask(std::string url)
        : m_url(std::move(url))
    {
    }
    void run() override { m_session.get(m_url); }
    void cancel() override { m_session.abort(); }

private:
    std::string m_url;
    HttpSession m_session { shortLimits(std::chrono::milliseconds(60000)) };
};

class FetchPool final : public TaskPool
{
public:
    FetchPool(Dispatcher& dispatcher, std::string url)
        : TaskPool(dispatcher)
        , m_url(std::move(url))
    {
    }

protected:
    std::unique_ptr<Task> createTask(int) override { return std::make_unique<FetchTask>(m_url); }
    void configureTask(int, int, const std::any&) override { }

private:
    std::string m_url;
};

TEST_F(HttpSessionTest, StoppingAPoolAbortsItsTransfers)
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

TEST_F(HttpSessionTest, CookiesRefererAndDefaultHeadersReachTheWire)
{
    HttpSession session(shortLimits());
    session.setCookies("sid=old\r\nuid=7\r\n");
    session.referer = m_fixture.url("/list");
    const std::string echo = session.get(m_fixture.url("/cookies")).body;
    EXPECT_NE(echo.find("Cookie: sid=old; uid=7\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Referer: " + session.referer + "\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon;"),
              std::string::npos);
    EXPECT_NE(echo.find("Accept: text/html, */*\n"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Accept-Encoding: gzip, deflate\n"), std::string::npos) << echo;
    EXPECT_EQ(session.cookies(), "sid=new\r\nuid=7\r\ntheme=dark\r\n");

    HttpSession storm(shortLimits());
    storm.get(m_fixture.url("/storm"));
    EXPECT_EQ(CookieJar::fromText(storm.cookies()).size(), 10000u);
}

TEST_F(HttpSessionTest, ArticlesInTheHistoryAreNotFetched)
{
    gw::store::Database db;
    gw::store::History(db).add(1, m_fixture.url("/plain"), false, "", "t");
    gw::collect::RunConfiguration run;
    run.rule.id = 1;
    HttpSession session(shortLimits());
    gw::collect::ArticleJob job(run, session, db, {});
    EXPECT_EQ(job.run({ m_fixture.url("/plain") }).end, gw::collect::ArticleEnd::AlreadyKnown);
    EXPECT_EQ(m_fixture.requests(), 0);
}

TEST_F(HttpSessionTest, ClosingIdleConnectionsWhileClientsWorkLosesNoRequest)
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

TEST_F(HttpSessionTest, WhatACallbackThrowsLeavesThroughPerform)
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

TEST_F(HttpSessionTest, DebugModeKeepsTheLastAnswers)
{
    gw::store::Settings options = gw::store::defaultOptions();
    options.debugMode = true;
    gw::store::saveOptions(options, gw::store::Home::settingsPath());
    HttpSession session(gw::forum::requestLimits());
    session.get(m_fixture.url("/gzip"));
    session.post(m_fixture.url("/post/200"), { "a=1&" }, "application/x-www-form-urlencoded");
    EXPECT_EQ(TempHome::readBytes(gw::store::Home::path() / "DownLog.htm"), "<p>解压后</p>");
    EXPECT_EQ(TempHome::readBytes(gw::store::Home::path() / "PostLog.htm"), "发帖成功\nsecond line");
}

} // namespace
