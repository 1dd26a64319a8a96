// A destination the network cannot reach is reported once and stops nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "PrivateNetwork.h"
#include "TestFrames.h"
#include "UdpReceiver.h"
#include "output/ArtNetOutput.h"
#include "output/SacnOutput.h"

namespace {

// Skips the test, giving the reason, when EnterPrivateNetwork fails.
class OutputProblemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!EnterPrivateNetwork(why)) GTEST_SKIP() << why;
  }
};

// Ticks both outputs and gives the problems the failing one reported.
int reportedProblems(NetworkOutput& failing, NetworkOutput& working, int ticks) {
  int reported = 0;
  for (int tick = 0; tick < ticks; ++tick) {
    failing.Send(NumberedFrame(0));
    working.Send(NumberedFrame(0));
    // TakeProblem gives a message only for a new problem, so a count of 1 over several ticks shows
    // the repeated failure was not reported again.
    if (const auto message = failing.TakeProblem()) {
      ++reported;
      EXPECT_NE(message->sourceText().find("cannot send: Network is unreachable"), std::string::npos)
          << message->sourceText();
    }
  }
  return reported;
}

TEST_F(OutputProblemsTest, AnUnreachableNodeIsReportedOnceWhileTheOtherOutputKeepsSending) {
  const UdpReceiver artNetNode("127.0.0.2", kArtNetPort);
  const UdpReceiver sacnReceiver("127.0.0.2", kSacnPort);
  ArtNetOutput lostNode(*ParseOutputTarget("artnet:10.255.255.1"), {});
  SacnOutput sacn(*ParseOutputTarget("sacn:127.0.0.2@1,-"), NewSacnCid());
  // The unreachable node is reported once in five ticks, while the sACN output keeps sending the
  // whole time.
  EXPECT_EQ(reportedProblems(lostNode, sacn, 5), 1);
  EXPECT_EQ(lostNode.Problem(), ENETUNREACH);
  EXPECT_EQ(sacnReceiver.All().size(), 6u) << "discovery and five frames";

  SacnOutput lostReceiver(*ParseOutputTarget("sacn:10.255.255.1"), NewSacnCid());
  ArtNetOutput artNet(*ParseOutputTarget("artnet:127.0.0.2@0,-"), {});
  EXPECT_EQ(reportedProblems(lostReceiver, artNet, 5), 1);
  // The Art-Net node on loopback receives all five frames while the sACN target fails.
  EXPECT_EQ(artNetNode.All().size(), 5u);
}

TEST_F(OutputProblemsTest, AGroupWithoutARouteIsReportedAndTheOtherUniverseStillGoesOut) {
  const UdpReceiver receiver("0.0.0.0", kSacnPort);
  ASSERT_TRUE(receiver.Join("239.255.0.1"));
  // Universe 1000's group has no route and is reported, while universe 1's group, which the
  // receiver joined, still gets its packet.
  SacnOutput output(*ParseOutputTarget("sacn@1000,1"), NewSacnCid());
  output.Send(NumberedFrame(0));
  EXPECT_EQ(output.Problem(), ENETUNREACH);
  const auto packets = receiver.All();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0][114], 1) << "universe 1";
}

TEST_F(OutputProblemsTest, BroadcastReachesTheSubnetsThatHaveARouteAndReportsTheOther) {
  const UdpReceiver subnet("0.0.0.0", kArtNetPort);
  ArtNetOutput output(*ParseOutputTarget("artnet@0,1"), {{"10.9.9.1", "10.9.9.255"}, {"127.0.0.1", "127.255.255.255"}});
  output.Send(NumberedFrame(0));
  EXPECT_EQ(subnet.All().size(), 2u);
  EXPECT_EQ(output.Problem(), ENETUNREACH);

  // With no adapter there is no broadcast address, and this is reported as unreachable too.
  ArtNetOutput noAdapter(*ParseOutputTarget("artnet"), {});
  noAdapter.Send(NumberedFrame(0));
  EXPECT_EQ(noAdapter.Problem(), ENETUNREACH) << "no subnet to broadcast to";
}

}  // namespace
