#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sky {

/// One line of a scenario script: the command word and its arguments.
struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<std::string> arguments;
};

/// A parsed scenario script. Words are separated by spaces; "double quotes" keep spaces in
/// one word; for commands whose last argument is a text, that text is the rest of the line.
class Scenario {
  public:
    /// What a command takes, for checking each line before the run.
    struct Grammar {
        int minArguments;
        int maxArguments;
        /// The last argument is the rest of the line, spaces included.
        bool lastIsText;
        /// Checks the arguments' values; returns what is wrong, or the empty text.
        std::function<std::string(const std::vector<std::string>&)> check;
    };
    using GrammarLookup = std::function<const Grammar*(const std::string& command)>;

    /// Parses the text; on a malformed line returns nullopt and sets error to "line N: ...".
    [[nodiscard]] static std::optional<Scenario> parse(const std::string& text, const GrammarLookup& grammar,
                                                       std::string& error);
    /// As parse(), reading the file first.
    [[nodiscard]] static std::optional<Scenario> load(const std::string& file, const GrammarLookup& grammar,
                                                      std::string& error);

    [[nodiscard]] const std::vector<ScenarioLine>& lines() const { return lines_; }

  private:
    std::vector<ScenarioLine> lines_;
};

} // namespace sky
