#include <gtest/gtest.h>

#include "platform/services/Memory.h"

TEST(Memory, ReclaimRunsHandlersAndCountsRequests) {
    Memory::Reset();
    int dropped = 0;
    Memory::AddReclaimHandler([&] { ++dropped; });
    Memory::AddReclaimHandler([] { throw 1; });  // a failing handler does not stop the request
    Memory::ReclaimUnused();
    Memory::ReclaimUnused();
    EXPECT_EQ(Memory::ReclaimRequests(), 2);
    EXPECT_EQ(dropped, 2);
    Memory::Reset();  // the handlers hold this test's locals
    Memory::ReclaimUnused();
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(Memory::ReclaimRequests(), 1);
}
