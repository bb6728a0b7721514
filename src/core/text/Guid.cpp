#include "Guid.h"

#include <random>

namespace gw::text {

std::string newGuidHex()
{
    thread_local std::mt19937_64 random { std::random_device {}() };
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < 32; ++i) {
        int digit = static_cast<int>(random() % 16);
        if (i == 12)
            digit = 4; // version
        else if (i == 16)
            digit = 8 + digit % 4; // variant
        hex += kHex[digit];
    }
    return hex;
}

} // namespace gw::text
