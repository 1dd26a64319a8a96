/*
 * End-to-end tests of LuUsb maintenance calls against the simulator: reading the serial, version
 * text and identity, writing the identity, preparing memory, and writing and reading blocks. SetUp
 * starts a simulator with a fixed serial and version text and then discovers it. The port lister
 * reads sim, so sim must be set before Discover runs. Members are destroyed in reverse order, so
 * usb goes before the simulator and the temporary folder. Because each call returns the answer to
 * the request before it, every check goes through repeatUntilDone.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "output/LuUsb.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using std::chrono::milliseconds;

// Each maintenance call reads the answer to the previous one, so callers repeat it once per timer tick; a request
// written sooner would discard the previous one before the module has read it.
template <typename Step>
bool repeatUntilDone(Step step) {
  // Fifty ticks of 20 ms give about one second before the step is given up.
  for (int tick = 0; tick < 50; ++tick) {
    std::this_thread::sleep_for(milliseconds(20));
    if (step()) return true;
  }
  return false;
}

std::vector<std::uint8_t> bytesOf(std::string_view text, std::size_t size) {
  // The text is zero-padded to the field width; for example "Balcony" in 16 bytes is followed by
  // nine zeros.
  std::vector<std::uint8_t> bytes(size, 0);
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

class UsbMaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<SimProcess>(dir / "ttyDMX", std::vector<std::string>{"--serial-number", "LM00000001110042",
                                                                                "--version-text", "512 DMX test"});
    ASSERT_TRUE(usb.Discover());
  }

  TempDir dir;
  std::unique_ptr<SimProcess> sim;
  LuUsb usb{[this] { return std::vector<std::string>{sim->path()}; },
            UsbWaits{milliseconds(40), milliseconds(10), milliseconds(10)}};
};

TEST_F(UsbMaintenanceTest, TextsComeBackAsConfigured) {
  std::array<std::uint8_t, 16> serial{};
  ASSERT_TRUE(repeatUntilDone([&] { return usb.ReadSerial(serial); }));
  EXPECT_EQ(std::vector(serial.begin(), serial.end()), bytesOf("LM00000001110042", 16));
  EXPECT_EQ(usb::SoftwareVersion(serial), 11);

  std::array<std::uint8_t, 16> version{};
  ASSERT_TRUE(repeatUntilDone([&] { return usb.ReadVersionText(version); }));
  EXPECT_EQ(std::vector(version.begin(), version.end()), bytesOf("512 DMX test", 16));
}

TEST_F(UsbMaintenanceTest, WrittenIdentityIsReadBack) {
  const std::vector<std::uint8_t> text = bytesOf("Balcony", 16);
  ASSERT_TRUE(repeatUntilDone([&] { return usb.WriteIdentity(std::span<const std::uint8_t, 16>(text.data(), 16)); }));
  // The buffer holds 18 bytes, but only the first 16 are compared with what was written.
  std::array<std::uint8_t, 18> identity{};
  ASSERT_TRUE(repeatUntilDone([&] { return usb.ReadIdentity(identity); }));
  EXPECT_EQ(std::vector(identity.begin(), identity.begin() + 16), text);
}

TEST_F(UsbMaintenanceTest, PreparationIsReportedReadyByAPoll) {
  // The start request cannot succeed on its own call, because its answer only comes back with a
  // later call; the (1, 0) calls then poll until the memory reports it is ready.
  EXPECT_FALSE(usb.PrepareWrite(0, 4096));
  EXPECT_TRUE(repeatUntilDone([&] { return usb.PrepareWrite(1, 0); }));
}

// Old firmware's five leading blocks move image block 1 to memory block 6.
TEST_F(UsbMaintenanceTest, WrittenBlockIsReadBackFromTheSameMemory) {
  usb.SetImageBlockCount(8);
  std::array<std::uint8_t, usb::kBlockSize> written{};
  std::iota(written.begin(), written.end(), std::uint8_t{7});
  // This write is sent before any preparation; after one tick, the repeated call reads the
  // refusal.
  usb.WriteBlock(written, 1, 11);
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_FALSE(usb.WriteBlock(written, 1, 11)) << "the memory takes no write before it is prepared";
  usb.PrepareWrite(0, 0);
  ASSERT_TRUE(repeatUntilDone([&] { return usb.PrepareWrite(1, 0); }));
  ASSERT_TRUE(repeatUntilDone([&] { return usb.WriteBlock(written, 1, 11); }));

  struct Case {
    int block;
    int softwareVersion;
    std::array<std::uint8_t, usb::kBlockSize> expected;
  };
  // With software version 11, image block 1 maps to memory block 6. A version-22 read of block 6
  // therefore finds the written bytes, and a version-22 read of block 1 finds zeros.
  for (const Case& c : {Case{1, 11, written}, Case{6, 22, written}, Case{1, 22, {}}}) {
    SCOPED_TRACE(testing::Message() << "block " << c.block << " version " << c.softwareVersion);
    std::array<std::uint8_t, 16> serial{};
    usb.ReadSerial(serial);  // another code in between, so this read cannot take the previous read's answer
    std::array<std::uint8_t, usb::kBlockSize> read{};
    ASSERT_TRUE(repeatUntilDone([&] { return usb.ReadBlock(read, c.block, c.softwareVersion); }));
    EXPECT_EQ(read, c.expected);
  }
}

}  // namespace
