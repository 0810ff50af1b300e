#ifndef TESTS_SUPPORT_TICKGAPS_H
#define TESTS_SUPPORT_TICKGAPS_H

#include <windows.h>

#include <algorithm>
#include <vector>

/// Records when ticks arrive; the median gap between them says the period whatever the
/// machine's load (a late tick or two moves it little, and load never makes ticks early).
class TickTimes {
public:
    void tick() { m_times.push_back(GetTickCount()); }
    int count() const { return static_cast<int>(m_times.size()); }
    /// The median gap in milliseconds; 0 with fewer than two ticks.
    DWORD medianGap() const {
        if (m_times.size() < 2) return 0;
        std::vector<DWORD> gaps;
        for (size_t i = 1; i < m_times.size(); ++i) gaps.push_back(m_times[i] - m_times[i - 1]);
        std::sort(gaps.begin(), gaps.end());
        return gaps[gaps.size() / 2];
    }

private:
    std::vector<DWORD> m_times;
};

#endif
