/*
 * Runs the promotion's picture downloads end to end against a local web server. Links go in
 * through PromoLinks, frames run until no routine is left, and the results are read back from the
 * preferences, the data directory, the log and the server's hit counts. Each start is a new run on
 * the same stored data, so a second start within a test meets what the first one wrote.
 */
#include "tests/promo/PromoFixture.h"

#include "platform/image/PictureCodec.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

using DownloadPassTest = PromoFixture;

// None of the eight bytes is zero, so comparing a std::string with this C string covers the whole
// signature.
constexpr const char* kPngSignature = "\x89PNG\r\n\x1a\n";

TEST_F(DownloadPassTest, EachPictureIsFetchedInTurnAndCachedAsPngUnderItsLinksLastPiece) {
    Promo_Image& promo = startPromo();
    ASSERT_TRUE(promo.PromoLinks(stores, threeGames()));
    EXPECT_TRUE(log().contains("image "));
    std::size_t mostAtOnce = 0;
    ASSERT_TRUE(runUntil([&] {
        // The sample is taken before each frame. Expecting exactly 1 at the end also fails when no
        // download was ever seen in flight.
        mostAtOnce = std::max(mostAtOnce, runtime->webRequests().inFlight());
        return runtime.engine().routines().count() == 0;
    }));
    EXPECT_EQ(mostAtOnce, 1u) << "one download at a time";

    const char* names[] = {"one.png", "two.jpg", "three.png"};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(prefs().getString(key(PrefKeys::StoreLink, n)), stores[n]);
        EXPECT_EQ(prefs().getString(key(PrefKeys::ImageLink, n)), threeGames()[n]);
        EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, n)), names[n]);
        EXPECT_TRUE(log().contains(names[n]));
        // two.jpg is served as JPEG, so this shows that the picture is encoded anew as PNG while
        // the file keeps the name from its link.
        EXPECT_EQ(fileText(names[n]).substr(0, 8), kPngSignature) << names[n] << " holds PNG bytes";
    }
    const auto two = promo.LoadSprite("two.jpg");
    ASSERT_TRUE(two);
    // The served two.jpg is 6 x 6, and the pivot is its middle: 6 / 2 = 3 each way.
    EXPECT_EQ(two->areaSize, glm::ivec2(6, 6));
    EXPECT_EQ(two->pivot, glm::ivec2(3, 3));
}

TEST_F(DownloadPassTest, ALaterStartDownloadsAgainButRewritesNoFileAndNoName) {
    cacheThreeGames();
    // What a later run finds must be what the first run wrote, whatever the server has now.
    const auto marked = fixtures::PictureBytes::png(2, 2, 0x12345678);
    // The 2 x 2 marker differs from the served pictures (8 x 4, 6 x 6 and 4 x 8), so a rewrite by
    // the second pass would show in the bytes. Each temporary stream is closed at the end of its
    // statement, before the next run starts.
    for (const char* name : {"one.png", "two.jpg", "three.png"})
        std::ofstream(cached(name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(marked.data()), static_cast<std::streamsize>(marked.size()));

    // Cleared so that the last check of this test sees only what the second run logs.
    log().clear();
    cacheThreeGames();
    // Two hits are one from each run: a file in the cache does not spare the request, only the
    // writing.
    for (const char* path : {"/games/one.png", "/games/two.jpg", "/games/three.png"})
        EXPECT_EQ(server.hits(path), 2) << path;
    const std::string markedText(marked.begin(), marked.end());
    EXPECT_EQ(fileText("one.png"), markedText);
    EXPECT_EQ(fileText("two.jpg"), markedText);
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 1)), "two.jpg");
    EXPECT_FALSE(log().contains("one.png")) << "SaveTexture did not run again";
}

TEST_F(DownloadPassTest, AFailedDownloadIsLoggedAndTriedAgainOnTheNextStart) {
    Promo_Image& promo = startPromo();
    // Nothing is served at later.png yet, so position 0 gets a 404 while position 1 has a picture.
    ASSERT_TRUE(promo.PromoLinks({stores[0], stores[1]}, links({"/games/later.png", "/games/three.png"})));
    finishDownloads();
    EXPECT_TRUE(log().contains("HTTP error 404"));
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 0)), "");
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 1)), "three.png") << "the pass goes on";

    // The links given below are the same as before. Only the server's answer has changed, so the
    // name found at position 0 comes from the second pass.
    servePicture("/games/later.png", fixtures::PictureBytes::png(3, 3));
    Promo_Image& again = startPromo();
    ASSERT_TRUE(again.PromoLinks({stores[0], stores[1]}, links({"/games/later.png", "/games/three.png"})));
    finishDownloads();
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 0)), "later.png");
}

