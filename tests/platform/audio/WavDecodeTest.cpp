/*
 * Checks that WAV bytes become playable samples, first through decodeWav on buffers built in
 * memory, then through Resources on files written to a temporary game folder. The decoder tests
 * cover length arithmetic, byte order, skipped chunks, the exact refusal texts and cut-off input.
 * The resource tests share one fixture and follow a clip through its two stages: get() yields a
 * clip whose format and length are known, and pcm() then delivers the samples, so a file can
 * change or vanish between the two. Failures at either stage end in silence and a log entry
 * instead of a null clip.
 */
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "tests/support/GameDataFolder.h"
#include "tests/support/WavBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sky {
namespace {

using fixtures::WavBytes;

// The arguments of pcm() are channels, sample rate and frames, and length is frames over rate:
// 4000 / 8000 gives 0.5 s. A frame holds one sample for each channel, so 44100 stereo frames give
// 88200 samples but still last 44100 / 22050 = 2 s; dividing the sample count by the rate would
// double it.
TEST(WavDecodeTest, LengthComesFromTheFramesAndTheSampleRate) {
    std::string error;
    const auto mono = decodeWav(WavBytes::pcm(1, 8000, 4000), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 8000);
    EXPECT_DOUBLE_EQ(mono->lengthSeconds(), 0.5);

    const auto stereo = decodeWav(WavBytes::pcm(2, 22050, 44100), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->samples.size(), 88200u);
    EXPECT_DOUBLE_EQ(stereo->lengthSeconds(), 2.0);
}

TEST(WavDecodeTest, SamplesAreLittleEndianAndOtherChunksArePassedOver) {
    WavBytes w;
    w.riff();
    w.chunk("LIST", {1, 2, 3}); // odd size: padded to an even one
    w.format(1, 2, 1000, 4, 16);
    // Stereo frames take 4 bytes, so these 9 bytes make two whole frames and the trailing 0xaa is
    // dropped. Low byte first, the pairs read 0x0001 = 1, 0x7fff = 32767, 0x8000 = -32768 and
    // 0xffff = -1, which covers both ends of the signed range.
    w.chunk("data", {0x01, 0x00, 0xff, 0x7f, 0x00, 0x80, 0xff, 0xff, 0xaa}); // a partial last frame
    w.fixRiffSize();
    std::string error;
    const auto clip = decodeWav(w.bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, 32767, -32768, -1}));
    EXPECT_EQ(clip->frameCount(), 2u);
}

