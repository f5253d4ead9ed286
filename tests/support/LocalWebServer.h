#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sky::fixtures {

/// A real HTTP server on 127.0.0.1, on a free port, answering on threads of its own inside the
/// test process. Paths answer what the test set up for them; any other path is a 404.
class LocalWebServer {
  public:
    LocalWebServer();
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    /// "127.0.0.1:PORT", the form of the configuration host setting.
    [[nodiscard]] std::string host() const;
    /// "http://127.0.0.1:PORT" followed by the path.
    [[nodiscard]] std::string url(const std::string& path) const;

    /// Answers GETs of the path with the body, from now on (replacing what it answered before).
    void serve(const std::string& path, std::string body, int status = 200,
               const std::string& contentType = "application/octet-stream");
    /// Answers with the headers and then one byte of the body each interval, without a length,
    /// until the body is through or the server stops.
    void serveSlowly(const std::string& path, std::string body, std::chrono::milliseconds interval);
    /// Answers with a redirect to the location.
    void redirect(const std::string& path, const std::string& location);
    /// Takes the request and never answers it until the server stops.
    void serveNothing(const std::string& path);
    /// Answers with a body of `bytes` bytes, in chunks without a length given up front.
    void serveEndless(const std::string& path, std::size_t bytes);

    /// GETs of the path answered so far (or begun, for those still going on).
    [[nodiscard]] int hits(const std::string& path) const;
    /// Stops answering; the port is closed, so new requests are refused.
    void stop();

  private:
    void countHit(const std::string& path);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, int> hits_;
    struct Answer {
        std::string body;
        int status;
        std::string contentType;
    };
    std::map<std::string, Answer> answers_;
};

} // namespace sky::fixtures
