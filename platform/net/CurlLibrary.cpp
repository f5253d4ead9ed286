#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace sky {

namespace {

template <class F> bool bind(void* handle, const char* symbol, F& function, std::string& error) {
    function = reinterpret_cast<F>(dlsym(handle, symbol));
    if (!function) error = std::string("it has no ") + symbol;
    return function != nullptr;
}

} // namespace

struct CurlLibrary::Opened {
    std::shared_ptr<const CurlLibrary> library;
    std::string error;
};

// A failure is kept too: a library that could not be opened is not looked for again. The record
// is never destroyed: a loader thread may still be opening the library while the process ends.
std::shared_ptr<const CurlLibrary> CurlLibrary::open(const std::string& fileName, std::string& error) {
    struct Record {
        std::mutex mutex;
        std::map<std::string, Opened> opened;
    };
    static Record& record = *new Record;
    const std::lock_guard lock(record.mutex);
    auto& opened = record.opened;
    auto found = opened.find(fileName);
    if (found == opened.end()) {
        Opened attempt;
        attempt.library = load(fileName, attempt.error);
        found = opened.emplace(fileName, std::move(attempt)).first;
    }
    error = found->second.error;
    return found->second.library;
}

// The handle is never closed: libcurl keeps process-wide state (its TLS back end) that must
// outlive every transfer, and the program opens it at most once.
std::shared_ptr<const CurlLibrary> CurlLibrary::load(const std::string& fileName, std::string& error) {
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "unknown reason";
        return nullptr;
    }
    auto library = std::make_shared<CurlLibrary>();
    CURLcode (*globalInit)(long) = nullptr;
    const bool bound = bind(handle, "curl_global_init", globalInit, error) &&
                       bind(handle, "curl_multi_init", library->multi_init, error) &&
                       bind(handle, "curl_multi_cleanup", library->multi_cleanup, error) &&
                       bind(handle, "curl_multi_add_handle", library->multi_add_handle, error) &&
                       bind(handle, "curl_multi_remove_handle", library->multi_remove_handle, error) &&
                       bind(handle, "curl_multi_perform", library->multi_perform, error) &&
                       bind(handle, "curl_multi_info_read", library->multi_info_read, error) &&
                       bind(handle, "curl_easy_init", library->easy_init, error) &&
                       bind(handle, "curl_easy_cleanup", library->easy_cleanup, error) &&
                       bind(handle, "curl_easy_setopt", library->easy_setopt, error) &&
                       bind(handle, "curl_easy_getinfo", library->easy_getinfo, error) &&
                       bind(handle, "curl_easy_strerror", library->easy_strerror, error);
    if (!bound) return nullptr;
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "it could not be initialised";
        return nullptr;
    }
    return library;
}

} // namespace sky
