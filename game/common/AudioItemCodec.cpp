/*
 * Reads one sound entry from JSON in two passes: unknown keys are refused first, then each known
 * key goes to the codec of its field's type. A missing key leaves the field at its default, so an
 * entry without volume keeps 1.
 */
#include "game/common/AudioItemCodec.h"

namespace sky {

namespace {
template <class T> void readMember(const nlohmann::json& j, LoadContext& c, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    // The key is appended to the location while its value is read, so an error can name the exact
    // field.
    const std::string entry = c.location();
    c.setLocation(entry + "." + key);
    FieldCodec<T>::read(*it, c, out);
    c.setLocation(entry);
}
} // namespace

void FieldCodec<AudioItem>::read(const nlohmann::json& j, LoadContext& c, AudioItem& out) {
    if (!j.is_object()) wrongShape(c, "a sound entry object");
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "volume" && key != "MinTimeBetweenCall" && key != "loop" &&
            key != "clip" && key != "lastTimePlayed")
            throw DataError(c.location() + ": unknown key '" + key + "' of a sound entry");
    readMember(j, c, "name", out.name);
    readMember(j, c, "volume", out.volume);
    readMember(j, c, "MinTimeBetweenCall", out.MinTimeBetweenCall);
    readMember(j, c, "loop", out.loop);
    readMember(j, c, "clip", out.clip);
    if (j.contains("lastTimePlayed")) {
        // Read as a float, then widened to the field's double.
        float lastTimePlayed = 0.f;
        readMember(j, c, "lastTimePlayed", lastTimePlayed);
        out.lastTimePlayed = lastTimePlayed;
    }
}

} // namespace sky
