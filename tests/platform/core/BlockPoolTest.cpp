/*
 * Exercises the free lists that BlockPool keeps for each rounded size, directly and through the
 * scene objects whose storage comes from it. The lists outlive a single test, so the direct tests
 * empty the list of their own size before counting on it and again when done. Together they pin
 * down reuse, the limit on kept blocks, use from several threads and the expiry of Refs when an
 * address is reused.
 */
#include "platform/core/BlockPool.h"
#include "platform/core/Engine.h"
#include "platform/core/PoolAllocator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace sky {
namespace {

// A size no other test or object of the suite uses, so nothing else touches its free list.
constexpr std::size_t kOddSize = 488;

// Takes kept blocks until the pool reports none, then frees them with operator delete; handing
// them back through release() would fill the list again.
void drain(std::size_t size) {
    std::vector<void*> taken;
    while (BlockPool::keptFor(size) > 0)
        taken.push_back(BlockPool::allocate(size));
    for (void* block : taken)
        ::operator delete(block);
}

TEST(BlockPoolTest, AReleasedBlockServesTheNextRequestOfItsRoundedSize) {
    drain(kOddSize);
    void* block = BlockPool::allocate(kOddSize);
    BlockPool::release(block, kOddSize);
    EXPECT_EQ(BlockPool::keptFor(kOddSize), 1u);
    // 483 bytes round up to the same size as 488, so the request is served from the same list.
    void* again = BlockPool::allocate(kOddSize - 5); // the same granule
    EXPECT_EQ(again, block);
    EXPECT_EQ(BlockPool::keptFor(kOddSize), 0u);
    BlockPool::release(again, kOddSize - 5);
    drain(kOddSize);
}

TEST(BlockPoolTest, KeepsABoundedNumberOfBlocksAndNoneOfLargeOnes) {
    drain(kOddSize);
    std::vector<void*> blocks;
    // Ten blocks beyond the limit are released, and the count must stop at the limit.
    for (std::size_t i = 0; i < BlockPool::kKeptPerSize + 10; ++i)
        blocks.push_back(BlockPool::allocate(kOddSize));
    for (void* block : blocks)
        BlockPool::release(block, kOddSize);
    EXPECT_EQ(BlockPool::keptFor(kOddSize), BlockPool::kKeptPerSize);
    drain(kOddSize);

    void* large = BlockPool::allocate(BlockPool::kLargest + 1);
    BlockPool::release(large, BlockPool::kLargest + 1);
    EXPECT_EQ(BlockPool::keptFor(BlockPool::kLargest + 1), 0u);
}

TEST(BlockPoolTest, BlocksMayBeReleasedOnOtherThreads) {
    drain(kOddSize);
    constexpr int kPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kPerThread; ++i) {
                void* a = BlockPool::allocate(kOddSize);
                void* b = BlockPool::allocate(kOddSize);
                BlockPool::release(a, kOddSize);
                BlockPool::release(b, kOddSize);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Each of the 4 threads holds at most 2 blocks at a time, so no more than 8 are ever needed.
    // At least 2 remain, because a thread holds both of its blocks before releasing either.
    EXPECT_LE(BlockPool::keptFor(kOddSize), 8u);
    EXPECT_GE(BlockPool::keptFor(kOddSize), 2u);
    drain(kOddSize);
}

TEST(BlockPoolTest, ARemovedObjectsStorageServesTheNextOneAndItsRefsStayExpired) {
    Engine engine;
    SceneObject& first = engine.createObject("Spark");
    const Ref<SceneObject> toFirst = &first;
    const SceneObject* firstAddress = &first;
    engine.destroy(first);
    // Removal takes effect during the tick, so the storage is back in the pool only after it.
    engine.tick(0.1f);
    SceneObject& second = engine.createObject("Spark");
    EXPECT_EQ(&second, firstAddress) << "the block came back from the pool";
    EXPECT_FALSE(toFirst) << "a Ref to the removed object does not see the new one";
    EXPECT_EQ(engine.findByName("Spark"), &second);
}

#if defined(__SANITIZE_ADDRESS__)
// Writing through a volatile pointer keeps the compiler from dropping the store, which must reach
// the poisoned block for the report to appear.
TEST(BlockPoolDeathTest, AddressSanitizerReportsAUseOfAReleasedBlock) {
    EXPECT_DEATH(
        {
            auto* block = static_cast<volatile char*>(BlockPool::allocate(kOddSize));
            BlockPool::release(const_cast<char*>(block), kOddSize);
            block[8] = 1;
        },
        "use-after-poison");
}
#endif

} // namespace
} // namespace sky
