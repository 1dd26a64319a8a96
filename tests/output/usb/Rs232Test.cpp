/*
 * Tests a serial port wrapper against a pseudo-terminal module. Before each test the fixture puts
 * the module in silent mode, configures the port on the module's path with the module baud index,
 * and opens it. The cases check three things: reads that need an exact byte count, writes that
 * drop pending input, and calls on a closed or unopenable port.
 */
#include <gtest/gtest.h>

#include <vector>

#include "output/Rs232.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

class Rs232Test : public ::testing::Test {
 protected:
  void SetUp() override {
    module.setMode(PtyModule::Mode::Silent);
    port.Configure(module.path(), C_RS232::kModuleBaudIndex, true, 0, 0);
    ASSERT_TRUE(port.Open());
  }

  PtyModule module;
  C_RS232 port;
};

TEST_F(Rs232Test, ReadSucceedsOnlyWhenExactlyOneAnswerIsQueued) {
  struct Case {
    std::size_t queued;
    bool ok;
    int left;
  };
  // Each case queues bytes of value 7 and reads into a 272-byte answer. With 272 queued the read
  // succeeds and leaves 0. With 271 it fails. With 273 it fails and 1 byte is still queued.
  for (const Case& c : {Case{272, true, 0}, Case{271, false, 0}, Case{273, false, 1}}) {
    const std::vector<std::uint8_t> bytes(c.queued, 7);
    module.inject(bytes);
    ASSERT_TRUE(port.WaitForInput(c.queued, 1s));
    std::vector<std::uint8_t> answer(272);
    EXPECT_EQ(port.ReadExact(answer), c.ok) << c.queued;
    EXPECT_EQ(port.InQueue(), c.left) << c.queued;
    // The next test shows that a write drops unread input, so this one-byte write empties the
    // queue before the next case.
    port.Write(std::vector<std::uint8_t>(1, 0));
  }
}

TEST_F(Rs232Test, WriteDiscardsUnreadInputAndDelivers) {
  module.inject(std::vector<std::uint8_t>(100, 1));
  ASSERT_TRUE(port.WaitForInput(100, 1s));
  std::vector<std::uint8_t> request(528, 0);
  request[0] = 0xAA;
  request[1] = 2;
  request[15] = 0x55;
  EXPECT_TRUE(port.Write(request));
  EXPECT_EQ(port.InQueue(), 0);
  ASSERT_TRUE(module.awaitReceived(1));
  EXPECT_EQ(module.requests().at(0), request);
}

TEST_F(Rs232Test, ClosedOrMissingPortFailsQuietly) {
  port.Close();
  std::vector<std::uint8_t> buffer(4);
  EXPECT_FALSE(port.Write(buffer));
  EXPECT_FALSE(port.ReadExact(buffer));
  // A closed port reports -1, unlike the 0 of an open port with nothing queued.
  EXPECT_EQ(port.InQueue(), -1);
  port.Configure("/nonexistent/ttyUSB9", C_RS232::kModuleBaudIndex, true, 0, 0);
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
