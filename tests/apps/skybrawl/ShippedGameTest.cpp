#include "WindowProgramTest.h"

#include "platform/audio/AudioClipLoader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <regex>

namespace sky::test {
namespace {

const std::string kScenarios = SKYBRAWL_SOURCE_DIR "/tests/scenarios/window/";

bool menuButton(glm::ivec3 c) {
    return std::abs(c.r - 220) < 25 && std::abs(c.g - 120) < 25 && std::abs(c.b - 40) < 25;
}
bool star(glm::ivec3 c) {
    return c.r > 220 && c.g > 160 && c.b < 100;
}
bool white(glm::ivec3 c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool heroSuit(glm::ivec3 c) {
    return c.b > 90 && c.r < 90 && c.g < 140 && c.b > 2 * c.g;
}
bool enemy(glm::ivec3 c) {
    return c.r > 90 && c.g < 60 && c.b < 60;
}
bool adBanner(glm::ivec3 c) {
    return c == glm::ivec3(250, 219, 89);
}
bool levelIcon(glm::ivec3 c) {
    return c == glm::ivec3(40, 110, 200);
}

/// The columns (x) and rows (y) that hold a pixel passing the test: left, top, right, bottom, the
/// far ones past the last; all zero when none does.
glm::ivec4 extent(const Picture& picture, const std::function<bool(glm::ivec3)>& test) {
    glm::ivec4 box{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const auto* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
            if (!test({p[0], p[1], p[2]})) continue;
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x + 1), std::max(box.w, y + 1)};
        }
    return box.z == 0 ? glm::ivec4(0) : box;
}

/// At 800 x 480 (from the top left): the middle of the screen, where the menu's buttons are;
/// the band under the level grid's first icon, where its stars sit; the hero in front of the
/// camera with the two guards beyond him.
constexpr glm::ivec4 kMenuColumn{280, 150, 520, 420};
constexpr glm::ivec4 kFirstIconStars{320, 170, 400, 212};
constexpr glm::ivec4 kHero{360, 240, 440, 340};
constexpr glm::ivec4 kGuards{340, 160, 460, 210};

class ShippedGame : public WindowProgramTest {};

TEST_F(ShippedGame, APlayersFirstLevelShowsEveryScreenAndTheMenuFitsWindowsOfEverySize) {
    // The offscreen driver cannot grow its drawing surface, so the window opens at its largest.
    ASSERT_EQ(run({"--window-size", "1920x1080", "--script", kScenarios + "screens.scenario"},
                  {"SDL_AUDIODRIVER=dummy"}),
              0)
        << logText();
    for (const char* name : {"menu.png", "grid.png", "loading.png", "level.png", "won.png", "grid-won.png",
                             "menu-960x540.png", "menu-1920x1080.png"})
        EXPECT_TRUE(shows(picture(name))) << name << " is blank";

    const Picture menu = picture("menu.png");
    ASSERT_EQ(glm::ivec2(menu.width, menu.height), glm::ivec2(800, 480));
    EXPECT_GT(count(menu, kMenuColumn, menuButton), 20000) << "the menu's four buttons";
    EXPECT_GT(count(menu, {200, 0, 600, 110}, white), 500) << "the title";

    EXPECT_EQ(count(picture("grid.png"), kFirstIconStars, star), 0) << "no stars before the first win";
    EXPECT_GT(count(picture("grid-won.png"), kFirstIconStars, star), 60) << "the won level's stars";

    const Picture loading = picture("loading.png");
    EXPECT_EQ(count(loading, {0, 0, 800, 400}, [](glm::ivec3 c) { return c == glm::ivec3(26, 31, 41); }), 0)
        << "the loading picture covers the screen";

    const Picture level = picture("level.png");
    EXPECT_GT(count(level, kHero, heroSuit), 300) << "the hero's model";
    EXPECT_GT(count(level, kGuards, enemy), 150) << "the guards' models";
    EXPECT_GT(count(level, {0, 0, 240, 110}, white), 100) << "the enemy count";
    EXPECT_GT(count(picture("won.png"), kMenuColumn, menuButton), 5000) << "the win window's buttons";

    for (const auto& [name, size] : {std::pair{"menu-960x540.png", glm::ivec2(960, 540)},
                                     std::pair{"menu-1920x1080.png", glm::ivec2(1920, 1080)}}) {
        const Picture shot = picture(name);
        ASSERT_EQ(glm::ivec2(shot.width, shot.height), size) << name;
        // The sound toggle's speaker in its corner, the buttons in the middle.
        const glm::ivec4 corner{size.x * 88 / 100, 0, size.x, size.y * 15 / 100};
        EXPECT_GT(count(shot, corner, white), 40 * size.y / 480) << name;
        const glm::ivec4 middle{size.x / 3, size.y / 4, size.x * 2 / 3, size.y * 7 / 8};
        EXPECT_GT(count(shot, middle, menuButton), 20000 * size.y / 480 * size.y / 480) << name;
    }
}

TEST_F(ShippedGame, TheLevelGridsBannerScalesWithTheInterfaceAndKeepsClearOfTheIconsOnEveryWindow) {
    ASSERT_EQ(run({"--window-size", "2520x1080", "--set", "network.reachability=lan", "--set",
                   "sdk.admob.load-seconds=0.5", "--set", "sdk.close-after=0", "--script",
                   kScenarios + "grid-banner.scenario"},
                  {"SDL_AUDIODRIVER=dummy"}),
              0)
        << logText();
    // Pixels per interface unit: by the height, or less on a screen narrower than 5:3.
    for (const auto& [size, scale] :
         {std::pair{glm::ivec2(640, 360), 0.75f}, std::pair{glm::ivec2(800, 480), 1.f},
          std::pair{glm::ivec2(640, 480), 0.8f}, std::pair{glm::ivec2(1920, 1080), 2.25f},
          std::pair{glm::ivec2(2520, 1080), 2.25f}}) {
        const std::string name =
            "grid-banner-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
        const Picture shot = picture(name);
        ASSERT_EQ(glm::ivec2(shot.width, shot.height), size) << name;
        const glm::ivec4 banner = extent(shot, adBanner);
        const glm::ivec4 icons = extent(shot, levelIcon);
        ASSERT_NE(banner, glm::ivec4(0)) << name << ": no banner";
        ASSERT_NE(icons, glm::ivec4(0)) << name << ": no icons";
        EXPECT_LT(banner.z, icons.x) << name << ": the banner reaches the icons";
        const glm::vec2 expected = glm::vec2(30, 250) * scale;
        EXPECT_NEAR(banner.x, expected.x, 2) << name;
        EXPECT_NEAR(banner.y, expected.y, 2) << name;
        EXPECT_NEAR(banner.z - banner.x, 250 * scale, 2) << name;
        EXPECT_NEAR(banner.w - banner.y, 50 * scale, 2) << name;
    }
}

/// The device's samples as SDL's disk driver wrote them: 32-bit floats, interleaved.
struct Capture {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;

