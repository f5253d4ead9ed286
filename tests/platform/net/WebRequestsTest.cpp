/*
 * Exercises web requests against a web server inside the test process. getText() and getPicture()
 * hand back a shared request at once, and it moves on only while poll() is called, so tests poll
 * until isDone() and then read text, picture or error. Limits are read from the shared settings,
 * which a test changes before it starts its request. The rest covers failures, redirects,
 * cancelling, the end of the service with a request still going, and the network reachability
 * setting.
 */
#include "platform/net/WebRequests.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/PictureBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace sky {
namespace {

using fixtures::LocalWebServer;
using fixtures::PictureBytes;

// Turns picture bytes into the string that serve() takes; the length is kept, so zero bytes inside
// do no harm.
std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class WebRequestsTest : public ::testing::Test {
  protected:
    /// Polls as a frame loop would, until the request ends; the number of polls it took.
    int finish(const WebRequest& request, std::chrono::seconds atMost = std::chrono::seconds(10)) {
        // The deadline keeps a request that never ends from hanging the whole test run. A steady
        // clock is not moved by changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + atMost;
        int polls = 0;
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            requests.poll();
            ++polls;
            // Gives the server time to answer instead of spinning through polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The caller therefore goes on even after a timeout.
        EXPECT_TRUE(request.isDone()) << request.url() << " did not end";
        return polls;
    }

    // requests works with settings, so settings is declared first and destroyed after it. Values a
    // test sets later, once requests already exists, still take effect.
    LocalWebServer server;
    Settings settings;
    WebRequests requests{settings};
};

TEST_F(WebRequestsTest, ATextRequestGivesTheWholeBody) {
    server.serve("/doc.xml", "<Ads><IDs/></Ads>", 200, "text/xml");
    const auto request = requests.getText(server.url("/doc.xml"));
    const int polls = finish(*request);
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->text(), "<Ads><IDs/></Ads>");
    EXPECT_GT(polls, 1) << "the request ends in a later poll, not inside the call that starts it";
    EXPECT_EQ(requests.inFlight(), 0u);
}

TEST_F(WebRequestsTest, FailuresGiveAnErrorText) {
    server.serve("/missing", "not here", 404);
    server.serve("/broken", "oops", 500);
    // Started and then stopped, so that its address is well formed but nothing answers there.
    LocalWebServer closed;
    closed.stop();
    // An empty expected text means that only some error is required, since the wording for such
    // addresses is not fixed here.
    const std::pair<std::string, std::string> cases[] = {
        {server.url("/missing"), "HTTP error 404"},
        {server.url("/broken"), "HTTP error 500"},
        {server.url("/unknown"), "HTTP error 404"},
        {closed.url("/doc.xml"), ""},
        {"file:///etc/hostname", ""},
        {"gopher://127.0.0.1/", ""},
        {"http:///AdsXML/.xml", ""},
        {"", ""},
    };
    for (const auto& [url, error] : cases) {
        const auto request = requests.getText(url);
        finish(*request);
        EXPECT_TRUE(request->failed()) << url;
        EXPECT_FALSE(request->error().empty()) << url;
        if (!error.empty()) {
            EXPECT_EQ(request->error(), error) << url;
        }
        // The 404 and 500 answers do carry a body, but a failed request must not pass it on as its
        // text.
        EXPECT_TRUE(request->text().empty()) << url;
    }
}

