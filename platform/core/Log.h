#pragma once

#include <functional>
#include <string>
#include <string_view>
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
class Log {
  public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    /// Lines kept since the last clear(), oldest first.
    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view text) const;
    [[nodiscard]] int count(std::string_view text) const;
    void clear() { lines_.clear(); }

    /// Keeps at most this many lines (0: all), dropping the oldest, so a long session in the
    /// window does not grow without end. Scenarios read the whole log and set none.
    void setLineLimit(std::size_t limit) { lineLimit_ = limit; }

    /// Called for every line as it is written (the host prints them). Empty to stop.
    void setEcho(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }

  private:
    std::vector<LogLine> lines_;
    std::size_t lineLimit_ = 0;
    std::function<void(const LogLine&)> echo_;
};

/// The process's log.
Log& log();

[[nodiscard]] std::string_view levelName(LogLevel level);

} // namespace sky
