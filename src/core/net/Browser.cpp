/*
 * Runs a headless Chromium as a child process and renders web pages in it, talking JSON messages
 * ended by a NUL byte over two pipes. call() numbers a command, writes it and sleeps until the
 * reader thread hands over the answer with the same number; messages without a number are events
 * and go to the listener of their session. render() opens a Tab for one page, which waits on those
 * events before it reads the HTML. m_mutex guards the pending answers and the tabs' load state,
 * m_listenerMutex the listeners, m_writeMutex the command pipe.
 */
#include "Browser.h"

#include "CookieJar.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gw::net {

namespace {

using Json = nlohmann::json;

// Profiles live here, one folder per browser named after the process that started it.
std::filesystem::path profilesFolder()
{
    return std::filesystem::temp_directory_path() / "gw-browser";
}

// The profiles of processes that died without removing theirs (a collector killed mid-run).
void removeStaleProfiles()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(profilesFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("profile-"))
            continue;
        // atoi stops at the second dash: "profile-4711-2" gives process 4711.
        const pid_t owner = std::atoi(name.c_str() + 8);
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means it
        // is gone; a live process of another user gives EPERM, and its profile stays.
        if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), error);
    }
}

// A pipe may take only part of a long message, so the rest is written in further rounds; a signal
// in between is no failure.
bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A JSON string literal serves as a JavaScript one, so quotes in a selector cannot end it early:
// a[rel="x"] becomes "a[rel=\"x\"]". Bytes that are not UTF-8 are replaced, where a plain dump()
// would throw.
std::string jsString(const std::string& text)
{
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// Shared by the thread waiting in call() and the reader filling it in dispatch(); both touch it
// under m_mutex.
struct Browser::Pending
{
    bool done = false;
    Json answer;
};

// One page of the browser: a target of its own with a session, closed when done.
class Browser::Tab final
{
public:
    explicit Tab(Browser& browser)
        : m_browser(browser)
    {
    }
    ~Tab()
    {
        if (!m_session.empty()) {
            // dispatch() holds this mutex while a listener runs, so the erase waits for a running
            // event() and none can reach the tab afterwards. The lock must be released before the
            // call below: a reader blocked on it could not deliver the answer.
            const std::lock_guard lock(m_browser.m_listenerMutex);
            m_browser.m_listeners.erase(m_session);
        }
        if (!m_target.empty())
            m_browser.call("Target.closeTarget", { { "targetId", m_target } }, {}, std::chrono::seconds(5));
    }
    Tab(const Tab&) = delete;
    Tab& operator=(const Tab&) = delete;

    RenderedPage render(const RenderRequest& request)
    {
        RenderedPage page;
        // One time limit for opening the page and waiting for it: what the steps before the
        // navigation use up is taken from it.
        const auto deadline = std::chrono::steady_clock::now() + request.timeout;
        const auto created = m_browser.call("Target.createTarget", { { "url", "about:blank" } });
        if (!created || !created->contains("targetId"))
            return failed("浏览器没有打开新页面");
        m_target = (*created)["targetId"].get<std::string>();
        const auto attached
            = m_browser.call("Target.attachToTarget", { { "targetId", m_target }, { "flatten", true } });
        if (!attached || !attached->contains("sessionId"))
            return failed("浏览器没有接上新页面");
        m_session = (*attached)["sessionId"].get<std::string>();
        {
            // The listener has to be in place before the events are enabled and the page is
            // opened, or a load event could pass unseen and waitUntilReady would run to its
            // deadline.
            const std::lock_guard lock(m_browser.m_listenerMutex);
            m_browser.m_listeners[m_session]
                = [this](const std::string& method, const Json& params) { event(method, params); };
        }
        for (const char* domain : { "Page.enable", "Network.enable" })
            m_browser.call(domain, Json::object(), m_session);
        Json cookies = Json::array();
        const CookieJar jar = CookieJar::fromText(request.cookies);
        for (const std::string& line : text::splitLines(jar.text())) {
            // Split at the first "=", so "token=a=b" keeps the value "a=b"; a line with no name
            // before it is left out. The url ties the cookie to the requested site.
            const auto eq = line.find('=');
            if (eq != std::string::npos && eq > 0)
                cookies.push_back(
                    { { "name", line.substr(0, eq) }, { "value", line.substr(eq + 1) }, { "url", request.url } });
        }
        if (!cookies.empty())
            m_browser.call("Network.setCookies", { { "cookies", cookies } }, m_session);
        // The navigation answers once the page's answer began to come: a slow site has the page's
        // whole time for it.
        const auto navigated = m_browser.call(
            "Page.navigate", { { "url", request.url } }, m_session,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!navigated)
            return failed("页面在 " + std::to_string(request.timeout.count()) + " 秒内没有打开");
        // A navigation can be answered and still have failed, for instance when the host name does
        // not resolve; errorText then holds the reason.
        if (navigated->contains("errorText") && !(*navigated)["errorText"].get<std::string>().empty())
            return failed("页面打不开：" + (*navigated)["errorText"].get<std::string>());
        if (!waitUntilReady(request, deadline)) {
            if (request.stopped && request.stopped())
                return failed("已停止");
            return failed("页面在 " + std::to_string(request.timeout.count()) + " 秒内没有渲染完成"
                          + (request.waitFor.empty() ? std::string() : "（没有等到 " + request.waitFor + "）"));
        }
        // This is the document as the scripts have left it, not the text the server sent;
        // outerHTML of the root element does not include the doctype.
        const auto html = m_browser.call(
            "Runtime.evaluate", { { "expression", "document.documentElement.outerHTML" }, { "returnByValue", true } },
            m_session);
        if (!html || !html->contains("result") || !(*html)["result"].contains("value"))
            return failed("读不到渲染后的页面");
        page.html = (*html)["result"]["value"].get<std::string>();
        // Failing to read the cookies does not fail the page: the HTML is returned and
        // page.cookies is simply not filled.
        if (const auto jarAfter = m_browser.call("Network.getCookies", { { "urls", { request.url } } }, m_session)) {
            std::string lines;
            for (const auto& cookie : jarAfter->value("cookies", Json::array()))
                lines += cookie.value("name", "") + "=" + cookie.value("value", "") + "\n";
            page.cookies = lines;
        }
        page.ok = true;
        return page;
    }

private:
    static RenderedPage failed(const std::string& why)
    {
        RenderedPage page;
        page.error = why;
        return page;
    }

    // Runs on the reader thread with m_listenerMutex held by dispatch(). It must not use call(),
    // whose answer this same thread would have to read.
    void event(const std::string& method, const Json& params)
    {
        const std::lock_guard lock(m_browser.m_mutex);
        if (method == "Page.loadEventFired")
            m_loaded = true;
        else if (method == "Network.requestWillBeSent")
            m_inFlight.insert(params.value("requestId", ""));
        else if (method == "Network.loadingFinished" || method == "Network.loadingFailed")
            m_inFlight.erase(params.value("requestId", ""));
        else
            return;
        // The load event restarts the quiet time as well, so a page is not taken as settled in the
        // instant it has loaded.
        m_lastNetwork = std::chrono::steady_clock::now();
        m_browser.m_changed.notify_all();
    }

    bool selectorFound(const std::string& selector)
    {
        // The double negation turns the element or null into true or false. A failed call or a
        // selector the page rejects reads as not found, and the caller tries again.
        const auto found = m_browser.call(
            "Runtime.evaluate",
            { { "expression", "!!document.querySelector(" + jsString(selector) + ")" }, { "returnByValue", true } },
            m_session);
        return found && found->contains("result") && (*found)["result"].value("value", false);
    }

    // Loaded, and then either the selector shows or no request has been under way for a while.
    bool waitUntilReady(const RenderRequest& request, std::chrono::steady_clock::time_point deadline)
    {
        constexpr auto kQuiet = std::chrono::milliseconds(500);
        for (;;) {
            {
                std::unique_lock lock(m_browser.m_mutex);
                // The wait ends after 100 ms even without an event, because neither a stop request
                // nor the passing of the quiet time sends one.
                m_browser.m_changed.wait_until(
                    lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
                // stopped() is called with m_mutex held, so it must not call back into the
                // browser.
                if (m_browser.m_closed || (request.stopped && request.stopped()))
                    return false;
                // With the load at 2.5 s and the last request finished at 3.0 s, the page is
                // settled from 3.5 s on. One request that stays open holds this off until the
                // deadline.
                const bool settled
                    = m_loaded && m_inFlight.empty() && std::chrono::steady_clock::now() - m_lastNetwork >= kQuiet;
                if (request.waitFor.empty() && settled)
                    return true;
                if (std::chrono::steady_clock::now() >= deadline)
                    return false;
                // With a selector given, a loaded page is enough; the network need not be quiet.
                // The block ends here to release m_mutex, which selectorFound() needs again inside
                // call().
                if (!m_loaded || request.waitFor.empty())
                    continue;
            }
            if (selectorFound(request.waitFor))
                return true;
        }
    }

    Browser& m_browser;
    std::string m_target;
    std::string m_session;
    // This and the two fields below are written by the reader thread and read by the rendering
    // one, under the browser's m_mutex.
    bool m_loaded = false;
    std::set<std::string> m_inFlight;
    std::chrono::steady_clock::time_point m_lastNetwork = std::chrono::steady_clock::now();
};

std::optional<std::filesystem::path> Browser::find(const std::string& configured)
{
    // A configured path is final: if it cannot be executed, PATH is not searched in its place.
    if (!configured.empty())
        return ::access(configured.c_str(), X_OK) == 0 ? std::optional<std::filesystem::path>(configured)
                                                       : std::nullopt;
    const char* path = std::getenv("PATH");
    // The folders of PATH are turned into lines to be split. Their order decides first, and within
    // one folder "chromium" comes before "chromium-browser".
    for (const std::string& folder : text::splitLines(text::plainReplace(path ? path : "/usr/bin", ":", "\n"))) {
        for (const char* name : { "chromium", "chromium-browser" }) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
    }
    return std::nullopt;
}

Browser::Browser(Options options)
    : m_options(std::move(options))
{
    const auto chromium = find(m_options.chromium);
    if (!chromium)
        throw BrowserError(kMissing);
    std::error_code error;
    std::filesystem::create_directories(profilesFolder(), error);
    removeStaleProfiles();
    // Gives each browser of this process a folder of its own, such as profile-4711-1 and
    // profile-4711-2, also when several are started from different threads.
    static std::atomic<int> counter { 0 };
    m_profile = profilesFolder() / ("profile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // An earlier process with the same ID may have left a folder of this name.
    std::filesystem::remove_all(m_profile, error);
    std::filesystem::create_directories(m_profile, error);
    startProfileGuard();

    std::vector<std::string> args = { chromium->string(),
                                      "--headless=new",
                                      "--remote-debugging-pipe",
                                      "--user-data-dir=" + m_profile.string(),
                                      "--no-first-run",
                                      "--no-default-browser-check",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--disable-extensions",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--mute-audio",
                                      "--disable-breakpad",
                                      "--disable-crash-reporter",
                                      "--block-new-web-contents",
                                      "--disable-features=Translate,MediaRouter,OptimizationHints",
                                      "about:blank" };
    // Chromium refuses to start as root with its sandbox; users are not root.
    if (::geteuid() == 0)
        args.insert(args.begin() + 1, "--no-sandbox");
    // Inserted right after the program name, so that the address stays the last argument.
    if (!m_options.proxy.host.empty())
        args.insert(args.begin() + 1,
                    "--proxy-server=" + m_options.proxy.host
                        + (m_options.proxy.port.empty() ? "" : ":" + m_options.proxy.port));
    if (!m_options.userAgent.empty())
        args.insert(args.begin() + 1, "--user-agent=" + m_options.userAgent);

    int commands[2], answers[2];
    // Close-on-exec keeps these ends out of other programs started by this process; a stray copy
    // of a write end would keep the reader from ever seeing the end of the pipe.
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
        throw BrowserError("浏览器启动失败：无法建立管道");
    // The pointers lead into args, which must not change from here on. Both arrays are built
    // before the fork, since a child of a threaded process should not allocate memory.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Chromium puts a socket in the temporary folder, whose path may not be longer than 107
    // bytes: a long one is replaced by /tmp for the browser.
    // What it would keep in the user's configuration and cache folders (crash reports, caches)
    // goes into its profile instead.
    std::vector<std::string> environment
        = { "XDG_CONFIG_HOME=" + (m_profile / "config").string(), "XDG_CACHE_HOME=" + (m_profile / "cache").string() };
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with("XDG_CONFIG_HOME=") || variable.starts_with("XDG_CACHE_HOME="))
            continue;
        // "TMPDIR=" has 7 characters, so a path of up to 47 bytes is passed on, and one of 48 or
        // more is left out here and replaced below.
        if (!variable.starts_with("TMPDIR=") || variable.size() < 7 + 48)
            environment.emplace_back(variable);
    }
    if (const char* temporary = std::getenv("TMPDIR"); temporary && std::strlen(temporary) >= 48)
        environment.emplace_back("TMPDIR=/tmp");
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // The browser dies with the process that started it, also when that one is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, its death signal will never come; a changed
        // parent ID shows that.
        if (::getppid() != parent)
            ::_exit(127);
        // A group of its own, so that its helpers go with it.
        ::setpgid(0, 0);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, STDIN_FILENO);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        // The pipe's two ends where Chromium looks for them: commands on 3, answers on 4; nothing
        // else of ours goes with it.
        const int in = ::fcntl(commands[0], F_DUPFD, 10);
        const int out = ::fcntl(answers[1], F_DUPFD, 10);
        ::dup2(in, 3);
        ::dup2(out, 4);
        ::close_range(5, ~0U, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    if (m_pid < 0) {
        ::close(commands[1]);
        ::close(answers[0]);
        throw BrowserError("浏览器启动失败");
    }
    m_toBrowser = commands[1];
    m_fromBrowser = answers[0];
    // The reader must run before the first call(), which would otherwise wait for an answer nobody
    // reads.
    m_reader = std::thread([this] { readLoop(); });
    // The first answer proves that the program started and speaks the protocol; a failed execve
    // shows up here as a closed pipe.
    const auto version = call("Browser.getVersion", Json::object(), {}, std::chrono::seconds(30));
    if (!version) {
        // A constructor that throws gets no destructor call, so the process, the thread and the
        // profile are cleared up here.
        shutDown();
        throw BrowserError("浏览器启动失败：" + chromium->string() + " 没有回答");
    }
    // Nothing is downloaded, whatever a page asks.
    call("Browser.setDownloadBehavior", { { "behavior", "deny" } });
}

Browser::~Browser()
{
    shutDown();
}

void Browser::shutDown()
{
    if (m_toBrowser >= 0) {
        const std::lock_guard lock(m_writeMutex);
        // call() counts its IDs from 1, so the answer to -1 matches no waiting call and is
        // dropped.
        writeAll(m_toBrowser, Json({ { "id", -1 }, { "method", "Browser.close" } }).dump() + '\0');
    }
    // A browser that does not close within a few seconds is killed.
    bool exited = false;
    // 50 rounds of 100 ms give the browser about 5 seconds.
    for (int i = 0; i < 50 && m_pid > 0; ++i) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!exited && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    // The negative number addresses the whole process group. Helpers left in it could hold the
    // answer pipe open, and the join below would then not return.
    if (m_pid > 0)
        ::kill(-m_pid, SIGKILL);
    if (m_toBrowser >= 0)
        ::close(m_toBrowser);
    m_toBrowser = -1;
    if (m_reader.joinable())
        m_reader.join();
    // Closed only after the join, so the reader never reads from a descriptor that is closed or
    // already reused.
    if (m_fromBrowser >= 0)
        ::close(m_fromBrowser);
    m_fromBrowser = -1;
    m_pid = -1;
    std::error_code error;
    std::filesystem::remove_all(m_profile, error);
    // Removed already: the guard has nothing left to do.
    if (m_guard >= 0) {
        ::kill(m_guardPid, SIGKILL);
        ::waitpid(m_guardPid, nullptr, 0);
        ::close(m_guard);
        m_guard = -1;
    }
}

void Browser::startProfileGuard()
{
    // A process that outlives ours if it is killed: when the pipe's other end closes (we ended,
    // one way or the other) it waits for the browser to be gone and removes the profile.
    int guard[2];
    // Without a guard the browser still works: m_guard stays -1 and shutDown() skips it.
    if (::pipe2(guard, O_CLOEXEC) != 0)
        return;
    // read returns when the pipe closes, and the second of sleep lets the browser die first. The
    // profile path arrives as $0 and is not pasted into the script, so spaces and quotes in it do
    // no harm.
    const std::string script = "read line; sleep 1; rm -rf -- \"$0\"";
    const std::string profile = m_profile.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(guard[0], STDIN_FILENO);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        // Its own group: a terminal's Ctrl+C for ours does not end it before it has cleaned up.
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", script.c_str(), profile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(guard[0]);
    if (pid < 0) {
        ::close(guard[1]);
        return;
    }
    m_guard = guard[1];
    m_guardPid = pid;
}

RenderedPage Browser::render(const RenderRequest& request)
{
    // Other schemes, such as file: or data:, are refused before a page is opened.
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://")) {
        RenderedPage page;
        page.error = "只渲染 http 与 https 网页：" + request.url;
        return page;
    }
    // The tab lives as long as this call, so its page is closed after a failure too.
    Tab tab(*this);
    return tab.render(request);
}

