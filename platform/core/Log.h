#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sky {

/// Debug lines are the platform's and the program's own diagnostics; the game's texts are info,
/// warning and error lines.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The platform log: one sink for the whole process. Every line keeps its exact text so that
/// tests and scenarios can look for it; the host decides where lines are printed.
///
/// Any thread may write. The kept lines belong to the frame thread (the thread that made the log,
/// or the last one to call adoptThread()): only it reads them, changes the limit or the echo, and
/// clears them. A line written on another thread (an ad SDK's callback thread) waits aside until
/// the frame thread collects it, so the frame thread never reads a list that another thread is
/// growing, and the place where such lines join the others does not depend on thread timing.
class Log {
  public:
    Log() : frameThread_(std::this_thread::get_id()) {}

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    /// Any thread.
    void write(LogLevel level, std::string_view text);

    /// Frame thread: appends the lines other threads wrote since the last collect, in the order
    /// they were written, and echoes them.
    void collect();
    /// Makes the calling thread the frame thread (the runtime does, on the thread that runs it).
    void adoptThread() { frameThread_ = std::this_thread::get_id(); }

    /// Lines kept since the last clear(), oldest first.
    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view text) const;
    [[nodiscard]] int count(std::string_view text) const;
    /// Drops the kept lines and those not collected yet.
    void clear();

    /// Keeps at most this many lines (0: all), dropping the oldest, so a long session in the
    /// window does not grow without end. Scenarios read the whole log and set none.
    void setLineLimit(std::size_t limit) { lineLimit_ = limit; }

    /// Called on the frame thread for every line as it is kept (the host prints them). Empty to
    /// stop.
    void setEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }

  private:
    void keep(LogLine line);

    std::vector<LogLine> lines_;
    std::size_t lineLimit_ = 0;
    std::function<void(const LogLine&)> echo_;
    std::atomic<std::thread::id> frameThread_;
    std::mutex incomingMutex_;
    std::vector<LogLine> incoming_;
    // Whether incoming_ may hold lines, so that a frame in which no other thread wrote takes no
    // lock. Written under the lock; a line written by a thread that the frame thread has since
    // waited for (an SDK's callback thread) is seen through that wait.
    std::atomic<bool> anyIncoming_{false};
};

/// The process's log.
Log& log();

[[nodiscard]] std::string_view levelName(LogLevel level);

} // namespace sky
