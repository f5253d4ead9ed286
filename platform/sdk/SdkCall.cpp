/*
 * Flattens a recorded call into one line, holding an empty unit's place only when a request
 * follows it.
 */
#include "platform/sdk/SdkCall.h"

namespace sky {

std::string SdkCall::text() const {
    std::string text = network + " " + object + " " + operation;
    if (!unit.empty() || request) text += " " + (unit.empty() ? std::string("\"\"") : unit);
    if (request) text += " " + request->text();
    if (!detail.empty()) text += " " + detail;
    return text;
}

} // namespace sky
