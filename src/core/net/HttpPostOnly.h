#pragma once

#include "HttpSubmit.h"

#include <atomic>

namespace gw::net {

// Posts an article that is already prepared, without fetching a source page.
class PostOnlyTask : public SubmitTask
{
public:
    PostOnlyTask();

    std::atomic<bool> Busy { false };

protected:
    void DoRequests() override;

    virtual void Prepare() = 0;
    virtual bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) = 0;

private:
    void finish();
};

} // namespace gw::net
