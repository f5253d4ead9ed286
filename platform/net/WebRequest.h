#pragma once

#include "platform/core/Routine.h"
#include "platform/image/Picture.h"

#include <memory>
#include <string>

namespace sky {

/// One web request made through WebRequests, for a text or for a picture. A routine waits for
/// it with `co_await waitFor(*request)`; once done it holds either an error text or the
/// answer. It is read and finished on the frame thread only. Dropping every handle to a
/// request that is still under way cancels it.
class WebRequest : public Waitable {
  public:
    enum class Kind { Text, Picture };

    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    [[nodiscard]] bool isDone() const override { return done_; }
    /// Done with a network error, an HTTP error status or an answer over its limits.
    [[nodiscard]] bool failed() const { return done_ && !error_.empty(); }
    /// What went wrong, for the log; empty unless failed().
    [[nodiscard]] const std::string& error() const { return error_; }
    /// The body of a text request's answer.
    [[nodiscard]] const std::string& text() const { return text_; }
    /// The decoded picture of a picture request; null when the answer was no picture.
    [[nodiscard]] const std::shared_ptr<const Picture>& picture() const { return picture_; }
    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] const std::string& url() const { return url_; }

  private:
    friend class WebRequests;
    void fail(std::string error);
    void succeed(std::string text, std::shared_ptr<const Picture> picture);

    Kind kind_;
    std::string url_;
    bool done_ = false;
    std::string error_;
    std::string text_;
    std::shared_ptr<const Picture> picture_;
};

} // namespace sky
