/*
 * Runs HTTP and HTTPS GETs on libcurl, moved on by regular calls of poll(). start() sends a
 * request at once when the library is open, or queues it while a loader thread opens it; poll()
 * then drives the transfers, hands picture bytes to a decoding task and removes what is done or
 * abandoned. The Transfer records in transfers_ link each request to its libcurl handle and its
 * decode. The loader thread and the decoding tasks are given data of their own and answer through
 * futures, so the list needs no lock.
 */
#include "platform/net/WebRequests.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/image/PictureCodec.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace sky {

namespace {

constexpr long kMaxRedirects = 5;

// Opening a local library takes milliseconds; a service that ends while its loader is still at it
// waits this long at most, then leaves the loader to finish on its own (it holds nothing of ours).
constexpr auto kLoaderWaitAtEnd = std::chrono::seconds(2);

// Loader threads that have not finished opening the library yet.
std::atomic<int> loadersRunning{0};
// Shared by the whole process and never reset: once set, every service destroyed later reads it.
std::atomic<bool> leavingThreads{false};
// A transfer was released in the middle of a name lookup, without waiting for it.
std::atomic<bool> lookupsLeft{false};

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Clamping before the cast keeps the result between 1 and 86,400,000. A wait of 0.0004 seconds
// becomes 1 ms, not 0, which libcurl would take as "no limit" or "use the default".
long milliseconds(double seconds) {
    return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// Zero, negative and NaN values fail the comparison and give the fallback. The value travels as a
// double, so a byte limit loses its fraction: 1000.9 becomes 1000.
template <class T> T positiveSetting(const Settings& settings, const char* key, T fallback) {
    const double value = settings.getNumber(key, static_cast<double>(fallback));
    return value > 0 ? static_cast<T>(value) : fallback;
}

std::string tooLargeText(std::size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

} // namespace

WebRequestLimits WebRequestLimits::from(const Settings& settings) {
    WebRequestLimits limits;
    limits.connectSeconds = positiveSetting(settings, "net.connect-timeout", limits.connectSeconds);
    limits.totalSeconds = positiveSetting(settings, "net.total-timeout", limits.totalSeconds);
    limits.maxTextBytes = positiveSetting(settings, "net.max-text-bytes", limits.maxTextBytes);
    limits.maxPictureBytes = positiveSetting(settings, "net.max-picture-bytes", limits.maxPictureBytes);
    limits.maxPicturePixels = positiveSetting(settings, "image.max-pixels", limits.maxPicturePixels);
    return limits;
}

// The service's side of one request. libcurl keeps raw pointers to this object and its error
// buffer while the easy handle lives, so it must not move; transfers_ holds it by unique_ptr, and
// growth of the vector leaves its address alone.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    WebRequestLimits limits;
    std::size_t limit = 0;
    // True while the request waits for the library; it has no easy handle yet.
    bool queued = false;
    // Set by receive(), so that finish() can tell a cut-off answer from other write errors.
    bool overLimit = false;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    // Valid from the end of a picture's download until finishDecoded() takes the result.
    std::future<DecodedPicture> decoding;
};

WebRequests::WebRequests(const Settings& settings, std::string libraryName)
    : settings_(settings), libraryName_(std::move(libraryName)) {}

void WebRequests::startOpening() {
    libraryState_ = LibraryState::Opening;
    std::promise<OpenedLibrary> promise;
    opening_ = promise.get_future();
    ++loadersRunning;
    // The thread owns the promise and a copy of the name and never touches this service, so the
    // destructor may detach it and let it outlive the service.
    loader_ = std::thread([promise = std::move(promise), name = libraryName_]() mutable {
        OpenedLibrary opened;
        opened.library = CurlLibrary::open(name, opened.error);
        promise.set_value(std::move(opened));
        --loadersRunning;
    });
}

// Takes the loader's result once it is there: the queued requests then go out, or fail as on an
// unreachable network when the library could not be opened.
bool WebRequests::libraryArrived() {
    if (libraryState_ == LibraryState::Opening &&
        opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() leaves the future invalid; the state moves off Opening below, so this block runs
        // once per service.
        OpenedLibrary opened = opening_.get();
        curl_ = std::move(opened.library);
        if (curl_)
            multi_ = curl_->multi_init();
        else
            log().error("Web requests are off: " + libraryName_ + " could not be opened: " + opened.error);
        // A library that opened but gave no multi handle also counts as missing. The state must be
        // settled before sendQueued(), which reads it to choose between sending and failing.
        libraryState_ = multi_ ? LibraryState::Open : LibraryState::Missing;
        sendQueued();
    }
    return libraryState_ == LibraryState::Open;
}

// A request that fails here is only marked done; its transfer stays in the list until poll()
// sweeps it out, so the loop never erases while it iterates.
void WebRequests::sendQueued() {
    for (auto& transfer : transfers_) {
        if (!transfer->queued) continue;
        transfer->queued = false;
        if (transfer->request->isDone()) continue;
        if (libraryState_ != LibraryState::Open)
            failWithoutLibrary(*transfer->request);
        else if (!send(*transfer))
            log().debug("Web request failed: " + transfer->request->url() + ": " +
                        transfer->request->error());
    }
}

void WebRequests::failWithoutLibrary(WebRequest& request) {
    request.fail("the web library could not be loaded");
    log().debug("Web request failed: " + request.url() + ": " + request.error());
}

// A request still under way when the service goes ends as failed, so that no one waits for
// it forever.
WebRequests::~WebRequests() {
    for (auto& transfer : transfers_) {
        // A name still being looked up would hold the end for its answer (a round trip to the
        // name server, milliseconds); its lookup thread ends by itself.
        if (leavingThreads.load() && transfer->easy) {
            // A library too old for the option waits for the thread in the clean-up instead.
            if (curl_->easy_setopt(transfer->easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK)
                lookupsLeft.store(true);
        }
        // Releasing first waits for a decode in progress and detaches libcurl from the Transfer
        // before the list is cleared.
        release(*transfer);
        if (!transfer->request->isDone()) transfer->request->fail("the web requests were shut down");
    }
    transfers_.clear();
    // Every easy handle has been removed and cleaned up above, the order libcurl asks for before
    // its multi handle goes.
    if (multi_) curl_->multi_cleanup(multiOf(multi_));
    if (!loader_.joinable()) return;
    const auto wait = leavingThreads.load() ? std::chrono::seconds(0) : kLoaderWaitAtEnd;
    // An invalid future means the result was already taken, so the loader is at its very end and
    // join() is short. One of the two calls must happen: destroying a joinable std::thread
    // terminates the program.
    if (opening_.valid() && opening_.wait_for(wait) != std::future_status::ready)
        loader_.detach();
    else
        loader_.join();
}

void WebRequests::leaveThreadsAtEnd() {
    leavingThreads.store(true);
}

bool WebRequests::threadsLeftRunning() {
    return loadersRunning.load() > 0 || lookupsLeft.load();
}

std::shared_ptr<WebRequest> WebRequests::getText(const std::string& url) {
    return start(WebRequest::Kind::Text, url);
}

std::shared_ptr<WebRequest> WebRequests::getPicture(const std::string& url) {
    return start(WebRequest::Kind::Picture, url);
}

// A request is returned in every case. One that fails at once comes back already done and never
// enters transfers_.
std::shared_ptr<WebRequest> WebRequests::start(WebRequest::Kind kind, const std::string& url) {
    auto request = std::make_shared<WebRequest>(kind, url);
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->limits = WebRequestLimits::from(settings_);
    transfer->limit =
        kind == WebRequest::Kind::Text ? transfer->limits.maxTextBytes : transfer->limits.maxPictureBytes;
    if (libraryState_ == LibraryState::NotAsked) startOpening();
    // This may send the older queued requests first. The new transfer is not in the list yet, so
    // sendQueued() cannot send it a second time.
    const bool open = libraryArrived();
    if (libraryState_ == LibraryState::Missing) {
        failWithoutLibrary(*request);
        return request;
    }
    if (open && !send(*transfer)) return request;
    transfer->queued = !open;
    log().debug("Web request started: " + url);
    transfers_.push_back(std::move(transfer));
    return request;
}

// Needs the library open and multi_ set. On false the request has already been failed and
// transfer.easy is null, so the caller may simply drop the transfer.
bool WebRequests::send(Transfer& transfer) {
    WebRequest& request = *transfer.request;
    CURL* easy = curl_->easy_init();
    if (!easy) {
        request.fail("the web request could not be set up");
        return false;
    }
    transfer.easy = easy;
    curl_->easy_setopt(easy, CURLOPT_URL, request.url().c_str());
    // moveTransfers() gets the Transfer back from the finished handle through this pointer.
    curl_->easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequests::receive);
    curl_->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses come from remote documents: never a file, never another protocol.
    curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(transfer.limits.connectSeconds));
    curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(transfer.limits.totalSeconds));
    // Stops an answer whose announced length is over the limit before its body is read; receive()
    // counts the bytes of those that announce none.
    curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limit));
    if (curl_->multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
        curl_->easy_cleanup(easy);
        transfer.easy = nullptr;
        request.fail("the web request could not be started");
        return false;
    }
    return true;
}

