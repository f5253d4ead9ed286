/*
 * Downloads the pictures of promoted games, caches them as PNG files and shows a random one whose
 * game has not been pressed. PromoLinks records both lists and starts GetTexture, which passes
 * finished downloads through keepDownload to SaveTexture; showPopUp later reads the files back
 * with LoadSprite. The position ties these steps together: it indexes both lists and ends the
 * preference keys for links, picture name and click mark. showPopUp leaves its pick in random_No,
 * and playLink acts on that pick.
 */
#include "promo/Promo_Image.h"

#include "game/common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/data/ComponentDescription.h"
#include "platform/image/PictureCodec.h"
#include "platform/net/WebPageOpener.h"
#include "platform/net/WebRequests.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PrefStore.h"

#include <array>
#include <string_view>

namespace sky {

namespace {

// The game's own files in the data directory: the progress file, and the preference
// database with the files SQLite keeps beside it.
constexpr std::array<std::string_view, 5> kGameFiles = {"LevelData.dat", "prefs.sqlite", "prefs.sqlite-journal",
                                                        "prefs.sqlite-wal", "prefs.sqlite-shm"};

// Position 2 gives the prefix with "2" at its end. Changing this form would cut off the names and
// click marks already stored on a device.
std::string key(const char* prefix, std::size_t position) {
    return prefix + std::to_string(position);
}

// The piece of the link after its last "/": the whole link when it has none.
std::string lastPiece(const std::string& link) {
    // For "a/b.png" slash is 1 and the piece is "b.png"; a link ending in "/" gives an empty name,
    // which refusedCacheName turns down.
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? link : link.substr(slash + 1);
}

} // namespace

void Promo_Image::describe(ComponentDescription<Promo_Image>& d) {
    d.field("promoImage", &Promo_Image::promoImage);
    d.operation("showPopUp", &Promo_Image::showPopUp).operation("destroyPopUp", &Promo_Image::destroyPopUp);
    d.operation("playLink", &Promo_Image::playLink);
}

void Promo_Image::onStart() {
    ins.hold(*this);
    // The scene may have the pop-up active; it is taken down until showPopUp puts it up.
    destroyPopUp();
}

const char* Promo_Image::refusedCacheName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return "names no file";
    // The length 3 is needed: a view made from the plain literal would end before the NUL and let
    // such names through.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return "holds a path separator or a NUL";
    for (const std::string_view own : kGameFiles)
        if (name == own) return "is one of the game's own files";
    return nullptr;
}

std::filesystem::path Promo_Image::cachePath(const std::string& name) const {
    const DataDirectory* directory = engine().service<DataDirectory>();
    // An absolute name would replace the directory in this join, so SaveTexture and LoadSprite run
    // refusedCacheName before they call here.
    return directory ? directory->path() / name : std::filesystem::path();
}

bool Promo_Image::PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
    // Sized up front, so a return halfway leaves empty strings at the positions not reached.
    store_Ids.assign(storeIds.size(), {});
    img_Links.assign(imgLinks.size(), {});
    linksRecorded_ = true;
    PrefStore* prefs = engine().service<PrefStore>();
    for (std::size_t n = 0; n < storeIds.size(); ++n) {
        store_Ids[n] = storeIds[n];
        if (prefs) (void)prefs->setString(key(PrefKeys::StoreLink, n), storeIds[n]); // a failed write is logged
        // With 3 store links and 2 picture links, positions 0 and 1 are recorded in full; at n = 2
        // the store link is already written when this test ends the call.
        if (n >= imgLinks.size()) return false;
        img_Links[n] = imgLinks[n];
        if (prefs) (void)prefs->setString(key(PrefKeys::ImageLink, n), imgLinks[n]);
    }
    log().info("image ");
    startRoutine(GetTexture());
    return true;
}

// The lists are read afresh at each position: new links recorded meanwhile take over.
Routine Promo_Image::GetTexture() {
    WebRequests* requests = engine().service<WebRequests>();
    if (!requests) co_return;
    for (std::size_t n = 0; n < img_Links.size(); ++n) {
        const std::shared_ptr<WebRequest> download = requests->getPicture(img_Links[n]);
        // The routine holds its own shared pointer, so the request stays alive while it is
        // suspended here.
        co_await waitFor(*download);
        if (download->failed()) {
            log().warning(download->error());
            continue;
        }
        keepDownload(n, *download);
    }
}

