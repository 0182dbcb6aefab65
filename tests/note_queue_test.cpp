#include "console/note_queue.h"

#include <gtest/gtest.h>

namespace skv {
namespace {

TEST(NoteQueue, HoldsThirtyEightEntriesFirstInFirstOutAcrossTheWrap) {
    NoteQueue queue;
    // Move the start along so the entries wrap round the end of the store.
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(queue.push({true, 100, i}));
        queue.pop();
    }
    for (int i = 0; i < 38; ++i) ASSERT_TRUE(queue.push({i % 3 == 0, static_cast<std::uint16_t>(i), i})) << i;
    EXPECT_TRUE(queue.full());
    EXPECT_FALSE(queue.push({true, 999, 1}));
    EXPECT_EQ(queue.size(), 38u);
    EXPECT_EQ(queue.tonesWaiting(), 13);  // 0, 3, ... 36
    for (int i = 0; i < 38; ++i) {
        NoteEntry e = queue.pop();
        ASSERT_EQ(e.ticks, i);
        EXPECT_EQ(queue.tonesWaiting(), 12 - i / 3);  // the tones among entries i+1 ... 37
    }
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace skv
