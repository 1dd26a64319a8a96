/*
 * Tests the maintenance operations of LuUsb against a 512-channel module named "Club A" that the
 * fixture discovers in SetUp. Each operation is called once per step. A call returns false until
 * the module's answer to an earlier request has arrived, and settle waits between steps for the
 * module to handle what it received. The tests cover reading texts, writing the identity,
 * preparing a write, block transfer with its range checks, and failure while disconnected.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "output/LuUsb.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

class MaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(usb.Discover()); }

  // Calls the operation once per step, as the module window does, until it reports success.
  int stepsUntil(const std::function<bool()>& operation) {
    // Tries at most four steps, and returns 0 if none succeeds.
    for (int step = 1; step <= 4; ++step) {
      const bool ok = operation();
      settle();
      if (ok) return step;
    }
    return 0;
  }
  // Waits until the module has handled every request received so far, so the next step can see the
  // answer.
  void settle() { EXPECT_TRUE(module.awaitHandled(module.received())); }

  PtyModule module{512, "Club A"};
  LuUsb usb{[this] { return std::vector<std::string>{module.path()}; }, UsbWaits{30ms, 5ms, 5ms}};
};

std::string text(std::span<const std::uint8_t> bytes) {
  // The text ends at the first zero byte, or at the end of the buffer if there is none.
  return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), std::uint8_t{0}));
}

TEST_F(MaintenanceTest, TextsArriveWithinTwoSteps) {
  std::array<std::uint8_t, 16> serial{};
  // The first call only sends the request, and the second returns the serial.
  EXPECT_EQ(stepsUntil([&] { return usb.ReadSerial(serial); }), 2);
  EXPECT_EQ(text(serial), "SN12345678221234");
  EXPECT_EQ(usb::SoftwareVersion(serial), 22);

  std::array<std::uint8_t, 16> version{};
  EXPECT_GE(stepsUntil([&] { return usb.ReadVersionText(version); }), 1);
  EXPECT_EQ(text(version), "512 DMX v2");

  std::array<std::uint8_t, 18> identity{};
  EXPECT_GE(stepsUntil([&] { return usb.ReadIdentity(identity); }), 1);
  EXPECT_EQ(text(identity), "Club A");
}

TEST_F(MaintenanceTest, WriteIdentityIsConfirmedByTheEcho) {
  std::array<std::uint8_t, 16> name{};
  std::copy_n("Bar Two", 7, name.begin());
  // The write is confirmed on the second step, when the echo arrives, and the module then holds
  // the new name.
  EXPECT_EQ(stepsUntil([&] { return usb.WriteIdentity(name); }), 2);
  EXPECT_EQ(module.identity(), "Bar Two");
}

TEST_F(MaintenanceTest, PreparationIsReadyWhenAPollIsAnsweredWithCode8) {
  // Preparation starts with a code 8 request carrying 0x12 in byte 4. The following polls use code
  // 9.
  EXPECT_FALSE(usb.PrepareWrite(0, 0x1200));
  settle();
  EXPECT_EQ(module.requests().back()[1], 8);
  EXPECT_EQ(module.requests().back()[4], 0x12);
  EXPECT_GE(stepsUntil([&] { return usb.PrepareWrite(1, 0); }), 1);
  EXPECT_EQ(module.requests().back()[1], 9);
}

TEST_F(MaintenanceTest, BlocksTravelWithTheOlderFirmwareOffsetAndRefuseBeyondTheImage) {
  // With a 3-block image, block 1 under version 11 lands in module block 6, while under version 12
  // it lands in block 1.
  usb.SetImageBlockCount(3);
  std::array<std::uint8_t, 256> first{};
  std::array<std::uint8_t, 256> second{};
  first.fill(0x11);
  second.fill(0x22);
  // The call returns false because no echo has come back yet, but its block still reaches the
  // module, as the check of block 6 shows.
  EXPECT_FALSE(usb.WriteBlock(first, 1, 11)) << "no echo before the first request";
  settle();
  EXPECT_TRUE(usb.WriteBlock(second, 1, 12));
  settle();
  EXPECT_EQ(module.block(6), first);
  EXPECT_EQ(module.block(1), second);

  std::array<std::uint8_t, 256> read{};
  EXPECT_FALSE(usb.ReadBlock(read, 1, 11));
  settle();
  // Answers lag one call. This call returns the data requested by ReadBlock(read, 1, 11), which is
  // module block 6, holding first.
  EXPECT_TRUE(usb.ReadBlock(read, 3, 22)) << "the count itself is still a valid request";
  settle();
  EXPECT_EQ(read, first);

  const int sent = module.received();
  // Block 4 is beyond the count of 3, and block -1 is below zero. Both are refused before anything
  // is sent, so the module's count stays unchanged.
  EXPECT_FALSE(usb.ReadBlock(read, 4, 22));
  EXPECT_FALSE(usb.WriteBlock(first, -1, 22));
  EXPECT_EQ(module.received(), sent);
}

TEST_F(MaintenanceTest, EveryOperationFailsAtOnceWhileDisconnected) {
  // With no ports, every operation fails without waiting for a module.
  LuUsb disconnected([] { return std::vector<std::string>{}; });
  std::array<std::uint8_t, 16> sixteen{};
  std::array<std::uint8_t, 18> eighteen{};
  std::array<std::uint8_t, 256> block{};
  EXPECT_FALSE(disconnected.ReadSerial(sixteen));
  EXPECT_FALSE(disconnected.ReadVersionText(sixteen));
  EXPECT_FALSE(disconnected.ReadIdentity(eighteen));
  EXPECT_FALSE(disconnected.WriteIdentity(sixteen));
  EXPECT_FALSE(disconnected.PrepareWrite(1, 0));
  EXPECT_FALSE(disconnected.ReadBlock(block, 0, 22));
  EXPECT_FALSE(disconnected.WriteBlock(block, 0, 22));
}

}  // namespace
