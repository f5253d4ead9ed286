#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace sky {

/// libcurl, opened when the first web request is made rather than when the program starts:
/// binding it and the thirty libraries it brings (TLS, HTTP/2, directory and Kerberos clients)
/// costs a run that never goes online most of its start-up. The functions the web requests use
/// are reached through this table; its types come from libcurl's own header.
class CurlLibrary {
  public:
    /// The library under that file name, opened and initialised once per process; null, with
    /// the reason in error, when it cannot be opened or lacks a function. Safe from any thread.
    [[nodiscard]] static std::shared_ptr<const CurlLibrary> open(const std::string& fileName,
                                                                 std::string& error);

    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;

  private:
    struct Opened;
    static std::shared_ptr<const CurlLibrary> load(const std::string& fileName, std::string& error);
};

} // namespace sky
