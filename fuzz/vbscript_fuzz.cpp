// VBScript sources from other people's extensions: compiling and running anything ends in a
// result, a compile error or a runtime error, within its limits, never a crash or a hang.
#include "FuzzInput.h"
#include "vbscript/VbInterpreter.h"

#include <chrono>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace gw::vbscript;
    const std::string source(gw::fuzz::asText(data, size));
    VbLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    limits.maxStringUnits = 1u << 20;
    try {
        Interpreter vm(source, limits);
        vm.runGlobal();
        if (vm.hasProcedure("F"))
            vm.call("F", { VbValue::str(u"text 文字") });
    } catch (const VbCompileError&) {
    } catch (const VbError&) {
    } catch (const VbAbort&) {
    }
    return 0;
}
