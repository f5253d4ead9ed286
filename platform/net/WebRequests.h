#pragma once

#include "platform/net/WebRequest.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sky {

class CurlLibrary;
class Settings;

/// The bounds every request is made with, from the settings at the time it starts.
struct WebRequestLimits {
    double connectSeconds = 10.0;
    double totalSeconds = 30.0;
    std::size_t maxTextBytes = 1024 * 1024;
    std::size_t maxPictureBytes = 8 * 1024 * 1024;
    std::uint64_t maxPicturePixels = 16'000'000;

    /// "net.connect-timeout" and "net.total-timeout" (seconds), "net.max-text-bytes",
    /// "net.max-picture-bytes" and "image.max-pixels"; a missing or unreadable value keeps
    /// its default.
    [[nodiscard]] static WebRequestLimits from(const Settings& settings);
};

/// HTTP and HTTPS GET requests on libcurl's multi interface. Nothing here blocks: poll(),
/// called once a frame on the frame thread, moves every transfer on and finishes the requests
/// that have ended there, so a routine waiting for one resumes on the frame thread. Pictures
/// are decoded on a worker thread. Redirects are followed between http and https addresses
/// only; no other scheme is ever fetched. libcurl is opened by the first request (under
/// libraryName) on a loader thread of its own, so the frame that makes it does not wait for
/// the library: requests made before it is open wait in a queue and go out from the first
/// poll after it is. When it cannot be opened, every request fails as on an unreachable
/// network.
class WebRequests {
  public:
    explicit WebRequests(const Settings& settings, std::string libraryName = "libcurl.so.4");
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a GET whose answer is kept as text.
    [[nodiscard]] std::shared_ptr<WebRequest> getText(const std::string& url);
    /// Starts a GET whose answer is decoded as a PNG or JPEG picture.
    [[nodiscard]] std::shared_ptr<WebRequest> getPicture(const std::string& url);

    void poll();
    /// Requests started and not yet finished.
    [[nodiscard]] std::size_t inFlight() const { return transfers_.size(); }

    /// For a program about to end: services that end from now on leave a loader thread still
    /// opening the library, and the library's threads looking up names, to run on rather than
    /// wait for them (a loader up to two seconds otherwise). The program must then end without a
    /// normal exit, which would wait for a loader all the same (the dynamic loader's lock it
    /// holds) and run the libraries' finalizers under those threads.
    static void leaveThreadsAtEnd();
    /// A service ended leaving such a thread running.
    [[nodiscard]] static bool threadsLeftRunning();

  private:
    struct Transfer;
    /// What the loader thread hands over: the library, or why it could not be opened.
    struct OpenedLibrary {
        std::shared_ptr<const CurlLibrary> library;
        std::string error;
    };
    enum class LibraryState { NotAsked, Opening, Open, Missing };

    std::shared_ptr<WebRequest> start(WebRequest::Kind kind, const std::string& url);
    void startOpening();
    [[nodiscard]] bool libraryArrived();
    void sendQueued();
    [[nodiscard]] bool send(Transfer& transfer);
    void moveTransfers();
    static void failWithoutLibrary(WebRequest& request);
    void finish(Transfer& transfer, int result);
    void finishDecoded(Transfer& transfer);
    void release(Transfer& transfer);
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* transfer);

    const Settings& settings_;
    std::string libraryName_;
    LibraryState libraryState_ = LibraryState::NotAsked;
    std::future<OpenedLibrary> opening_;
    std::thread loader_;
    std::shared_ptr<const CurlLibrary> curl_;
    void* multi_ = nullptr; // CURLM, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace sky
