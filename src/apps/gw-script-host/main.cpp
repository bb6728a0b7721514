// Runs JScript and VBScript functions for the engine, one call per request on standard input,
// each in a fresh Duktape heap or VBScript interpreter. Lives in its own process so that a runaway or crashing script
// costs only this process; the engine kills and restarts it. Scripts see the language and nothing else: no file,
// network or process functions are bound.
#include "core/collect/scripts/ScriptProtocol.h"
#include "vbscript/VbInterpreter.h"

#include <duktape.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using gw::collect::ScriptProtocol::encode;
using gw::collect::ScriptProtocol::read;
using gw::collect::ScriptProtocol::writeAll;

// 256 MiB, which is 268435456 bytes. The cap applies to one JScript call, since runJScript makes a
// new HeapBudget each time.
constexpr std::size_t kHeapLimit = 256u * 1024 * 1024;

// Allocations carry their size in front so the heap can be capped.
struct HeapBudget
{
    // Sum of the sizes asked for by live blocks. The size headers in front of them are not
    // counted.
    std::size_t used = 0;
};

// Returns the address just past the header. The header is a full max_align_t wide, although it
// holds only a size_t, so the script's data keeps malloc's alignment. A null result tells Duktape
// that the allocation failed.
void* budgetAlloc(void* udata, duk_size_t size)
{
    auto* budget = static_cast<HeapBudget*>(udata);
    if (size == 0 || budget->used + size > kHeapLimit)
        return nullptr;
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        return nullptr;
    *block = size;
    budget->used += size;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

// Steps back over the header to find the block malloc returned and the size to give back to the
// budget. The size must be read before the block is freed.
void budgetFree(void* udata, void* ptr)
{
    if (!ptr)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(ptr) - sizeof(std::max_align_t));
    static_cast<HeapBudget*>(udata)->used -= *block;
    std::free(block);
}

// Follows the realloc contract Duktape relies on: a null ptr allocates, a zero size frees, and a
// failure leaves the old block valid and the budget unchanged.
void* budgetRealloc(void* udata, void* ptr, duk_size_t size)
{
    if (!ptr)
        return budgetAlloc(udata, size);
    if (size == 0) {
        budgetFree(udata, ptr);
        return nullptr;
    }
    auto* budget = static_cast<HeapBudget*>(udata);
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(ptr) - sizeof(std::max_align_t));
    const std::size_t old = *block;
    // Only the growth is charged: going from 100 to 160 bytes needs 60 more within the limit.
    // Shrinking skips the check.
    if (size > old && budget->used + (size - old) > kHeapLimit)
        return nullptr;
    auto* grown = static_cast<std::size_t*>(std::realloc(block, size + sizeof(std::max_align_t)));
    if (!grown)
        return nullptr;
    // realloc carried the old header along, so both the total and the stored size are updated, or
    // a later free would subtract the wrong amount.
    budget->used = budget->used - old + size;
    *grown = size;
    return reinterpret_cast<char*>(grown) + sizeof(std::max_align_t);
}

// Duktape forbids its fatal handler to return. The pending request is still answered with a
// runtime error, then the process ends at once with status 3, running no destructors or exit
// handlers.
[[noreturn]] void fatal(void*, const char* message)
{
    writeAll(STDOUT_FILENO, encode({ "runtime", message ? message : "fatal script error" }));
    std::_Exit(3);
}

// Turns the error value on top of the stack into text without throwing. The result is a copy, so
// it stays valid after the heap is destroyed.
std::string errorText(duk_context* ctx)
{
    return duk_safe_to_string(ctx, -1);
}

