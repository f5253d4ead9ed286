/*
 * Checks that globals held per engine return to their initial value with a new engine: 7 for the
 * counter, and no value for the model name.
 */
#include "platform/core/PerEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sky {
namespace {

PerEngine<std::optional<std::string>> modelName;
PerEngine<int> counter{7};

TEST(PerEngineTest, AValueLastsForItsEngineAndEveryNewEngineFindsTheFirstValueAgain) {
    {
        // The block destroys this engine before the second is made.
        Engine first;
        EXPECT_EQ(counter.get(), 7);
        counter.set(3);
        modelName.set("Alien3");
        EXPECT_EQ(counter.get(), 3);
        EXPECT_EQ(modelName.get(), "Alien3");
    }
    Engine second;
    EXPECT_EQ(counter.get(), 7);
    EXPECT_FALSE(modelName.get());
}

} // namespace
} // namespace sky