// A position's picture is saved once; later downloads of it are dropped.
void Promo_Image::keepDownload(std::size_t position, const WebRequest& download) {
    PrefStore* prefs = engine().service<PrefStore>();
    if (!prefs || !download.picture()) return;
    const std::string nameKey = key(PrefKeys::ImageName, position);
    if (!prefs->getString(nameKey).empty()) return;
    const std::string name = lastPiece(download.url());
    // SaveTexture makes the same test, but only here is the position known for the warning.
    if (const char* reason = refusedCacheName(name)) {
        log().warning("Promo_Image: the picture of position " + std::to_string(position) + " is not cached: \"" +
                      name + "\" " + reason);
        return;
    }
    // The name is kept only once its file is there, so a failed write is tried again next time.
    if (SaveTexture(*download.picture(), name)) (void)prefs->setString(nameKey, name);
}

bool Promo_Image::SaveTexture(const Picture& picture, const std::string& imgname) {
    log().info(imgname);
    if (const char* reason = refusedCacheName(imgname)) {
        log().warning("Promo_Image: no picture is saved as \"" + imgname + "\": the name " + reason);
        return false;
    }
    // Encoding comes first, in memory, so a picture that cannot be encoded leaves an existing file
    // of that name untouched.
    const auto bytes = encodePng(picture);
    if (!bytes) {
        log().warning("Promo_Image: the picture " + imgname + " could not be encoded");
        return false;
    }
    return replaceFileAtomically(cachePath(imgname), *bytes);
}

std::optional<DisplayPicture> Promo_Image::LoadSprite(const std::string& name) const {
    // The name preference of a position is empty until its picture has been saved; that empty name
    // is refused here, and showPopUp then shows nothing.
    if (refusedCacheName(name)) return std::nullopt;
    const std::filesystem::path file = cachePath(name);
    const FileRead read = readWholeFile(file);
    if (!read.ok()) return std::nullopt;
    const Settings* settings = engine().service<Settings>();
    const WebRequestLimits limits = settings ? WebRequestLimits::from(*settings) : WebRequestLimits{};
    DecodedPicture decoded = decodePicture(read.bytes, limits.maxPicturePixels);
    if (decoded.outcome != DecodedPicture::Outcome::Picture) return std::nullopt;
    // Decoding was given only the bytes, so the name is filled in now, before the picture becomes
    // shared and const.
    decoded.picture.name = name;
    return displayWhole(std::make_shared<const Picture>(std::move(decoded.picture)));
}

void Promo_Image::showPopUp() {
    log().info("In");
    const PrefStore* prefs = engine().service<PrefStore>();
    if (!linksRecorded_ || !prefs) return;
    const int count = static_cast<int>(img_Links.size());
    // Picks with replacement; `clicked` is never reset, so a later call gives up sooner.
    while (true) {
        random_No = engine().random().range(0, count);
        const auto position = static_cast<std::size_t>(random_No);
        if (prefs->getInt(key(PrefKeys::ImageClick, position)) != 1) {
            log().info("Not Clicked");
            const auto shown = LoadSprite(prefs->getString(key(PrefKeys::ImageName, position)));
            Image* image = promoImage.get();
            // A pick without a usable cached picture ends the call: there is no second pick, and
            // the pop-up stays as it was.
            if (!shown || !image) return;
            image->object().setActive(true);
            image->sprite = shown->picture;
            return;
        }
        log().info("Clicked");
        // With 3 games and clicked at 0, the third hit on a pressed game ends the search, even if
        // all three hits were the same game.
        if (++clicked >= count) return;
    }
}

void Promo_Image::destroyPopUp() {
    if (Image* image = promoImage.get()) image->object().setActive(false);
}

// A position past the store links (a picture list longer than the store list) opens and
// marks nothing, and the pop-up stays up.
void Promo_Image::playLink(const std::string&) {
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (random_No < 0 || static_cast<std::size_t>(random_No) >= store_Ids.size()) return;
    const auto position = static_cast<std::size_t>(random_No);
    if (const WebPageOpener* opener = engine().service<WebPageOpener>()) opener->open(store_Ids[position]);
    // This is the 1 that showPopUp tests for; it is written even when there is no opener to show
    // the page.
    if (PrefStore* prefs = engine().service<PrefStore>()) (void)prefs->setInt(key(PrefKeys::ImageClick, position), 1);
    destroyPopUp();
}

} // namespace sky
