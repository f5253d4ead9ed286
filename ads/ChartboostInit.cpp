/*
 * Answers set-up with nothingShown, which does not count as a failure.
 */
#include "ads/ChartboostInit.h"

namespace sky {

AdAnswer ChartboostInit::cbInit(const std::string&, const std::string&) {
    return AdAnswer::nothingShown();
}

} // namespace sky
