/*
 * Tests RunCommand, which runs a program from an argument list and, when asked to wait, reports
 * its exit code.
 */
#include <gtest/gtest.h>

#include "app/RunCommand.h"

namespace {

TEST(RunCommandTest, ArgumentsArriveUnchangedAndTheExitCodeIsRead) {
  int exitCode = -1;
  const std::string tricky = "a \"b\" $HOME; c";
  // sh -c takes the word after the script as $0, so tricky arrives as $1 and must match literally,
  // with no quoting or expansion applied.
  ASSERT_TRUE(RunCommand({"sh", "-c", "test \"$1\" = 'a \"b\" $HOME; c' && exit 3", "sh", tricky}, true, exitCode));
  EXPECT_EQ(exitCode, 3);
}

TEST(RunCommandTest, AProgramThatCannotStartLeavesTheExitCode) {
  int exitCode = 42;
  EXPECT_FALSE(RunCommand({"lumetra-no-such-program"}, true, exitCode));
  EXPECT_FALSE(RunCommand({}, true, exitCode));
  EXPECT_EQ(exitCode, 42);
  // Without waiting, the call succeeds but leaves the exit code untouched.
  EXPECT_TRUE(RunCommand({"true"}, false, exitCode));
  EXPECT_EQ(exitCode, 42);
}

}  // namespace