TEST_F(DownloadPassTest, NamesThatLeaveTheCacheOrHitTheGamesOwnFilesAreRefusedAndThePassGoesOn) {
    const auto picture = fixtures::PictureBytes::png(3, 3);
    // These paths answer with a real picture, so a refusal is due to the name and not to a failed
    // download. By the URL rules "/games/.." resolves to "/", which is served for that reason too.
    for (const char* path : {"/games/", "/games/prefs.sqlite", "/games/LevelData.dat", "/"})
        servePicture(path, picture);
    Promo_Image& promo = startPromo();
    // The local variable hides the member function of the same name, even in its own initializer,
    // hence this->.
    const auto links = this->links(
        {"/games/", "/games/prefs.sqlite", "/games/LevelData.dat", "/games/..", "/games/three.png"});
    ASSERT_TRUE(promo.PromoLinks({"a", "b", "c", "d", "e"}, links));
    finishDownloads();

    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, n)), "") << n;
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 4)), "three.png");
    for (const char* line : {"Promo_Image: the picture of position 0 is not cached: \"\" names no file",
                             "Promo_Image: the picture of position 1 is not cached: \"prefs.sqlite\" is one "
                             "of the game's own files",
                             "Promo_Image: the picture of position 2 is not cached: \"LevelData.dat\" is one "
                             "of the game's own files",
                             "Promo_Image: the picture of position 3 is not cached: \"..\" names no file"})
        EXPECT_TRUE(log().contains(line)) << line;
    EXPECT_FALSE(std::filesystem::exists(cached("LevelData.dat")));
    // The preference store must still take a write after a pass that was offered the name
    // prefs.sqlite.
    EXPECT_TRUE(prefs().setString("still", "works"));
    EXPECT_EQ(prefs().getString(key(PrefKeys::StoreLink, 4)), "e");
}

TEST_F(DownloadPassTest, CacheNamesAreCheckedBeforeAnyFileIsWritten) {
    // Near misses such as "..png" and "prefs.sqlite.png" are allowed, since only whole names are
    // reserved. The name with a zero byte needs its length given, or the string would end after
    // "a".
    const std::pair<std::string, bool> cases[] = {
        {"one.png", true},
        {"two.jpg", true},
        {"..png", true},
        {"prefs.sqlite.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {std::string("a\0b", 3), false},
        {"LevelData.dat", false},
        {"prefs.sqlite", false},
        {"prefs.sqlite-journal", false},
        {"prefs.sqlite-wal", false},
    };
    for (const auto& [name, allowed] : cases)
        EXPECT_EQ(Promo_Image::refusedCacheName(name) == nullptr, allowed) << name;

    Promo_Image& promo = startPromo();
    const Picture picture = decodePicture(fixtures::PictureBytes::png(2, 2)).picture;
    EXPECT_FALSE(promo.SaveTexture(picture, "../outside.png"));
    // Joined to the data directory, "../outside.png" would land beside it, so the parent is where
    // to look.
    EXPECT_FALSE(std::filesystem::exists(runtime.persistentData().parent_path() / "outside.png"));
    EXPECT_TRUE(promo.SaveTexture(picture, "inside.png"));
    EXPECT_TRUE(promo.LoadSprite("inside.png"));
    EXPECT_FALSE(promo.LoadSprite("")) << "the data directory itself is no picture";
    EXPECT_FALSE(promo.LoadSprite("absent.png"));
}

TEST_F(DownloadPassTest, APictureBombIsAFailedDownloadAndNeverCached) {
    // The claimed size is 50000 x 50000 = 2,500,000,000 pixels, far over the limit of 16,000,000
    // named in the log line below.
    servePicture("/games/bomb.png", fixtures::PictureBytes::pngClaiming(50000, 50000));
    // The status is 200, so the request itself succeeds and it is the content that holds no
    // picture.
    server.serve("/games/page.png", "<html>moved</html>", 200, "text/html");
    Promo_Image& promo = startPromo();
    ASSERT_TRUE(promo.PromoLinks({stores[0], stores[1]}, links({"/games/bomb.png", "/games/page.png"})));
    finishDownloads();
    EXPECT_TRUE(log().contains("the picture is 50000 x 50000 pixels, more than 16000000"));
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 0)), "");
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageName, 1)), "") << "an answer with no picture is dropped";
    EXPECT_FALSE(std::filesystem::exists(cached("bomb.png")));
}

TEST_F(DownloadPassTest, AShorterPictureListRecordsUpToTheFirstGameWithoutOneAndDownloadsNothing) {
    Promo_Image& promo = startPromo();
    // At position 0 both links are recorded. At position 1 the store link is recorded before the
    // missing picture link ends the call, so position 2 gets neither.
    EXPECT_FALSE(promo.PromoLinks(stores, links({"/games/one.png"})));
    EXPECT_EQ(prefs().getString(key(PrefKeys::StoreLink, 0)), stores[0]);
    EXPECT_EQ(prefs().getString(key(PrefKeys::ImageLink, 0)), server.url("/games/one.png"));
    EXPECT_EQ(prefs().getString(key(PrefKeys::StoreLink, 1)), stores[1]);
    EXPECT_FALSE(prefs().hasString(key(PrefKeys::ImageLink, 1)));
    EXPECT_FALSE(prefs().hasString(key(PrefKeys::StoreLink, 2)));
    EXPECT_FALSE(log().contains("image "));
    // With no routine started, nothing can fetch later, so the hit count can be read without
    // running frames.
    EXPECT_EQ(runtime.engine().routines().count(), 0u);
    EXPECT_EQ(server.hits("/games/one.png"), 0);
}

} // namespace
} // namespace sky::test
