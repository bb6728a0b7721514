#include "MarkerTest.h"

#include "core/text/LineList.h"

namespace gw::forum {

bool markerTest(std::string_view markers, std::string_view answer)
{
    if (text::isBlank(markers) || text::isBlank(answer))
        return true;
    for (const auto& line : text::splitLines(markers)) {
        if (!text::isBlank(line) && answer.find(line) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace gw::forum