// Keeps at most the limit; one byte more ends the transfer, so an endless answer costs
// no more than the limit.
std::size_t WebRequests::receive(char* data, std::size_t size, std::size_t count, void* opaque) {
    auto& transfer = *static_cast<Transfer*>(opaque);
    const std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes kept, a chunk of 2 is stored, while one of 3 is dropped
    // whole. Returning fewer bytes than were offered makes libcurl abort the transfer.
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.overLimit = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

void WebRequests::poll() {
    // With no transfers the loader's result is left where it is; the next start() collects it.
    if (transfers_.empty()) return;
    if (libraryArrived()) moveTransfers();
    for (auto& transfer : transfers_)
        if (transfer->decoding.valid() &&
            transfer->decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            finishDecoded(*transfer);
    // A request that only this list still holds was abandoned (its routine ended): cancel it.
    std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& transfer) {
        const bool abandoned = transfer->request.use_count() == 1;
        // A transfer still decoding stays even when abandoned, because release() would wait for
        // the decode and hold up the frame.
        if (transfer->decoding.valid() || !(transfer->request->isDone() || abandoned)) return false;
        release(*transfer);
        return true;
    });
}

void WebRequests::moveTransfers() {
    int running = 0;
    curl_->multi_perform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multi_info_read(multiOf(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // finish() leaves the handle attached; poll() releases it later, since removing it here
        // would invalidate the message being read.
        if (transfer) finish(*transfer, static_cast<int>(message->data.result));
    }
}

// The limit is tested first because an answer cut off by receive() also arrives as a write error,
// whose text would hide the real reason. An HTTP error such as 404 arrives with CURLE_OK, so the
// status needs its own test.
void WebRequests::finish(Transfer& transfer, int result) {
    WebRequest& request = *transfer.request;
    const auto code = static_cast<CURLcode>(result);
    long status = 0;
    curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        request.fail(tooLargeText(transfer.limit));
    else if (code != CURLE_OK)
        request.fail(transfer.error[0] ? transfer.error : curl_->easy_strerror(code));
    else if (status >= 400)
        request.fail("HTTP error " + std::to_string(status));
    if (request.failed()) {
        log().debug("Web request failed: " + request.url() + ": " + request.error());
        return;
    }
    if (request.kind() == WebRequest::Kind::Text) {
        request.succeed(std::move(transfer.body), nullptr);
        return;
    }
    // The body moves into the task, which then needs nothing from the Transfer. The request stays
    // not done until poll() finds the decode ready.
    transfer.decoding = std::async(
        std::launch::async, [bytes = std::move(transfer.body), cap = transfer.limits.maxPicturePixels] {
            return decodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, cap);
        });
}

void WebRequests::finishDecoded(Transfer& transfer) {
    // Taking the result makes the future invalid, which lets poll() erase the transfer in the same
    // call.
    DecodedPicture decoded = transfer.decoding.get();
    WebRequest& request = *transfer.request;
    switch (decoded.outcome) {
    case DecodedPicture::Outcome::Picture:
        decoded.picture.name = request.url();
        request.succeed({}, std::make_shared<const Picture>(std::move(decoded.picture)));
        return;
    case DecodedPicture::Outcome::TooLarge:
        request.fail(decoded.reason);
        log().debug("Web request failed: " + request.url() + ": " + request.error());
        return;
    case DecodedPicture::Outcome::NotAPicture:
        log().debug("Web request answered no picture: " + request.url() + ": " + decoded.reason);
        request.succeed({}, nullptr);
        return;
    }
}

// Transfers that were never sent have no handle and pass straight through. The handle leaves the
// multi handle before its clean-up, and the null written last makes a repeated call harmless.
void WebRequests::release(Transfer& transfer) {
    if (transfer.decoding.valid()) transfer.decoding.wait();
    if (!transfer.easy) return;
    curl_->multi_remove_handle(multiOf(multi_), transfer.easy);
    curl_->easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

} // namespace sky