    [[nodiscard]] std::vector<float> left(double from, double to) const {
        std::vector<float> out;
        for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate); ++i)
            if (i * channels < samples.size()) out.push_back(samples[i * channels]);
        return out;
    }
    [[nodiscard]] double seconds() const {
        return channels > 0 && rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
};

double rms(const std::vector<float>& s) {
    const double sum = std::inner_product(s.begin(), s.end(), s.begin(), 0.0);
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

/// The amplitude of one frequency in the samples (Goertzel's single-bin transform).
double amplitudeAt(const std::vector<float>& s, double hertz, int rate) {
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * hertz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (const float x : s) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return s.empty() ? 0.0 : 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(s.size());
}

class MenuSound : public ShippedGame {
  protected:
    /// Plays the menu's sound scenario with SDL's disk driver and reads back what the device got.
    Capture play() {
        const auto file = path() / "sound.raw";
        EXPECT_EQ(run({"--set", "web.launch=false", "--script", kScenarios + "menu-sound.scenario"},
                      {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + file.string()}),
                  0)
            << logText();
        std::smatch format;
        const std::string log = logText();
        if (!std::regex_search(log, format, std::regex(R"(Sound: disk, (\d+) Hz, (\d+) channels)"))) {
            ADD_FAILURE() << log;
            return {};
        }
        Capture capture{std::stoi(format[1]), std::stoi(format[2]), {}};
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        capture.samples.resize(bytes.size() / sizeof(float));
        std::memcpy(capture.samples.data(), bytes.data(), capture.samples.size() * sizeof(float));
        return capture;
    }
};

TEST_F(MenuSound, TheMenusMusicAndAButtonsSoundReachTheDeviceUntilTheSoundIsSwitchedOff) {
    const Capture capture = play();
    ASSERT_GT(capture.seconds(), 4.0) << "the menu ran for 4.5 s";

    const auto first = std::find_if(capture.samples.begin(), capture.samples.end(),
                                    [](float x) { return std::abs(x) > 1e-4f; });
    ASSERT_NE(first, capture.samples.end()) << "nothing but silence";
    const double musicStart =
        static_cast<double>(first - capture.samples.begin()) / capture.channels / capture.rate;
    EXPECT_NEAR(musicStart, 1.5, 1.0) << "the menu starts its music a second in";

    // The music's own loudness over its first half second, at the menu's music volume
    // (its entry's 0.6 times the settings' 0.7), is what the device got.
    std::string error;
    std::ifstream wav(SKYBRAWL_SOURCE_DIR "/data/resources/Sounds/Music.wav", std::ios::binary);
    const std::vector<std::uint8_t> wavBytes((std::istreambuf_iterator<char>(wav)),
                                             std::istreambuf_iterator<char>());
    const auto music = decodeWav(wavBytes, error);
    ASSERT_TRUE(music) << error;
    std::vector<float> opening;
    for (int i = music->sampleRate / 10; i < music->sampleRate * 6 / 10; ++i)
        opening.push_back(static_cast<float>(music->samples[static_cast<std::size_t>(i)]) / 32768.f);
    const double heard = rms(capture.left(musicStart + 0.1, musicStart + 0.6));
    EXPECT_NEAR(heard, rms(opening) * 0.6 * 0.7, rms(opening) * 0.42 * 0.1);
    const float peak = *std::max_element(capture.samples.begin(), capture.samples.end(),
                                         [](float a, float b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(peak), 0.99f) << "never clipped";

    // The button's click is a 1320 Hz tone, a pitch the music never plays.
    double loudestClick = 0.0, loudestMusic = 0.0;
    const double window = 0.01;
    for (double t = musicStart; t + window < capture.seconds(); t += window) {
        const double a = amplitudeAt(capture.left(t, t + window), 1320.0, capture.rate);
        double& loudest = t < musicStart + 0.8 ? loudestMusic : loudestClick;
        loudest = std::max(loudest, a);
    }
    EXPECT_GT(loudestClick, 0.15) << "the button's sound";
    EXPECT_LT(loudestMusic, loudestClick / 10) << "the music alone has no such tone";

    // The toggle went off 1.5 s before the end: the last second is silent.
    const auto tail = capture.left(capture.seconds() - 1.0, capture.seconds());
    EXPECT_EQ(rms(tail), 0.0) << "sound after the volume toggle went off";
}

// One sound gone from the game data costs that sound alone: the menu's music still plays.
TEST_F(MenuSound, AMissingSoundIsLoggedAndTheOthersStillPlay) {
    const auto data = path() / "game-data";
    std::filesystem::copy(SKYBRAWL_SOURCE_DIR "/data", data, std::filesystem::copy_options::recursive);
    const auto gone = data / "resources" / "Sounds" / "ButtonSound.wav";
    std::filesystem::remove(gone);
    gameData = data;
    const Capture capture = play();
    EXPECT_GT(rms(capture.left(2.0, 3.0)), 0.01) << "the music";
    const std::string log = logText();
    EXPECT_NE(
        log.find("Resource 'Sounds/ButtonSound' could not be loaded: " + gone.string() + ": does not exist"),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("Template could not be copied"), std::string::npos) << log;
}

} // namespace
} // namespace sky::test
