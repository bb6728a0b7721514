#include "AutomaticRun.h"
#include "Commands.h"

#include "Arguments.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "FtpServer.h"
#include "StreamIo.h"
#include "core/forum/AccountLogin.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "core/text/ReplacementList.h"

#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace gw::cli {

namespace {

void print(const std::string& text)
{
    writeStandardOutput(text);
}

// Parses a form body as a query string and picks one field. A field that is missing and one that
// is empty both give an empty string.
std::string formValue(const std::string& body, const std::string& name)
{
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// Shortens UTF-8 text to a number of code points for one line of output. After each lead byte the
// inner loop takes the continuation bytes (10xxxxxx) along, so no character is split: for 演示 and a
// limit of 1, bytes ends at 3 and the result is 演 with an ellipsis. Line breaks become blanks, and
// text within the limit gets no ellipsis.
std::string cut(const std::string& text, std::size_t characters)
{
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < characters && bytes < text.size(); ++n) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    std::string out = text.substr(0, bytes);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return bytes < text.size() ? out + "…" : out;
}

// Lives outside the function because a signal handler cannot capture local variables.
std::atomic<bool> g_stop { false };

} // namespace

constexpr std::string_view kDemoUsage
    = "gw demo [--home DIR]\n"
      "  Starts a demo source site and forum on 127.0.0.1, stores a demo forum (two accounts) and a\n"
      "  demo rule, logs the accounts in, collects and posts the site's articles, and prints what the\n"
      "  forum received and what the history holds. Then the monitor downloads the queued attachments,\n"
      "  stamps a watermark on the picture and uploads them to a demo FTP server (pyftpdlib). Runs in a\n"
      "  fresh temporary home unless --home names one; a second run over the same home posts nothing new.\n";

// The monitor's part of the road: the queued attachments downloaded, stamped and uploaded.
bool runMonitor(store::Database& db);

int runDemo(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--home" });
    arguments.expectPositional(0);
    std::filesystem::path home;
    if (const auto given = arguments.value("--home")) {
        home = std::filesystem::absolute(*given);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "gw-demo-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary home");
        home = pattern;
    }
    ::setenv("GW_HOME", home.c_str(), 1);
    store::Home::ensure();
    print("home: " + home.string() + "\n");

    // The same port on every run over one home, so that its history matches the addresses.
    const auto settings = store::Home::path() / "demo.ini";
    store::IniFile demoIni = store::IniFile::load(settings);
    demo::FixtureServer server(demoIni.readInteger("Demo", "Port", 0));
    demo::DemoSource source(server);
    demo::DemoForum forumSite(server);
    server.start();
    demoIni.writeInteger("Demo", "Port", server.port());
    demoIni.save(settings);
    print("demo site:  " + server.url("/news/list.html") + "\ndemo forum: " + server.url("/forum/") + "\n");

    store::Database db;
    const int forumId = demo::storeDemoForum(db, server.url("/forum"));
    const int ruleId = demo::storeDemoRule(db, forumId, server.url(""));

    print("\n== login ==\n");
    forum::LoginObserver observer;
    observer.result = [](const std::string&, bool, const std::string& text) { print(text + "\n"); };
    forum::loginAccounts(db, *store::ForumStore(db).find(forumId), { "alice", "bob" }, forum::LoginVariant::Collector,
                         observer);

    print("\n== collect ==\n");
    collect::RunTally tally;
    const bool normal = runCollection("演示规则", 0, 2, 0, false, "", "", tally);

    print("\n== the forum received ==\n");
    for (const auto& post : forumSite.posts()) {
        print("thread: " + formValue(post.body, "subject") + "  (source: " + formValue(post.body, "source") + ")\n");
        print("        " + cut(formValue(post.body, "message"), 70) + "\n");
    }
    print("\n== history ==\n");
    store::History history(db);
    for (auto page = history.page(ruleId, 0, 20, 0); !page.empty();
         page = history.page(ruleId, page.back().id, 20, 0)) {
        for (const auto& entry : page)
            print(std::to_string(entry.id) + "\t" + entry.date + "\t" + entry.title + "\n");
    }
    print("\n== attachments queued for the monitor ==\n");
    store::Statement attachments(db, "SELECT DesFileName, URL FROM AttachHistory ORDER BY ID");
    while (attachments.step())
        print(attachments.text(0) + "  <-  " + attachments.text(1) + "\n");
    return normal && runMonitor(db) ? 0 : 1;
}

bool runMonitor(store::Database& db)
{
    print("\n== monitor: download, watermark, upload ==\n");
    demo::FtpServer ftp(store::Home::path() / "ftp-site");
    if (!ftp.running()) {
        print("no FTP server to upload to (install python3-pyftpdlib); the monitor is left out\n");
        return true;
    }
    store::RuleStore rules(db);
    model::Rule rule = *rules.findByTitle("演示规则");
    rule.ftpHost = "127.0.0.1";
    rule.ftpPort = std::to_string(ftp.port());
    rule.ftpUser = demo::FtpServer::kUser;
    rule.ftpPassword = demo::FtpServer::kPassword;
    rule.ftpFolder = "/attachments";
    rules.saveDetails(rule);
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    settings.watermarkOn = true;
    settings.watermarkText = "Gleanwell 演示";
    settings.watermarkAlign = 5;
    store::saveOptions(settings, store::Home::settingsPath());
    print("ftp server: ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/ (" + ftp.root().string() + ")\n");
    const int status = monitorCommand.run({ "--once", "--download", "--upload" });
    print("\n== the FTP server holds ==\n");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ftp.root() / "attachments", error))
        print(entry.path().filename().string() + "  " + std::to_string(entry.file_size()) + " bytes\n");
    return status == 0;
}

constexpr std::string_view kDemoServeUsage
    = "gw demo-serve [--port N]\n"
      "  Serves the demo source site and forum on 127.0.0.1 (a free port unless --port) until Ctrl-C.\n";

int runDemoServe(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--port" });
    arguments.expectPositional(0);
    demo::FixtureServer server(static_cast<int>(arguments.number("--port").value_or(0)));
    demo::DemoSource source(server);
    demo::DemoForum forumSite(server);
    demo::DemoPlugin plugin(server);
    server.start();
    print("demo site:   " + server.url("/news/list.html") + "\ndemo forum:  " + server.url("/forum/login.php")
          + "\ndemo plugin: " + server.url("/plugin.php") + "\nCtrl-C stops.\n");
    g_stop = false;
    auto previous = std::signal(SIGINT, [](int) { g_stop = true; });
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::signal(SIGINT, previous);
    return 0;
}

const Command demoCommand { "demo", "collect, post and monitor demo articles end to end on this machine", kDemoUsage,
                            runDemo };

const Command demoServeCommand { "demo-serve", "serve the demo source site and forum on 127.0.0.1", kDemoServeUsage,
                                 runDemoServe };

} // namespace gw::cli
