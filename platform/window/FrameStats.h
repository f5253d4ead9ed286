#pragma once

#include <string>
#include <vector>

namespace sky {

/// The times of the frames a window host ran: for each frame the processor time of the whole
/// process (every thread, the GL driver's included) and the wall-clock time it took to make
/// and show the frame (without the wait that paces it).
class FrameStats {
  public:
    struct Summary {
        double mean = 0.0;
        double median = 0.0;
        double percentile99 = 0.0;
        double worst = 0.0;
    };

    void record(double cpuSeconds, double wallSeconds);
    [[nodiscard]] std::size_t frames() const { return cpu_.size(); }
    [[nodiscard]] Summary cpu() const { return summarise(cpu_); }
    [[nodiscard]] Summary wall() const { return summarise(wall_); }
    /// "600 frames: CPU mean 3.05 ms, median 3.10 ms, 99th percentile 4.02 ms, worst 9.87 ms;
    /// wall ..."
    [[nodiscard]] std::string report() const;

    /// Seconds of processor time the process has used so far.
    [[nodiscard]] static double processCpuSeconds();

  private:
    [[nodiscard]] static Summary summarise(std::vector<double> seconds);

    std::vector<double> cpu_;
    std::vector<double> wall_;
};

} // namespace sky
