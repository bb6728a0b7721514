#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Home.h"

namespace gw::cli {

constexpr std::string_view kQueueUsage
    = "gw queue [--failed]\n"
      "gw queue retry (ID | --all)\n"
      "  Shows the attachment queue the monitor works on, one line per rule: waiting for download,\n"
      "  given up, waiting for upload, uploaded.\n"
      "  --failed   list the attachments whose download or upload failed, newest first, with the\n"
      "             number of tries and the last error\n"
      "  retry      make a failed attachment (or --all of them) due again at once\n";

int runQueue(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--failed", "--all" }, {});
    store::Home::ensure();
    store::Database db;
    store::AttachmentQueue queue(db);
    const auto& positional = arguments.positional();
    if (!positional.empty() && positional[0] == "retry") {
        if (positional.size() > 2 || (positional.size() == 2) == arguments.has("--all"))
            throw UsageError("retry takes an attachment ID or --all");
        int id = 0;
        if (positional.size() == 2) {
            id = std::atoi(positional[1].c_str());
            if (id <= 0 || std::to_string(id) != positional[1])
                throw UsageError("not an attachment ID: " + positional[1]);
        }
        const int count = queue.retry(id);
        if (id != 0 && count == 0)
            throw std::runtime_error("attachment " + positional[1] + " has not failed (or does not exist)");
        writeStandardOutput(std::to_string(count) + " attachment" + (count == 1 ? "" : "s") + " due again\n");
        return 0;
    }
    arguments.expectPositional(0);
    std::string out;
    if (arguments.has("--failed")) {
        for (const auto& failure : queue.failures(1000)) {
            const std::string state = failure.gaveUp ? "gave up"
                : failure.downloaded                 ? "upload failed"
                                                     : "retry after " + failure.retryAt;
            out += std::to_string(failure.id) + "\t" + (failure.title.empty() ? "(rule gone)" : failure.title) + "\t"
                + failure.fileName + "\t" + std::to_string(failure.tries) + " tries\t" + state + "\t"
                + failure.lastError + "\t" + failure.url + "\n";
        }
        if (out.empty())
            out = "no failures\n";
        writeStandardOutput(out);
        return 0;
    }
    for (const auto& rule : queue.counts()) {
        out += (rule.title.empty() ? "(rule " + std::to_string(rule.ruleId) + " gone)" : rule.title) + "\twaiting "
            + std::to_string(rule.waiting) + ", gave up " + std::to_string(rule.gaveUp) + ", to upload "
            + std::to_string(rule.downloaded) + ", uploaded " + std::to_string(rule.uploaded) + "\n";
    }
    if (out.empty())
        out = "the queue is empty\n";
    writeStandardOutput(out);
    return 0;
}

const Command queueCommand { "queue", "the attachment queue: counts, failures, retries", kQueueUsage, runQueue };

} // namespace gw::cli
