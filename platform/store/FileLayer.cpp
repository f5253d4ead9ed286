/*
 * Forwards each file operation straight to the system and holds the pointer that decides which
 * layer active() returns. That pointer has no lock, so installing and using layers belong on one
 * thread.
 */
#include "platform/store/FileLayer.h"

#include <cstdio>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace sky {

namespace {
FileLayer systemLayer;
FileLayer* installed = nullptr;
} // namespace

int FileLayer::createTemporary(std::string& nameTemplate) {
    return ::mkostemp(nameTemplate.data(), O_CLOEXEC);
}

ssize_t FileLayer::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileLayer::flush(int fd) {
    return ::fsync(fd);
}

int FileLayer::close(int fd) {
    return ::close(fd);
}

int FileLayer::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int FileLayer::openDirectory(const std::string& path) {
    // O_DIRECTORY makes the open fail on anything but a directory.
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FileLayer& FileLayer::active() {
    return installed ? *installed : systemLayer;
}

FileLayer* FileLayer::install(FileLayer* layer) {
    // Null when the system layer was in use, so passing the result back to install() restores
    // either state.
    FileLayer* previous = installed;
    installed = layer;
    return previous;
}

} // namespace sky