// Gives nothing if the browser is gone, the write fails, the time runs out or the answer is an
// error. It must not be called on the reader thread or with m_mutex held.
std::optional<Json> Browser::call(const std::string& method, const Json& params, const std::string& session,
                                  std::chrono::milliseconds timeout)
{
    auto pending = std::make_shared<Pending>();
    int id = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return std::nullopt;
        id = ++m_nextId;
        // Entered before the command is sent, as the answer may arrive before write() has
        // returned.
        m_pending[id] = pending;
    }
    Json message = { { "id", id }, { "method", method }, { "params", params } };
    if (!session.empty())
        message["sessionId"] = session;
    bool sent = false;
    {
        // A mutex of its own keeps messages of several threads whole. m_mutex is not held here: if
        // the pipe is full, the reader must still be able to hand over answers.
        const std::lock_guard lock(m_writeMutex);
        sent = writeAll(m_toBrowser, message.dump(-1, ' ', false, Json::error_handler_t::replace) + '\0');
    }
    std::unique_lock lock(m_mutex);
    if (sent)
        m_changed.wait_for(lock, timeout, [&] { return pending->done || m_closed; });
    // After a timeout this also makes a late answer harmless: dispatch() finds no entry for it and
    // drops it.
    m_pending.erase(id);
    if (!pending->done || pending->answer.contains("error"))
        return std::nullopt;
    // An answer without a result becomes an empty object, so a command that returns nothing can
    // still be told from a failed one.
    return pending->answer.value("result", Json::object());
}

