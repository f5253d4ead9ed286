/*
 * Writes a request's options as one line, the tag before the extras.
 */
#include "platform/sdk/AdmobRequest.h"

namespace sky {

std::string AdmobRequest::text() const {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    // An unset tag is left out, but one set to false is written.
    if (childDirected) add(std::string("child-directed=") + (*childDirected ? "true" : "false"));
    for (const auto& [key, value] : extras)
        add(key + "=" + value);
    return text.empty() ? "no-options" : text;
}

} // namespace sky
