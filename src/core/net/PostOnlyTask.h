#pragma once

#include "SubmitTask.h"

#include <atomic>

namespace gw::net {

// Posts an article that is already prepared, without fetching a source page.
class PostOnlyTask : public SubmitTask
{
public:
    PostOnlyTask();

    std::atomic<bool> busy { false };

protected:
    void doRequests() override;

    virtual void prepare() = 0;
    virtual bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) = 0;

private:
    void finish();
};

} // namespace gw::net
