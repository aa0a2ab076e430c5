// Helpers of the benchmark programs that print one table (bench/check_figures,
// bench/full_run): the median of timed runs and the number formats of the
// table. Header only.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace mirt_bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median in milliseconds of `runs` calls of `schritt`.
inline double stufe(int runs, const std::function<void()>& schritt) {
    using Uhr = std::chrono::steady_clock;
    std::vector<double> zeiten;
    for (int i = 0; i < runs; ++i) {
        const Uhr::time_point a = Uhr::now();
        schritt();
        zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - a).count());
    }
    return median(zeiten);
}

// 1234567 -> "1,234,567".
inline std::string tausend(long long wert) {
    std::string s = std::to_string(wert < 0 ? -wert : wert);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return (wert < 0 ? "-" : "") + s;
}

inline std::string fest(double wert, int stellen) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", stellen, wert);
    return b;
}

// "500,1000" -> {500, 1000}.
inline std::vector<int> groessen(const char* text) {
    std::vector<int> g;
    std::stringstream s(text);
    std::string teil;
    while (std::getline(s, teil, ',')) g.push_back(std::atoi(teil.c_str()));
    return g;
}

}  // namespace mirt_bench