TEST_F(WebRequestsTest, WithoutItsLibraryEveryRequestFailsAndTheLogSaysWhyOnce) {
    server.serve("/doc.xml", "<Ads/>", 200, "text/xml");
    WebRequests offline(settings, "libskybrawl-no-such-curl.so.4");
    // Earlier tests write to the same log, so only lines added from here on are counted.
    const std::size_t linesBefore = log().lines().size();
    // The first request waits for the library's loader; once it is known to be missing, the
    // next fails at once.
    const auto first = offline.getText(server.url("/doc.xml"));
    // finish() polls the fixture's own service, so the loop is written out for this one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!first->isDone() && std::chrono::steady_clock::now() < deadline) {
        offline.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    offline.poll();
    const auto second = offline.getText(server.url("/doc.xml"));
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->isDone());
        EXPECT_TRUE(request->failed());
        EXPECT_EQ(request->error(), "the web library could not be loaded");
    }
    EXPECT_EQ(offline.inFlight(), 0u);
    int notes = 0;
    // Each line that starts with the message adds one. Two requests failed for the same reason,
    // but the reason may be logged only once.
    for (std::size_t i = linesBefore; i < log().lines().size(); ++i)
        notes += log().lines()[i].text.starts_with(
            "Web requests are off: libskybrawl-no-such-curl.so.4 could not be opened: ");
    EXPECT_EQ(notes, 1);
}

TEST_F(WebRequestsTest, RedirectsAreFollowedBetweenWebAddressesOnly) {
    server.serve("/doc.xml", "<Ads/>");
    server.redirect("/hop", server.url("/doc.xml"));
    server.redirect("/to-file", "file:///etc/hostname");
    const auto followed = requests.getText(server.url("/hop"));
    // Both requests are under way before either is waited for. Following the second redirect would
    // put a local file's content into the text, hence the check that it is empty.
    const auto refused = requests.getText(server.url("/to-file"));
    finish(*followed);
    finish(*refused);
    EXPECT_EQ(followed->text(), "<Ads/>");
    EXPECT_TRUE(refused->failed());
    EXPECT_TRUE(refused->text().empty());
}

TEST_F(WebRequestsTest, TheTotalTimeLimitEndsAStalledOrSlowAnswer) {
    // The limit is 0.3 seconds for the whole exchange, so it ends an answer that is still
    // trickling in as well as one that never begins.
    settings.set("net.total-timeout", "0.3");
    server.serveNothing("/stalled");
    server.serveSlowly("/slow", std::string(1000, 'x'), std::chrono::milliseconds(20));
    for (const char* path : {"/stalled", "/slow"}) {
        const auto started = std::chrono::steady_clock::now();
        const auto request = requests.getText(server.url(path));
        finish(*request);
        EXPECT_TRUE(request->failed()) << path;
        // Far above the limit to allow for a busy machine, yet below the 10 seconds at which
        // finish() gives up.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << path;
    }
}

TEST_F(WebRequestsTest, AnAnswerOverItsLimitFails) {
    settings.set("net.max-text-bytes", "1000");
    settings.set("net.max-picture-bytes", "2000");
    // One byte over the limit fails, while exactly 1000 bytes still pass.
    server.serve("/long", std::string(1001, 'x'));
    server.serve("/exact", std::string(1000, 'x'));
    server.serveEndless("/endless", 50 * 1024 * 1024);
    // The 2000 bytes added after the picture take the answer over the picture limit, however small
    // the picture itself is. Text and pictures have separate limits, and the error names the one
    // that applied.
    server.serve("/big.png", text(PictureBytes::png(300, 300, 0)) + std::string(2000, 'x'));
    for (const char* path : {"/long", "/endless"}) {
        const auto request = requests.getText(server.url(path));
        finish(*request);
        EXPECT_EQ(request->error(), "the answer is larger than 1000 bytes") << path;
        EXPECT_TRUE(request->text().empty()) << path;
    }
    const auto exact = requests.getText(server.url("/exact"));
    finish(*exact);
    EXPECT_EQ(exact->text().size(), 1000u);
    const auto picture = requests.getPicture(server.url("/big.png"));
    finish(*picture);
    EXPECT_EQ(picture->error(), "the answer is larger than 2000 bytes");
    EXPECT_FALSE(picture->picture());
}

