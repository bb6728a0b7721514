// A typical text extension, in JScript on Duktape and in VBScript on our interpreter: strip the
// tags of a 150 KB body with a global regular expression, split it into lines, trim each and join
// them again. Both run through the script host, as the engine runs them.
#include "core/collect/scripts/ScriptHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using gw::collect::ScriptHost;

constexpr const char* kJScript = R"(function F(t) {
    var s = t.replace(/<[^>]+>/g, "");
    var parts = s.split("\n");
    for (var i = 0; i < parts.length; i++)
        parts[i] = parts[i].trim();
    return parts.join("\r\n");
})";

constexpr const char* kVbScript = "Function F(t)\r\n"
                                  "    Dim re, s, parts, i\r\n"
                                  "    Set re = New RegExp\r\n"
                                  "    re.Pattern = \"<[^>]+>\"\r\n"
                                  "    re.Global = True\r\n"
                                  "    s = re.Replace(t, \"\")\r\n"
                                  "    parts = Split(s, vbLf)\r\n"
                                  "    For i = 0 To UBound(parts)\r\n"
                                  "        parts(i) = Trim(parts(i))\r\n"
                                  "    Next\r\n"
                                  "    F = Join(parts, vbCrLf)\r\n"
                                  "End Function\r\n";

const std::string& body()
{
    // UTF-8, as the engine hands bodies to extensions: paragraphs with tags and links, a line each.
    static const std::string text = [] {
        std::string html;
        for (int i = 0; html.size() < 150 * 1024; ++i)
            html += "  <p>第" + std::to_string(i) + "段：这是一段<b>采集来的</b>正文，带一个<a href=\"/a/"
                + std::to_string(i) + ".html\">链接</a> and some English words.</p>  \n";
        return html;
    }();
    return text;
}

void run(benchmark::State& state, ScriptHost::Language language, const char* source)
{
    std::size_t length = 0;
    for (auto _ : state) {
        const auto result
            = ScriptHost::forThisThread().call(language, source, "F", { body() }, std::chrono::seconds(30));
        if (result.outcome != ScriptHost::Outcome::Ok) {
            state.SkipWithError(result.text.c_str());
            return;
        }
        length = result.text.size();
    }
    state.counters["result_bytes"] = static_cast<double>(length);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body().size()));
}

void jScriptTextExtension(benchmark::State& state)
{
    run(state, ScriptHost::Language::JScript, kJScript);
}

void vbScriptTextExtension(benchmark::State& state)
{
    run(state, ScriptHost::Language::VBScript, kVbScript);
}

BENCHMARK(jScriptTextExtension)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(vbScriptTextExtension)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
