/*
 * Runs an httplib server on a loopback port and answers while the test goes on. The set-up methods
 * register a GET handler for a path. Handlers run on the server's threads, count the hit first and
 * then answer, and they share the hit counts and stored answers with the test under one mutex.
 * stop raises its flag before it joins the thread, because the handlers that take long watch that
 * flag and would otherwise hold up the join.
 */
#include "tests/support/LocalWebServer.h"

#include <httplib.h>

#include <stdexcept>

namespace sky::fixtures {

namespace {
constexpr auto kStartWait = std::chrono::seconds(5);
constexpr auto kPollStep = std::chrono::milliseconds(5);
} // namespace

LocalWebServer::LocalWebServer() : server_(std::make_unique<httplib::Server>()) {
    // A connection the client keeps open would hold the server's stop for its idle time.
    server_->set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known by the time the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test web server found no free port");
    // Listening blocks until the server is stopped, so it needs a thread of its own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // This version of the library cannot be asked to wait until it answers: watch it start.
    const auto deadline = std::chrono::steady_clock::now() + kStartWait;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollStep);
    if (!server_->is_running()) throw std::runtime_error("the test web server did not start");
}

LocalWebServer::~LocalWebServer() {
    stop();
}

void LocalWebServer::stop() {
    stopping_ = true;
    if (server_->is_running()) server_->stop();
    // Once joined, the thread is no longer joinable, so the destructor can call stop again after a
    // test already has.
    if (thread_.joinable()) thread_.join();
}

std::string LocalWebServer::host() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string LocalWebServer::url(const std::string& path) const {
    return "http://" + host() + path;
}

void LocalWebServer::countHit(const std::string& path) {
    const std::lock_guard lock(mutex_);
    ++hits_[path];
}

int LocalWebServer::hits(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

void LocalWebServer::serve(const std::string& path, std::string body, int status,
                           const std::string& contentType) {
    const std::lock_guard lock(mutex_);
    // A path gets its handler once. The handler looks the answer up at each request, so a later
    // call for the same path only has to replace the stored answer.
    const bool routed = answers_.contains(path);
    answers_[path] = {std::move(body), status, contentType};
    if (routed) return;
    server_->Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
        // countHit takes the same mutex, which is not recursive, so it must return before the lock
        // below is taken.
        countHit(path);
        const std::lock_guard lock(mutex_);
        const Answer& answer = answers_.at(path);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    });
}

void LocalWebServer::redirect(const std::string& path, const std::string& location) {
    server_->Get(path, [this, path, location](const httplib::Request&, httplib::Response& response) {
        countHit(path);
        response.set_redirect(location);
    });
}

void LocalWebServer::serveSlowly(const std::string& path, std::string body,
                                 std::chrono::milliseconds interval) {
    server_->Get(path, [this, path, body = std::move(body), interval](const httplib::Request&,
                                                                      httplib::Response& response) {
        countHit(path);
        // The provider is called after this handler has returned, so it holds its own copy of the
        // body.
        response.set_chunked_content_provider(
            "text/plain", [this, body, interval](std::size_t offset, httplib::DataSink& sink) {
                if (stopping_ || offset >= body.size()) {
                    sink.done();
                    return !stopping_;
                }
                std::this_thread::sleep_for(interval);
                // The offset is the number of bytes already sent, so each call waits once and
                // sends the next one. Ten bytes at 50 ms take at least half a second.
                return sink.write(body.data() + offset, 1);
            });
    });
}

void LocalWebServer::serveNothing(const std::string& path) {
    server_->Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
        countHit(path);
        // Keeps one of the server's threads busy until stop raises the flag, which is noticed
        // within about one poll step.
        while (!stopping_)
            std::this_thread::sleep_for(kPollStep);
        response.status = 503;
    });
}

void LocalWebServer::serveEndless(const std::string& path, std::size_t bytes) {
    server_->Get(path, [this, path, bytes](const httplib::Request&, httplib::Response& response) {
        countHit(path);
        response.set_chunked_content_provider(
            "text/plain", [this, bytes](std::size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                if (stopping_ || offset >= bytes) {
                    sink.done();
                    return true;
                }
                // The last piece is cut to what is left: 100,000 bytes go out as 65,536 and then
                // 34,464.
                return sink.write(chunk.data(), std::min(chunk.size(), bytes - offset));
            });
    });
}

} // namespace sky::fixtures
