/*
 * Wires OutputLinks with a USB link and an AArtNet and checks the order of the search. When a
 * serial module is found first, the LAN is never touched; otherwise a LAN search picks a module
 * through a callback. LoopModule answers discovery on loopback only when the search's pause
 * callback calls serve, so every reply arrives at a known step. The last test runs the chosen LAN
 * module through OutputTick and checks the DMX universes it receives and the goodbye that Finish
 * sends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "LanFixture.h"
#include "app/OutputTick.h"
#include "output/ArtNetDef.h"
#include "output/LanSearch.h"
#include "output/ModuleOutput.h"
#include "output/OutputLinks.h"
#include "playback/engine/DmxSpace.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

// A LAN module on loopback: the search's discovery reaches it through a fake adapter, and it
// answers with one node reply per listed address. Only the links' own pause lets it answer, so
// nothing runs behind the test's back.
class LoopModule {
 public:
  explicit LoopModule(std::vector<std::array<std::uint8_t, 4>> ips) : ips_(std::move(ips)) {}

  // The lambda captures adapterCalls by reference, so the counter must outlive the returned
  // options; each test declares it before the links that use it.
  ArtNetOptions options(int& adapterCalls) const {
    return ArtNetOptions{"127.0.0.1",
                         0,
                         socket_.LocalPort(),
                         MillisecondsSinceStart,
                         [&adapterCalls] {
                           ++adapterCalls;
                           return LanAdapters{{"127.0.0.1", "127.0.0.1"}};
                         },
                         true};
  }

  // Answers a discovery that arrived, sending the replies to the links' socket.
  void serve(std::uint16_t replyPort) {
    // Only datagrams of discovery size are answered, and anything else drained here is discarded.
    for (const Bytes& datagram : drain(20ms))
      if (datagram.size() == kDiscoverySize)
        for (const auto& ip : ips_) socket_.SendTo(kLoopback, replyPort, NodeReply(ip, "LAN-" + std::to_string(ip[3])));
  }

  std::vector<Bytes> drain(std::chrono::milliseconds wait) const {
    std::vector<Bytes> datagrams;
    std::array<std::uint8_t, 2048> buffer{};
    // The first wait is the caller's; after something arrives, later waits shrink to 5 ms, so
    // draining ends 5 ms after the last datagram.
    while (const auto got = socket_.Receive(buffer, wait)) {
      datagrams.emplace_back(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got->length));
      wait = 5ms;
    }
    return datagrams;
  }

 private:
  ArtNetSocket socket_{"127.0.0.1", 0};
  std::vector<std::array<std::uint8_t, 4>> ips_;
};

// Returns the index of ip, or ips.size() when it is absent, which is an index that no module has.
std::size_t pickIp(const std::vector<std::string>& ips, const std::string& ip) {
  return static_cast<std::size_t>(std::find(ips.begin(), ips.end(), ip) - ips.begin());
}

// Ticks 50 ms apart, as the timer would call them.
void runTicks(OutputTick& tick, int count) {
  auto now = OutputTick::Clock::now();
  // Each tick advances the same time point by 50 ms, so count ticks span count × 50 ms.
  for (int i = 0; i < count; ++i) tick.Tick(now += 50ms);
}

TEST(LanLinksTest, ASerialModuleAnswersAndTheLanIsNeverSearched) {
  PtyModule module(1024, "Stage");
  LoopModule lan({{127, 0, 0, 1}});
  int adapterCalls = 0;
  // The first path does not exist and must be skipped before the pseudo-terminal module answers.
  OutputLinks links(NewUsbLink([&] {
                      return std::vector<std::string>{"/nonexistent/ttyUSB0", module.path()};
                    }),
                    std::make_shared<AArtNet>(lan.options(adapterCalls)));
  EXPECT_EQ(links.Search(), ModuleLink::Usb);
  EXPECT_EQ(links.Link(), ModuleLink::Usb);
  // The adapter lister was never called, because a serial answer ends the search before the LAN is
  // tried.
  EXPECT_EQ(adapterCalls, 0);
  EXPECT_EQ(links.Found(), (std::vector<FoundModule>{{ModuleLink::Usb, module.path(), "Stage", 1024}}));
  // Finish returns false here, since with no LAN module there is no goodbye to send.
  EXPECT_FALSE(links.Finish());
  EXPECT_TRUE(lan.drain(20ms).empty());
}

TEST(LanLinksTest, WithoutASerialModuleTheLanSearchPicksAModule) {
  const std::vector<std::array<std::uint8_t, 4>> two = {{127, 0, 0, 1}, {127, 0, 0, 2}};
  struct Case {
    std::vector<std::array<std::uint8_t, 4>> answering;
    std::string wanted;
    ModuleLink link;
  };
  // The cases are: nobody answers; the wanted module answers alone; the only answer is not the
  // wanted one; each of two answers is wanted in turn; and two answer while a third address is
  // wanted. Only a wanted address that answered gives Lan.
  for (const Case& c : {Case{{}, "127.0.0.1", ModuleLink::None}, Case{{{127, 0, 0, 1}}, "127.0.0.1", ModuleLink::Lan},
                        Case{{{127, 0, 0, 1}}, "10.0.0.9", ModuleLink::None}, Case{two, "127.0.0.2", ModuleLink::Lan},
                        Case{two, "127.0.0.1", ModuleLink::Lan}, Case{two, "127.0.0.3", ModuleLink::None}}) {
    LoopModule lan(c.answering);
    int adapterCalls = 0;
    OutputLinks links(NewUsbLink([] { return std::vector<std::string>{}; }),
                      std::make_shared<AArtNet>(lan.options(adapterCalls)));
    int pauses = 0;
    const ModuleLink link = links.Search([&](const auto& modules) { return pickIp(modules, c.wanted); },
                                         [&] {
                                           ++pauses;
                                           lan.serve(links.Lan().LocalPort());
                                         });
    EXPECT_EQ(link, c.link) << c.answering.size() << " " << c.wanted;
    // Adapters are listed exactly once per search, whatever the outcome.
    EXPECT_EQ(adapterCalls, 1);
    // The search decides after one second of 100 ms steps.
    EXPECT_EQ(pauses, LanSearch::kDecideAt);
    if (link == ModuleLink::Lan) {
      EXPECT_EQ(links.Lan().CurrentIp(), c.wanted);
    }
  }
}

TEST(LanLinksTest, ALanModuleCarriesTheShowAndHearsTheGoodbye) {
  LoopModule lan({{127, 0, 0, 1}});
  int adapterCalls = 0;
  OutputLinks links(NewUsbLink([] { return std::vector<std::string>{}; }),
                    std::make_shared<AArtNet>(lan.options(adapterCalls)));
  ASSERT_EQ(links.Search([](const auto&) { return std::size_t{0}; }, [&] { lan.serve(links.Lan().LocalPort()); }),
            ModuleLink::Lan);
  LuDmxSpace space;
  const auto output = links.MakeModuleOutput();
  OutputTick tick(space, {output.get()});
  {
    auto state = space.lock();
    // Channel 512 is the first channel of the second universe, so universe 0 should start with 11
    // and universe 1 with 22.
    state->SetManual(0, 11);
    state->SetManual(512, 22);
  }
  // Two poll intervals of ticks let the link get past its keep-alive, after which LanOutputActive
  // is true and DMX is flowing.
  runTicks(tick, 2 * AArtNet::kPollEvery);
  EXPECT_TRUE(links.Lan().LanOutputActive());
  std::set<std::pair<int, int>> universes;  // (universe, first value)
  for (const Bytes& datagram : lan.drain(50ms))
    if (datagram.size() == kDmxPacketSize) universes.insert({datagram[14], datagram[18]});
  EXPECT_EQ(universes, (std::set<std::pair<int, int>>{{0, 11}, {1, 22}}));

  EXPECT_TRUE(links.Finish());
  const auto afterward = lan.drain(50ms);
  // After the show, Finish sends exactly one datagram, and that datagram is the goodbye.
  ASSERT_EQ(afterward.size(), 1u);
  const ShortPacket goodbye = MakePoll(OpGoodbye, 0, 0);
  EXPECT_EQ(afterward.front().size(), kShortPacketSize);
  // Only the first ten bytes are compared, because the rest of the goodbye depends on the clock.
  EXPECT_TRUE(std::equal(goodbye.begin(), goodbye.begin() + 10, afterward.front().begin()));
}

}  // namespace
