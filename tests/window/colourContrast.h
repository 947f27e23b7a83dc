// The contrast ratio of two colours as the accessibility guidelines define it: 1 for equal
// lightness up to 21 for black on white.
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace windowtest {

inline double relativeLuminance(QColor c)
{
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrastRatio(QColor a, QColor b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace windowtest