TEST_F(WebRequestsTest, PictureRequestsDecodePngAndJpeg) {
    server.serve("/a.png", text(PictureBytes::png(4, 3)), 200, "image/png");
    server.serve("/b.jpg", text(PictureBytes::jpeg(5, 2)), 200, "image/jpeg");
    server.serve("/page.html", "<html></html>", 200, "text/html");
    const auto png = requests.getPicture(server.url("/a.png"));
    const auto jpeg = requests.getPicture(server.url("/b.jpg"));
    const auto page = requests.getPicture(server.url("/page.html"));
    // All three were started together, so a later one may already be done when its turn comes and
    // finish() then returns without polling.
    for (const auto* request : {&png, &jpeg, &page}) {
        finish(**request);
        EXPECT_FALSE((*request)->failed()) << (*request)->error();
    }
    // Fatal, because the next line reads through the picture.
    ASSERT_TRUE(png->picture());
    EXPECT_EQ(png->picture()->width, 4);
    ASSERT_TRUE(jpeg->picture());
    EXPECT_EQ(jpeg->picture()->height, 2);
    EXPECT_FALSE(page->picture()) << "an answer that is no picture succeeds without one";
}

TEST_F(WebRequestsTest, APictureOverThePixelCapFailsWithItsSize) {
    // The cap is on width times height: 101 x 100 is 10100, just over. 60000 x 60000 is 3.6
    // billion, more than a signed 32-bit number holds, so the product has to be worked out in a
    // wider type.
    settings.set("image.max-pixels", "10000");
    server.serve("/bomb.png", text(PictureBytes::pngClaiming(60000, 60000)));
    server.serve("/wide.png", text(PictureBytes::png(101, 100)));
    const auto bomb = requests.getPicture(server.url("/bomb.png"));
    const auto wide = requests.getPicture(server.url("/wide.png"));
    finish(*bomb);
    finish(*wide);
    EXPECT_EQ(bomb->error(), "the picture is 60000 x 60000 pixels, more than 10000");
    EXPECT_EQ(wide->error(), "the picture is 101 x 100 pixels, more than 10000");
    EXPECT_FALSE(wide->picture());
}

TEST_F(WebRequestsTest, ARequestNoOneWaitsForIsCancelled) {
    server.serveNothing("/stalled");
    {
        // The inner block holds the test's only pointer to the request. Once it is gone, the next
        // poll drops the transfer, although the server never answered.
        const auto request = requests.getText(server.url("/stalled"));
        requests.poll();
        EXPECT_EQ(requests.inFlight(), 1u);
    }
    requests.poll();
    EXPECT_EQ(requests.inFlight(), 0u);
}

TEST_F(WebRequestsTest, RequestsStillGoingWhenTheServiceEndsEndAsFailed) {
    server.serveNothing("/stalled");
    std::shared_ptr<WebRequest> request;
    {
        // The service is destroyed at the end of this block while the request lives on. It has to
        // be marked as failed then, or its holder would wait for an end that no poll can bring.
        WebRequests shortLived(settings);
        request = shortLived.getText(server.url("/stalled"));
        shortLived.poll();
    }
    EXPECT_TRUE(request->failed());
}

TEST(ReachabilityTest, TheSettingForcesTheAnswer) {
    const std::pair<const char*, Reachability> cases[] = {
        {"none", Reachability::None},
        {"lan", Reachability::LocalAreaNetwork},
        {"carrier", Reachability::CarrierNetwork},
    };
    for (const auto& [value, reachability] : cases) {
        Settings settings;
        settings.set("network.reachability", value);
        EXPECT_EQ(networkReachability(settings), reachability) << value;
    }
    log().clear();
    Settings unknown;
    // A value outside the three known ones is logged and then treated like no setting at all: the
    // system's own answer is used.
    unknown.set("network.reachability", "wifi");
    EXPECT_EQ(networkReachability(unknown), systemReachability());
    EXPECT_TRUE(log().contains("Settings: network.reachability is \"wifi\", not none, lan or carrier; the "
                               "system's network interfaces are asked"));
    EXPECT_EQ(networkReachability(Settings{}), systemReachability());
}

} // namespace
} // namespace sky
