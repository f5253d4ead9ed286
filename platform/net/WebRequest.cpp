/*
 * Ends a request with an error or an answer.
 */
#include "platform/net/WebRequest.h"

namespace sky {

// failed() looks for a non-empty error, so an empty one is replaced.
void WebRequest::fail(std::string error) {
    error_ = error.empty() ? std::string("the request failed") : std::move(error);
    done_ = true;
}

void WebRequest::succeed(std::string text, std::shared_ptr<const Picture> picture) {
    text_ = std::move(text);
    picture_ = std::move(picture);
    done_ = true;
}

} // namespace sky
