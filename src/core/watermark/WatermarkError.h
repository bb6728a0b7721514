#pragma once

#include <stdexcept>

namespace gw::watermark {

// A picture that cannot be read or written, or text that cannot be drawn.
class WatermarkError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace gw::watermark
