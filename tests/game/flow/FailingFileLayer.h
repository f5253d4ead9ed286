#pragma once

#include "platform/store/FileLayer.h"

#include <cerrno>
#include <string>
#include <vector>

namespace sky::test {

/// The system's file layer, except that the call numbered `failAt` (from 1; 0 for none) fails
/// with an I/O error, the way a failing disk would. It names every call it sees, in order, and
/// is in use while it lives.
class FailingFileLayer : public FileLayer {
  public:
    explicit FailingFileLayer(int failAt) : failAt_(failAt) { previous_ = FileLayer::install(this); }
    ~FailingFileLayer() override { FileLayer::install(previous_); }
    FailingFileLayer(const FailingFileLayer&) = delete;
    FailingFileLayer& operator=(const FailingFileLayer&) = delete;

    [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }

    int createTemporary(std::string& nameTemplate) override {
        return fails("create") ? -1 : FileLayer::createTemporary(nameTemplate);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return fails("write") ? -1 : FileLayer::write(fd, data, size);
    }
    int flush(int fd) override { return fails("flush") ? -1 : FileLayer::flush(fd); }
    int close(int fd) override {
        // The descriptor goes whatever close() answers.
        const int closed = FileLayer::close(fd);
        return fails("close") ? -1 : closed;
    }
    int rename(const std::string& from, const std::string& to) override {
        return fails("rename") ? -1 : FileLayer::rename(from, to);
    }
    int openDirectory(const std::string& path) override {
        return fails("open directory") ? -1 : FileLayer::openDirectory(path);
    }

  private:
    bool fails(const char* call) {
        calls_.push_back(call);
        if (static_cast<int>(calls_.size()) != failAt_) return false;
        errno = EIO;
        return true;
    }

    int failAt_;
    std::vector<std::string> calls_;
    FileLayer* previous_ = nullptr;
};

} // namespace sky::test
