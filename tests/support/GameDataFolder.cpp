/*
 * Fills a test's own data folder by writing, copying or linking. Every way in goes through place,
 * which makes the missing parent directories first.
 */
#include "tests/support/GameDataFolder.h"

#include "tests/support/WavBytes.h"

#include <fstream>
#include <stdexcept>

namespace sky::fixtures {

namespace {
constexpr int kSoundRate = 1000;
}

void GameDataFolder::write(const std::string& file, std::string_view text) const {
    std::ofstream out(place(file), std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream failed too, so this one check covers opening and writing.
    if (!out) throw std::runtime_error("cannot write " + file);
}

void GameDataFolder::writeBytes(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
    write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void GameDataFolder::writeSound(const std::string& name, double seconds) const {
    // The cast drops a part of a frame: 1.5 seconds give 1500 frames, 0.0005 seconds give none.
    writeBytes("resources/" + name + ".wav",
               WavBytes::pcm(1, kSoundRate, static_cast<int>(seconds * kSoundRate)));
}

void GameDataFolder::copyFrom(const std::filesystem::path& folder, const std::string& file) const {
    std::filesystem::copy(folder / file, place(file), std::filesystem::copy_options::recursive);
}

void GameDataFolder::linkFrom(const std::filesystem::path& folder, const std::string& file) const {
    // A relative folder would be resolved from the link's own directory, not from the working
    // directory.
    std::filesystem::create_symlink(folder / file, place(file));
}

std::filesystem::path GameDataFolder::place(const std::string& file) const {
    const std::filesystem::path full = path() / file;
    std::filesystem::create_directories(full.parent_path());
    return full;
}

} // namespace sky::fixtures