// One VBScript call: compile, run the global code, call the function.
std::vector<std::string> runVbScript(const std::vector<std::string>& request, std::chrono::milliseconds limit)
{
    using namespace gw::vbscript;
    const std::string& function = request[1];
    try {
        VbLimits limits;
        limits.deadline = std::chrono::steady_clock::now() + limit;
        Interpreter vm(request[0], limits);
        vm.runGlobal();
        if (!vm.hasProcedure(function))
            return { "runtime", "no function named " + function };
        std::vector<VbValue> args;
        for (std::size_t i = 2; i < request.size(); ++i)
            args.push_back(VbValue::str(fromUtf8(request[i])));
        const VbValue result = vm.call(function, std::move(args));
        return { "ok", toUtf8(toText(result)) };
    } catch (const VbCompileError& e) {
        return { "load", e.what() };
    } catch (const VbError& e) {
        return { "runtime",
                 "line " + std::to_string(e.line) + ": " + e.what() + " (error " + std::to_string(e.number) + ")" };
    } catch (const VbAbort& e) {
        return { "runtime", e.what() };
    } catch (const std::bad_alloc&) {
        return { "runtime", "Out of memory" };
    }
}

// One JScript call: load the source (its global code runs), then call the function.
std::vector<std::string> runJScript(const std::vector<std::string>& request)
{
    // Duktape keeps a pointer to this budget, so it must outlive the heap, including the frees
    // done by duk_destroy_heap.
    HeapBudget budget;
    duk_context* ctx = duk_create_heap(budgetAlloc, budgetRealloc, budgetFree, &budget, fatal);
    if (!ctx)
        return { "runtime", "cannot create a script heap" };
    std::vector<std::string> response;
    const std::string& source = request[0];
    const std::string& function = request[1];
    if (duk_peval_lstring(ctx, source.data(), source.size()) != 0) {
        response = { "load", errorText(ctx) };
    } else {
        // Drops the value the global code evaluated to, which is not part of the answer.
        duk_pop(ctx);
        // The lookup pushes a value even when the name is missing, so this stack slot is either
        // the function to call or is discarded with the heap.
        if (!duk_get_global_lstring(ctx, function.data(), function.size()) || !duk_is_function(ctx, -1)) {
            response = { "runtime", "no function named " + function };
        } else {
            for (std::size_t i = 2; i < request.size(); ++i)
                duk_push_lstring(ctx, request[i].data(), request[i].size());
            // The function sits below its arguments. With source, name, "a" and "b" the request
            // has 4 entries, so 2 arguments are passed. The protected call leaves either the
            // result or the error on top.
            if (duk_pcall(ctx, static_cast<duk_idx_t>(request.size() - 2)) != 0) {
                response = { "runtime", errorText(ctx) };
            } else if (duk_is_undefined(ctx, -1) || duk_is_null(ctx, -1)) {
                // No result becomes empty text, not the words "undefined" or "null".
                response = { "ok", "" };
            } else {
                duk_size_t length = 0;
                // The length is used because a script string may contain zero bytes. The text
                // belongs to the heap and must be copied before the heap is destroyed.
                const char* text = duk_safe_to_lstring(ctx, -1, &length);
                response = { "ok", std::string(text, length) };
            }
        }
    }
    duk_destroy_heap(ctx);
    return response;
}

} // namespace

int main()
{
    std::vector<std::string> request;
    // A request holds the language, the time limit in milliseconds, the source, the function name
    // and then the arguments. Each request gets one response, in order, until read reports no
    // more.
    while (read(STDIN_FILENO, request)) {
        std::vector<std::string> response;
        if (request.size() < 4) {
            response = { "runtime", "malformed request" };
        } else {
            // Language and limit are taken out before the erase shifts the entries, so that the
            // run functions find the source at 0 and the function name at 1. Any language other
            // than "vbscript" runs as JScript.
            const std::string language = request[0];
            const auto limit = std::chrono::milliseconds(std::atoll(request[1].c_str()));
            request.erase(request.begin(), request.begin() + 2);
            response = language == "vbscript" ? runVbScript(request, limit) : runJScript(request);
        }
        // Without a way to deliver answers there is no point in reading further requests.
        if (!writeAll(STDOUT_FILENO, encode(response)))
            return 1;
    }
    return 0;
}