void Browser::readLoop()
{
    std::string buffer;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(m_fromBrowser, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t end;
        // One read may bring several messages or part of one; what follows the last NUL stays in
        // the buffer until more arrives.
        while ((end = buffer.find('\0')) != std::string::npos) {
            dispatch(buffer.substr(0, end));
            buffer.erase(0, end + 1);
        }
    }
    const std::lock_guard lock(m_mutex);
    // Wakes the waiting calls at once, so they need not sit out their timeouts, and turns new ones
    // away.
    m_closed = true;
    m_changed.notify_all();
}

void Browser::dispatch(const std::string& text)
{
    // Parsed without exceptions: one leaving the reader thread would end the whole program.
    Json message = Json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return;
    // Only answers carry an ID; whatever has none is treated as an event.
    if (message.contains("id") && message["id"].is_number_integer()) {
        const std::lock_guard lock(m_mutex);
        const auto pending = m_pending.find(message["id"].get<int>());
        if (pending != m_pending.end()) {
            pending->second->answer = std::move(message);
            pending->second->done = true;
            m_changed.notify_all();
        }
        return;
    }
    // Held while the listener runs, which is what lets a Tab's destructor wait for it. Events of
    // the browser itself have no session and normally find no listener.
    const std::lock_guard lock(m_listenerMutex);
    const auto found = m_listeners.find(message.value("sessionId", ""));
    if (found != m_listeners.end())
        found->second(message.value("method", ""), message.value("params", Json::object()));
}

} // namespace gw::net
