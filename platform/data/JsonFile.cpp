/*
 * Turns text or a whole file into a JSON document and reports each failure as a DataError that
 * names the source. The nesting is measured on the raw text first, so text that is too deep never
 * reaches the parser.
 */
#include "platform/data/JsonFile.h"

#include "platform/core/FileRead.h"
#include "platform/data/DataError.h"

#include <algorithm>

namespace sky {

namespace {

// How deep the text nests arrays and objects, counted without parsing (brackets inside strings
// do not count). Stops counting once past the limit.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // Ends as soon as deepest reaches kMaxJsonDepth + 1, which is enough for the caller to refuse
    // the text.
    for (std::size_t i = 0; i < text.size() && deepest <= kMaxJsonDepth; ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

nlohmann::json parseJsonText(std::string_view text, const std::string& source) {
    if (nestingDepth(text) > kMaxJsonDepth)
        throw DataError(source + ": nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // With exceptions switched off, bad JSON comes back as a discarded value, which is turned into
    // a DataError below.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) throw DataError(source + ": is not valid JSON");
    return parsed;
}

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    const FileRead read = readWholeFile(file);
    if (!read.ok()) throw DataError(read.error);
    return parseJsonText(read.text(), file.string());
}

} // namespace sky
