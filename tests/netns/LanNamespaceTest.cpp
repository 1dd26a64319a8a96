#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <thread>

#include "ModuleLan.h"
#include "output/ArtNetDef.h"
#include "output/LanSearch.h"
#include "support/Eventually.h"
#include "support/SimProcess.h"
#include "support/TestFiles.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Generous, since builds may share the machine's two cores with the tests.
constexpr milliseconds kPatience = 5000ms;
// Comfortably past the half second within which a keep-alive reply counts.
constexpr milliseconds kStale = 800ms;
constexpr milliseconds kTickPace = 10ms;

// Every test lives in a network namespace of its own, made before the test starts any thread, with
// the simulator in a second namespace behind a veth pair: real sockets, a real broadcast, real time.
class LanNamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!IsolateNetwork(why)) GTEST_SKIP() << why;
    lan_ = std::make_unique<ModuleLan>();
    for (std::size_t i = 0; i < frame_.size(); ++i) frame_[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }

  void TearDown() override {
    net_.reset();
    sim_.reset();
    lan_.reset();
  }

  // The simulator on the module's side, and this side's LAN interface as the program makes it.
  void Start(std::vector<std::string> options) {
    options.insert(options.end(), {"--udp", ModuleLan::kModuleAddress, "--record", record_.string()});
    sim_ = std::make_unique<SimProcess>(dir_ / "ttyDMX", options, lan_->Launcher());
    net_ = std::make_unique<AArtNet>();
    ASSERT_TRUE(net_->IsOpen());
  }

  // The search as the LAN module window runs it; only the wait for the reply is stretched.
  LanSearch::Event Search() {
    LanSearch search(*net_);
    search.Show();
    eventually([&] { return !net_->Modules().empty(); }, kPatience);
    LanSearch::Event decided = LanSearch::Event::None;
    for (int tick = 0; tick < LanSearch::kDecideAt; ++tick) decided = search.Tick();
    return decided;
  }

  // One output tick: both universes of the frame, one SendDmx call each.
  bool Tick() {
    calls_ += 2;
    const bool sent = net_->SendFrame(frame_);
    std::this_thread::sleep_for(kTickPace);
    return sent;
  }

  void TickUntilPoll() {
    const int polls = calls_ / AArtNet::kPollEvery;
    while (calls_ / AArtNet::kPollEvery == polls) Tick();
  }

  bool KeepAlive() {
    TickUntilPoll();
    return eventually([&] { return net_->UnansweredPolls() == 0; }, kPatience);
  }

  std::vector<std::string> RecordLines() const {
    std::ifstream in(record_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A recorded packet as its universe and channel count, marked when the channels are not the frame's.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> described;
    for (const std::string& line : RecordLines()) {
      const std::size_t space = line.find(' ');
      const std::string universe = line.substr(0, space);
      const std::string hex = space == std::string::npos ? "" : line.substr(space + 1);
      std::string description = universe + " " + std::to_string(hex.size() / 2);
      if (hex != FrameHex(universe == "u1" ? 1 : 0, hex.size() / 2)) description += " with other data";
      described.push_back(description);
    }
    return described;
  }

  std::string FrameHex(int universe, std::size_t channels) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    const std::size_t first = kPacketChannels * static_cast<std::size_t>(universe);
    for (std::size_t i = first; i < first + std::min(channels, kPacketChannels); ++i) {
      hex += kDigits[frame_[i] >> 4];
      hex += kDigits[frame_[i] & 0x0F];
    }
    return hex;
  }

  TempDir dir_;
  std::filesystem::path record_ = dir_ / "frames";
  std::unique_ptr<ModuleLan> lan_;
  std::unique_ptr<SimProcess> sim_;
  std::unique_ptr<AArtNet> net_;
  DmxImage::Values frame_{};
  int calls_ = 0;  // SendDmx calls so far, which place the polls
};

bool Echoes(const ShortPacket& reply, const ShortPacket& poll) {
  return reply[8] == 0x63 && reply[9] == 0x62 && std::equal(reply.begin() + 16, reply.end(), poll.begin() + 16);
}

