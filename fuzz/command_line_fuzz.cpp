// The program's arguments, one per NUL-separated piece of the input: parsed or refused with a
// reason, never anything in between.
#include "platform/runtime/CommandLine.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    const auto line = sky::CommandLine::parse(args, error);
    if (!line && error.empty()) std::abort();
    if (line)
        for (const auto& [key, value] : line->overrides)
            if (key.empty()) std::abort();
    return 0;
}
