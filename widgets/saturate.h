#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace widgets {

/// The nearest `int` toward zero, for arithmetic on values that is done in a wider type. NaN gives 0.
template <class Wide>
int saturate(Wide number)
{
    if constexpr (std::floating_point<Wide>) {
        if (std::isnan(number))
            return 0;
    }
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(static_cast<double>(number), Limits::min(), Limits::max()));
}

} // namespace widgets
