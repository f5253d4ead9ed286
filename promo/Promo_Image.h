#pragma once

#include "game/common/SingletonSlot.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/Ref.h"
#include "platform/image/DisplayPicture.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sky {

class WebRequest;

/// The cross-promotion pop-up: other games of ours, each with a store link and a picture.
/// The remote ad configuration hands it the links; it downloads each picture, caches it as a
/// PNG file in the persistent data directory, and on request shows a random picture of a game
/// the player has not pressed yet. A press opens that game's store link and marks it, on this
/// device, for good.
class Promo_Image : public Component {
  public:
    /// Designer-set: the pop-up; its object is shown and hidden, its picture replaced.
    Ref<Image> promoImage;
    /// Store links of the promoted games, by position.
    std::vector<std::string> store_Ids;
    /// Picture links of the promoted games, by position.
    std::vector<std::string> img_Links;
    /// The last Promo_Image that started; none before, or once it is gone.
    static inline SingletonSlot<Promo_Image> ins;
    /// The position that showPopUp picked last; playLink opens its store link.
    std::int32_t random_No = 0;
    /// Picks that hit an already pressed game, over the component's whole life.
    std::int32_t clicked = 0;

    /// Records the promoted games and starts downloading their pictures. False when the
    /// picture list is shorter than the store list: the positions before the first one
    /// without a picture are recorded, and nothing is downloaded.
    bool PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
    /// Shows a cached picture of a game not pressed yet, when the random picks find one.
    void showPopUp();
    void destroyPopUp();
    /// The press on the pop-up: opens the picked game's store link and marks it pressed.
    void playLink(const std::string& link);
    /// Writes the picture as PNG into the data directory under that name. False (logged)
    /// when it cannot be written.
    bool SaveTexture(const Picture& picture, const std::string& imgname);
    /// The cached picture of that name, ready to show; none when there is no such file or
    /// it is no picture.
    [[nodiscard]] std::optional<DisplayPicture> LoadSprite(const std::string& name) const;
    /// The download pass: each picture in turn, the next one once the last has ended.
    Routine GetTexture();

    /// Null when the name may not be used for a cached picture, else the reason it may not:
    /// a name that leaves the data directory or would overwrite one of the game's own files.
    [[nodiscard]] static const char* refusedCacheName(const std::string& name);

    static void describe(ComponentDescription<Promo_Image>& d);

  protected:
    void onStart() override;

  private:
    [[nodiscard]] std::filesystem::path cachePath(const std::string& name) const;
    void keepDownload(std::size_t position, const WebRequest& download);

    bool linksRecorded_ = false;
};

} // namespace sky
