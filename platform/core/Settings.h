#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sky {

/// Named settings of a run: the settings file, then --settings and --set overrides, then
/// run-time changes. Values are kept as text and converted on reading.
class Settings {
  public:
    void set(std::string key, std::string value) {
        values_[std::move(key)] = std::move(value);
        ++revision_;
    }
    [[nodiscard]] bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    [[nodiscard]] std::string get(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] int getInt(std::string_view key, int fallback) const;
    [[nodiscard]] double getNumber(std::string_view key, double fallback) const;
    [[nodiscard]] bool getBool(std::string_view key, bool fallback) const;
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& all() const { return values_; }
    /// Goes up with every set(): a reader that keeps what it read knows when to read again.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

  private:
    std::map<std::string, std::string, std::less<>> values_;
    std::uint64_t revision_ = 0;
};

} // namespace sky
