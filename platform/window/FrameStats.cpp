/*
 * Collects the CPU and wall time of each frame and boils them down to a one-line report. Times
 * stay in seconds until they are written out as milliseconds.
 */
#include "platform/window/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace sky {

namespace {

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000.0);
    return text;
}

std::string line(const char* what, const FrameStats::Summary& s) {
    return std::string(what) + " mean " + milliseconds(s.mean) + ", median " + milliseconds(s.median) +
           ", 99th percentile " + milliseconds(s.percentile99) + ", worst " + milliseconds(s.worst);
}

} // namespace

void FrameStats::record(double cpuSeconds, double wallSeconds) {
    // Negative times count as zero. Both lists gain one entry per call, so they stay the same
    // length.
    cpu_.push_back(std::max(cpuSeconds, 0.0));
    wall_.push_back(std::max(wallSeconds, 0.0));
}

// Works on its own copy, because sorting the recorded times in place would lose the order of the
// frames.
FrameStats::Summary FrameStats::summarise(std::vector<double> seconds) {
    if (seconds.empty()) return {};
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    // An even count has no middle entry, so the two around it are averaged: 1, 2, 4 and 9 give 3.
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
    // The nearest rank: the smallest time that at least 99 % of the frames do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    const double mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(n);
    // Ranks count from 1 and indices from 0: 150 frames give 148.5, rank 149, index 148. Below 100
    // frames the rank is the last, so the percentile equals the worst.
    return {mean, median, seconds[std::max<std::size_t>(rank, 1) - 1], seconds.back()};
}

std::string FrameStats::report() const {
    return std::to_string(frames()) + " frames: " + line("CPU", cpu()) + "; " + line("wall", wall());
}

// Sums the time of all the process's threads, so between two calls it can grow by more than the
// wall clock does.
double FrameStats::processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace sky