TEST(WavDecodeTest, MalformedFilesAreRefusedWithTheirReason) {
    // The data chunk and the RIFF size are kept valid here, so a refusal can only come from the
    // format fields passed in.
    auto withFormat = [](int tag, int channels, int rate, int align, int bits) {
        WavBytes w;
        w.riff();
        w.format(tag, channels, rate, align, bits);
        w.chunk("data", std::vector<std::uint8_t>(8, 0));
        w.fixRiffSize();
        return w.bytes;
    };
    // Ten bytes are cut from the end while the data chunk still announces its full 200, so the
    // chunk outruns the buffer.
    auto truncated = WavBytes::pcm(1, 8000, 100);
    truncated.resize(truncated.size() - 10);
    auto hugeChunk = WavBytes::pcm(1, 8000, 100);
    for (int i = 0; i < 4; ++i)
        hugeChunk[40 + i] = 0xff; // the data chunk's size
    // Bytes 4 to 7 hold the RIFF size. It claims far more than the 30 bytes left, and byte 30
    // falls inside the format chunk, so chunks must be checked against the real buffer length and
    // not against the size in the header.
    auto hugeRiff = WavBytes::pcm(1, 8000, 100);
    for (int i = 0; i < 4; ++i)
        hugeRiff[4 + i] = 0xff;
    hugeRiff.resize(30);
    WavBytes dataFirst;
    dataFirst.riff();
    dataFirst.chunk("data", {0, 0});
    dataFirst.format(1, 1, 8000, 2, 16);
    dataFirst.fixRiffSize();
    WavBytes noData;
    noData.riff();
    noData.format(1, 1, 8000, 2, 16);
    noData.fixRiffSize();
    WavBytes shortFormat;
    shortFormat.riff();
    // Only the tag and the channel count fit in these 4 bytes; the rate, frame size and bit depth
    // are absent.
    shortFormat.chunk("fmt ", {1, 0, 1, 0});
    shortFormat.fixRiffSize();

    // Each format case breaks one rule and keeps the others consistent, so the expected text pins
    // down which check fired. Three channels come with a matching frame size of 6, for example,
    // while the last case has two 16-bit channels, which need 4 bytes, but declares 2.
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{}, "not a RIFF WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
        {truncated, "a chunk runs past the end of the file"},
        {hugeChunk, "a chunk runs past the end of the file"},
        {hugeRiff, "a chunk runs past the end of the file"},
        {dataFirst.bytes, "the sound data comes before its format"},
        {noData.bytes, "there is no sound data"},
        {shortFormat.bytes, "the format chunk is too short"},
        {withFormat(1, 1, 8000, 1, 8), "only 16-bit PCM sound is supported"},
        {withFormat(3, 1, 8000, 4, 32), "only 16-bit PCM sound is supported"},
        {withFormat(1, 3, 8000, 6, 16), "only mono or stereo sound is supported"},
        {withFormat(1, 0, 8000, 0, 16), "only mono or stereo sound is supported"},
        {withFormat(1, 1, 0, 2, 16), "the sample rate 0 is out of range"},
        {withFormat(1, 2, 8000, 2, 16), "the frame size does not match the channels"},
    };
    for (const auto& [bytes, reason] : cases) {
        // A new string for each case keeps a message left by the previous one from satisfying the
        // comparison.
        std::string error;
        EXPECT_FALSE(decodeWav(bytes, error)) << reason;
        EXPECT_EQ(error, reason);
    }
}

// The prefixes run from empty up to one byte short of the whole file, so the cut falls once at
// every position in the headers and samples. The result is ignored because only the memory
// accesses matter here.
TEST(WavDecodeTest, EveryPrefixOfAGoodFileIsHandledWithoutReadingPastIt) {
    const auto good = WavBytes::pcm(2, 8000, 3);
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Exact-size copies, so the address sanitizer sees any read past the end.
        const std::vector<std::uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        (void)decodeWav(prefix, error);
    }
}

/// Resources read straight from a folder of the test's own.
class WavResourceTest : public ::testing::Test {
  protected:
    fixtures::GameDataFolder folder;
    ComponentRegistry registry;
    // Must stay below folder and registry, since members are built in declaration order and this
    // one is constructed from both.
    Resources resources{folder.path(), registry};
};

TEST_F(WavResourceTest, ASoundResourceIsTheWavFileOfItsPath) {
    folder.writeBytes("Sounds/Beep.wav", WavBytes::pcm(1, 8000, 2000));
    const auto clip = resources.get<AudioClip>("Sounds/Beep");
    EXPECT_EQ(clip->name, "Sounds/Beep");
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 0.25);
    // A second request returns the same clip object, not a new decode.
    EXPECT_EQ(resources.get<AudioClip>("Sounds/Beep"), clip);
}

/// A stereo file of 1000 frames of rising samples, behind a chunk of `padding` bytes.
std::vector<std::uint8_t> risingStereo(std::size_t padding) {
    WavBytes w;
    w.riff();
    w.chunk("LIST", std::vector<std::uint8_t>(padding, 7));
    w.format(1, 2, 22050, 4, 16);
    std::vector<std::uint8_t> data;
    // 2000 samples make 1000 stereo frames. The high byte changes every 8 samples and the low byte
    // differs within each such group, so no two samples are equal and a read from a wrong offset
    // shows up. At i = 10 the bytes are 370 mod 256 = 114 and 1, giving the sample 370.
    for (int i = 0; i < 2000; ++i) {
        data.push_back(static_cast<std::uint8_t>(i * 37));
        data.push_back(static_cast<std::uint8_t>(i >> 3));
    }
    w.chunk("data", data);
    w.fixRiffSize();
    return w.bytes;
}

