#pragma once

#include <string>

namespace gw::forum {

// How a target took a submission.
enum class PostVerdict {
    Posted,
    Refused,
    TooFast, // refused for posting too soon: another try may follow later
    NotSent, // nothing reached the target: safe to try again
    Unknown, // sent, but no answer said how it went: the target may have the post
};

// A target's reading of its answer to a submission.
struct Judgement
{
    PostVerdict verdict = PostVerdict::Refused;
    std::string message; // the target's own words, when it gave any
    int waitSeconds = 0; // how long a "too fast" refusal asked to wait, 0 when it named nothing
};

} // namespace gw::forum
