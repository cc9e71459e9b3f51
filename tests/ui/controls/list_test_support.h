// What the list, scroll bar, combo, chat box, tree and tab tests add to the control
// fixture: the text draws into one window's picture.
#pragma once

#include <vector>

#include "tests/ui/controls/control_fixture.h"

namespace tol::test {

inline std::vector<FixedTextMetrics::Draw> DrawsOn(const FixedTextMetrics& metrics, const UIWindow& w) {
    std::vector<FixedTextMetrics::Draw> out;
    for (const auto& d : metrics.draws)
        if (d.surface == w.GetDC()) out.push_back(d);
    return out;
}

}  // namespace tol::test