// A sound resource is timed from its file's layout, which the load reads from the head of the file
// (or the whole of it, when chunks in front of the sound fill the head); its samples wait for its
// first play and are then those of the file.
TEST_F(WavResourceTest, ASoundsSamplesAreReadAtItsFirstPlayAsTheFileHoldsThem) {
    for (const std::size_t padding : {std::size_t{3}, std::size_t{9000}}) {
        SCOPED_TRACE(padding);
        const auto bytes = risingStereo(padding);
        const std::string path = "Sounds/Rising" + std::to_string(padding);
        folder.writeBytes(path + ".wav", bytes);
        std::string error;
        // The whole-buffer decode is the reference that the clip's length and late-read samples
        // must match.
        const auto direct = decodeWav(bytes, error);
        ASSERT_TRUE(direct) << error;
        const auto clip = resources.get<AudioClip>(path);
        EXPECT_EQ(clip->channels, 2);
        EXPECT_EQ(clip->frameCount(), 1000u);
        EXPECT_DOUBLE_EQ(clip->lengthSeconds(), direct->lengthSeconds());
        EXPECT_EQ(clip->pcm(), direct->samples);
    }
}

// One whose file has gone by then is logged and plays as silence of the length it was timed with.
TEST_F(WavResourceTest, ASoundWhoseFileWentBeforeItsFirstPlayIsLoggedAndSilent) {
    folder.writeBytes("Sounds/Gone.wav", risingStereo(3));
    const auto clip = resources.get<AudioClip>("Sounds/Gone");
    // The removal sits between get() and the first pcm() call, so the timing is already known but
    // the samples have not been read.
    std::filesystem::remove(folder.path() / "Sounds/Gone.wav");
    log().clear();
    // Silence keeps the timed size: 1000 frames of two channels are 2000 zero samples.
    EXPECT_EQ(clip->pcm(), AudioClip::Samples(2000, 0));
    EXPECT_EQ(clip->frameCount(), 1000u);
    EXPECT_TRUE(log().contains("Resource 'Sounds/Gone' could not be loaded: " +
                               (folder.path() / "Sounds/Gone.wav").string() + ": does not exist"));
}

// A sound that cannot be played is logged once, naming it, and loads as a tenth of a second of
// silence.
TEST_F(WavResourceTest, MissingAndDamagedFilesLoadAsSilenceNamingTheFile) {
    folder.write("Sounds/Text.wav", "hello");
    const auto whole = WavBytes::pcm(2, 8000, 4000);
    // The header announces 4000 frames of 4 bytes, 16000 bytes of sound, but the file ends after
    // 100 bytes.
    folder.writeBytes("Sounds/Cut.wav", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 100));
    WavBytes eightBit;
    eightBit.riff();
    eightBit.format(1, 1, 8000, 1, 8);
    eightBit.chunk("data", std::vector<std::uint8_t>(800, 128));
    eightBit.fixRiffSize();
    folder.writeBytes("Sounds/EightBit.wav", eightBit.bytes);
    const auto file = [&](const char* name) { return (folder.path() / name).string(); };
    const struct {
        const char* path;
        std::string why;
    } cases[] = {
        {"Sounds/Missing", file("Sounds/Missing.wav") + ": does not exist"},
        {"Sounds/Text", file("Sounds/Text.wav") + ": is not a readable WAV sound: not a RIFF WAVE file"},
        {"Sounds/Cut",
         file("Sounds/Cut.wav") + ": is not a readable WAV sound: a chunk runs past the end of the file"},
        {"Sounds/EightBit",
         file("Sounds/EightBit.wav") + ": is not a readable WAV sound: only 16-bit PCM sound is supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log().clear();
        const auto clip = resources.get<AudioClip>(c.path);
        EXPECT_EQ(clip->name, c.path);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->frameCount(), 2205u);
        EXPECT_EQ(clip->pcm(), AudioClip::Samples(2205, 0));
        EXPECT_TRUE(log().contains("Resource '" + std::string(c.path) + "' could not be loaded: " + c.why));
        EXPECT_EQ(resources.get<AudioClip>(c.path), clip) << "kept, so logged once";
    }
}

} // namespace
} // namespace sky
