#pragma once

#include "game/common/PrefKeys.h"
#include "platform/core/Log.h"
#include "promo/Promo_Image.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/WorldFixture.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace sky::test {

/// The pop-up on a scene of its own, pressed through its button, and a web server with three
/// promoted games' pictures under /games/ (one.png, two.jpg, three.png).
class PromoFixture : public fixtures::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        data.write("scenes.json", R"({"scenes": ["Promo"]})");
        data.write("scenes/Promo.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "RectSize", "sizeDelta": [1280, 720]}], "children": [
                {"name": "PromoPopUp", "components": [{"type": "RectSize", "sizeDelta": [400, 200]},
                    {"type": "Image"}, {"type": "Button", "onClick": [
                        {"target": "Promo", "component": "Promo_Image", "operation": "playLink", "argument": ""}]}]}]},
            {"name": "Promo", "components": [{"type": "Promo_Image", "promoImage": "Canvas/PromoPopUp"}]}]})");
        servePicture("/games/one.png", fixtures::PictureBytes::png(8, 4, 0xff0000ff));
        servePicture("/games/two.jpg", fixtures::PictureBytes::jpeg(6, 6, 0x00ff00ff));
        servePicture("/games/three.png", fixtures::PictureBytes::png(4, 8, 0x0000ffff));
    }

    void servePicture(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        server.serve(path, std::string(bytes.begin(), bytes.end()), 200, "image/png");
    }

    /// A new run of the game on the same stored data, its pop-up started.
    Promo_Image& startPromo() {
        runtime.stop();
        start("Promo");
        runtime.frames(1);
        return *Promo_Image::ins.get();
    }

    /// Frames, a little apart in real time, until the condition holds; false if it never does.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds atMost = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + atMost;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            runtime.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Until the download pass (the only routine here) has ended.
    void finishDownloads() {
        ASSERT_TRUE(runUntil([this] { return runtime.engine().routines().count() == 0; }));
    }

    std::vector<std::string> links(const std::vector<std::string>& paths) {
        std::vector<std::string> urls;
        for (const auto& path : paths)
            urls.push_back(server.url(path));
        return urls;
    }
    const std::vector<std::string> stores = {"https://store.example/a", "https://store.example/b",
                                             "https://store.example/c"};
    std::vector<std::string> threeGames() {
        return links({"/games/one.png", "/games/two.jpg", "/games/three.png"});
    }
    /// Records the three games and waits until their pictures are cached.
    Promo_Image& cacheThreeGames() {
        Promo_Image& promo = startPromo();
        EXPECT_TRUE(promo.PromoLinks(stores, threeGames()));
        finishDownloads();
        return promo;
    }

    static std::string key(const char* prefix, int n) { return prefix + std::to_string(n); }
    PrefStore& prefs() { return *runtime->prefs(); }
    SceneObject& popUp() { return *find("PromoPopUp"); }
    [[nodiscard]] std::filesystem::path cached(const std::string& name) const {
        return runtime.persistentData() / name;
    }
    [[nodiscard]] std::string fileText(const std::string& name) const {
        std::ifstream in(cached(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fixtures::LocalWebServer server;
};

} // namespace sky::test
