/*
 * Checks that a second Acquire on the same lock file fails while the first holder lives, and
 * succeeds once that holder has gone out of scope.
 */
#include <gtest/gtest.h>

#include "app/InstanceLock.h"
#include "support/TestFiles.h"

namespace {

TEST(InstanceLockTest, OnlyOneHolderAtATime) {
  TempDir dir;
  const auto file = dir / "lumetra.lock";
  {
    const auto first = InstanceLock::Acquire(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(InstanceLock::Acquire(file));
  }
  EXPECT_TRUE(InstanceLock::Acquire(file));
}

}  // namespace