TEST_F(LanNamespaceTest, BroadcastDiscoveryFindsTheModuleThroughItsAdapter) {
  Start({"--identity", "Stage left"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  EXPECT_EQ(net_->Adapters(), (LanAdapters{{ModuleLan::kHostAddress, ModuleLan::kBroadcast}}))
      << "loopback is no adapter";
  EXPECT_EQ(net_->State(), StateSelected);
  const ArtNetDev module = net_->CurrentModule();
  EXPECT_EQ(module.ip, ModuleLan::kModuleAddress);
  EXPECT_EQ(module.name, "Stage left");
  EXPECT_EQ(module.localAddress, ModuleLan::kHostAddress);
  EXPECT_EQ(module.broadcastAddress, ModuleLan::kBroadcast);
  EXPECT_EQ(net_->Replies().size(), 1u);
}

TEST_F(LanNamespaceTest, OutputStartsWithTheFirstPollAndTakesItsLengthFromTheReply) {
  Start({"--module-type", "1"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  // Frozen, the module cannot answer the poll before the packets that leave with it arrive.
  ASSERT_TRUE(sim_->pause());
  for (int tick = 1; tick < 11; ++tick) EXPECT_FALSE(Tick()) << tick;
  EXPECT_TRUE(Tick());
  ASSERT_TRUE(sim_->resume());
  ASSERT_TRUE(eventually([&] { return net_->ModuleType() == 1; }, kPatience));

  constexpr int kRunning = 40;
  for (int tick = 0; tick < kRunning; ++tick) EXPECT_TRUE(Tick()) << "polls every 21 sends keep the output on";
  std::vector<std::string> expected{"u0 128", "u1 128"};
  for (int tick = 0; tick < kRunning; ++tick) expected.insert(expected.end(), {"u0 256", "u1 256"});
  ASSERT_TRUE(eventually([&] { return RecordLines().size() >= expected.size(); }, kPatience));
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(LanNamespaceTest, KeepAliveReplyCountsOnlyWithinHalfASecondOfItsPoll) {
  Start({"--module-type", "3"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  ASSERT_TRUE(sim_->pause());
  TickUntilPoll();
  const ShortPacket poll = net_->KeepAlivePacket();
  std::this_thread::sleep_for(kStale);
  ASSERT_TRUE(sim_->resume());
  ASSERT_TRUE(eventually([&] { return Echoes(net_->LastShortReply(), poll); }, kPatience));
  // A node reply behind it shows the listener is done with the late reply.
  ASSERT_TRUE(net_->SendDiscovery(ModuleLan::kBroadcast));
  ASSERT_TRUE(eventually([&] { return net_->Replies().size() == 2; }, kPatience));
  EXPECT_EQ(net_->UnansweredPolls(), 1);
  EXPECT_EQ(net_->ModuleType(), 0);

  EXPECT_TRUE(KeepAlive());
  EXPECT_EQ(net_->ModuleType(), 3);
}

TEST_F(LanNamespaceTest, OutputStopsWhileTheModuleIsUnreachableAndResumesWhenItAnswers) {
  Start({"--module-type", "2"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  ASSERT_TRUE(KeepAlive());
  ASSERT_TRUE(net_->LanOutputActive());

  ASSERT_TRUE(lan_->SetModuleLink(false));
  for (int tick = 0; tick < 300 && net_->LanOutputActive(); ++tick) Tick();
  EXPECT_FALSE(net_->LanOutputActive());
  EXPECT_EQ(net_->UnansweredPolls(), 6);
  EXPECT_FALSE(Tick());
  const std::size_t recordedWhileUp = RecordLines().size();

  ASSERT_TRUE(lan_->SetModuleLink(true));
  for (int tick = 0; tick < 300 && !net_->LanOutputActive(); ++tick) Tick();
  ASSERT_TRUE(net_->LanOutputActive());
  EXPECT_TRUE(Tick());
  ASSERT_TRUE(eventually([&] { return RecordLines().size() > recordedWhileUp; }, kPatience));
  const std::string resumed = Recorded().at(recordedWhileUp);
  EXPECT_TRUE(resumed == "u0 512" || resumed == "u1 512") << resumed;
}

TEST_F(LanNamespaceTest, GoodbyeEndsTheModulesBeats) {
  Start({"--beat-every", "50"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  ASSERT_TRUE(KeepAlive());
  ASSERT_TRUE(eventually([&] { return net_->TakeBeat(); }, kPatience));

  ASSERT_TRUE(net_->SendGoodbye());
  // A DMX packet behind the goodbye shows when the module has taken it.
  const std::size_t recorded = RecordLines().size();
  ASSERT_NE((calls_ + 1) % AArtNet::kPollEvery, 0) << "a poll would keep the link alive";
  ++calls_;
  ASSERT_TRUE(net_->SendDmx(std::span(frame_).first<kPacketChannels>(), 0));
  ASSERT_TRUE(eventually([&] { return RecordLines().size() > recorded; }, kPatience));
  std::this_thread::sleep_for(100ms);
  net_->TakeBeat();
  std::this_thread::sleep_for(600ms);
  EXPECT_FALSE(net_->BeatEvent());
}

TEST_F(LanNamespaceTest, BeatFromAnotherHostIsIgnoredWhileTheModulesBeatsArrive) {
  Start({"--beat-every", "100"});
  ASSERT_EQ(Search(), LanSearch::Event::Selected);
  ASSERT_TRUE(KeepAlive());
  ASSERT_TRUE(eventually([&] { return net_->TakeBeat(); }, kPatience));

  const UniqueFd stranger = lan_->SocketOnModuleSide("10.77.0.3");
  ASSERT_TRUE(stranger.valid());
  ASSERT_TRUE(sim_->pause());
  std::this_thread::sleep_for(200ms);
  net_->TakeBeat();
  const ShortPacket beat = MakePoll(OpBeat, 0, 0);
  ASSERT_TRUE(IsBeat(beat));
  ASSERT_TRUE(SendToHost(stranger, beat));
  // Its node reply, sent behind the beat, shows the beat has been through the listener.
  std::array<std::uint8_t, 239> reply{};
  std::ranges::copy(std::array<std::uint8_t, 4>{10, 77, 0, 3}, reply.begin() + 10);
  ASSERT_TRUE(SendToHost(stranger, reply));
  ASSERT_TRUE(eventually([&] { return net_->Replies().size() == 2; }, kPatience));
  EXPECT_FALSE(net_->BeatEvent());

  ASSERT_TRUE(sim_->resume());
  EXPECT_TRUE(eventually([&] { return net_->TakeBeat(); }, kPatience));
}

}  // namespace
