/*
 * Appends calls and reads them back under one mutex, so recording and reading may overlap.
 */
#include "platform/sdk/SdkJournal.h"

namespace sky {

void SdkJournal::record(SdkCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> SdkJournal::texts(std::size_t first) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    // A first at or past the end gives an empty list.
    for (std::size_t i = first; i < calls_.size(); ++i)
        texts.push_back(calls_[i].text());
    return texts;
}

std::size_t SdkJournal::size() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
}

} // namespace sky
