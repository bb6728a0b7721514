#pragma once

#include "core/model/Proxy.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>
#include <sys/types.h>

namespace gw::net {

// Why a page could not be rendered at all: no browser, or it would not start.
class BrowserError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct RenderRequest
{
    std::string url;
    std::string cookies; // name=value lines, sent with the page's requests
    std::string waitFor; // a CSS selector to wait for; empty: the page and its requests settled
    std::chrono::seconds timeout { 20 };
    std::function<bool()> stopped; // asked while the page renders: true ends it at once
};

struct RenderedPage
{
    bool ok = false;
    std::string html; // the document after its scripts ran (outerHTML)
    std::string cookies; // name=value lines as the browser ended with them
    std::string error; // why not
};

// A headless Chromium of Debian's, one per run, driven over its DevTools protocol through a pair
// of pipes (--remote-debugging-pipe: no port for anything else to reach). Its profile is a fresh
// folder removed with the browser (and, after a crash, by the next browser); the browser dies
// with the process that started it. Pages render in tabs of their own, several at once from
// several threads; a tab may not download, open windows or read local files.
class Browser final
{
public:
    struct Options
    {
        model::Proxy proxy;
        std::string userAgent;
        std::string chromium; // a configured browser; empty: chromium on PATH
    };

    // Throws BrowserError when no chromium is found or it does not start.
    explicit Browser(Options options);
    ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    RenderedPage render(const RenderRequest& request);

    // The chromium to start: the one configured when it is given, else chromium on PATH.
    static std::optional<std::filesystem::path> find(const std::string& configured = {});
    // The words for a rule that needs a browser where there is none.
    static constexpr const char* kMissing = "此规则需要浏览器渲染：未找到 chromium";

    pid_t processId() const { return m_pid; }
    const std::filesystem::path& profile() const { return m_profile; }

private:
    class Tab;
    struct Pending;

    // Sends a command (to a tab's session, or to the browser for an empty one) and waits for its
    // answer; nullopt when none came in time or the browser went away.
    std::optional<nlohmann::json> call(const std::string& method, const nlohmann::json& params,
                                       const std::string& session = {},
                                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void readLoop();
    void startProfileGuard();
    // Closes the browser (killed if it does not go), its pipes and its profile.
    void shutDown();
    void dispatch(const std::string& message);

    Options m_options;
    std::filesystem::path m_profile;
    pid_t m_pid = -1;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    int m_guard = -1; // the write end of the profile guard's pipe
    pid_t m_guardPid = -1;
    std::thread m_reader;
    std::mutex m_writeMutex;
    std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    int m_nextId = 0;
    std::map<int, std::shared_ptr<Pending>> m_pending;
    // Held while a tab's events are handed to it, so that a closing tab waits for the one under way.
    std::mutex m_listenerMutex;
    std::map<std::string, std::function<void(const std::string& method, const nlohmann::json& params)>> m_listeners;
    bool m_closed = false;
};

} // namespace gw::net
