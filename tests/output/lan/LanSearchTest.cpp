/*
 * Drives LanSearch with ticks called by hand against the LanRig fixture's network, and injects
 * replies straight into OnDatagram. Each test checks the decision reported at tick kDecideAt: not
 * found, one module selected, or a choice offered. It also checks the lines shown, the network's
 * state, and whether the window closes at kCloseAt or waits for Choose.
 */
#include <gtest/gtest.h>

#include "LanFixture.h"
#include "output/LanSearch.h"

namespace {

using Event = LanSearch::Event;

// Ticks until the decision and returns it; every earlier tick must report nothing.
Event TickToDecision(LanSearch& search) {
  for (int i = 1; i < LanSearch::kDecideAt; ++i) {
    EXPECT_EQ(search.Tick(), Event::None) << i;
    EXPECT_EQ(search.Progress(), i);
  }
  return search.Tick();
}

void ExpectClosesAtTwoSeconds(LanSearch& search) {
  // The loop starts at kDecideAt + 1 so that, after TickToDecision, the Close event lands exactly
  // on tick kCloseAt.
  for (int i = LanSearch::kDecideAt + 1; i < LanSearch::kCloseAt; ++i) ASSERT_EQ(search.Tick(), Event::None) << i;
  EXPECT_EQ(search.Tick(), Event::Close);
  EXPECT_TRUE(search.Closed());
}

TEST(LanSearchTest, NothingFound) {
  LanRig rig;
  LanSearch search(rig.net);
  search.Show();
  EXPECT_EQ(rig.net.State(), StateSearching);
  EXPECT_EQ(TickToDecision(search), Event::NotFound);
  EXPECT_EQ(rig.net.State(), StateNotFound);
  EXPECT_EQ(search.Lines(), std::vector<std::string>{"not found"});
  EXPECT_FALSE(search.OkEnabled());
  ExpectClosesAtTwoSeconds(search);
}

TEST(LanSearchTest, OneModuleIsSelectedAndTheWindowClosesByItself) {
  LanRig rig;
  LanSearch search(rig.net);
  search.Show();
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "Bar"), 0x0A000007);
  // A second reply from the same address keeps the first name, so "Bar" is still the one shown and
  // selected.
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "Bar again"), 0x0A000007);
  EXPECT_EQ(TickToDecision(search), Event::Selected);
  EXPECT_EQ(rig.net.State(), StateSelected);
  EXPECT_EQ(rig.net.CurrentIp(), "10.0.0.7");
  EXPECT_EQ(rig.net.CurrentModule().name, "Bar");
  EXPECT_EQ(search.Lines(), std::vector<std::string>{"10.0.0.7   Bar"});
  ExpectClosesAtTwoSeconds(search);
}

TEST(LanSearchTest, SeveralModulesWaitForOk) {
  LanRig rig;
  LanSearch search(rig.net);
  search.Show();
  // Choose is refused before any module has answered.
  EXPECT_FALSE(search.Choose(0));
  rig.net.OnDatagram(NodeReply({10, 0, 0, 7}, "Bar"), 0x0A000007);
  rig.net.OnDatagram(NodeReply({10, 0, 0, 8}, "Stage"), 0x0A000008);
  EXPECT_EQ(TickToDecision(search), Event::ChoiceOffered);
  EXPECT_TRUE(search.OkEnabled());
  EXPECT_EQ(search.Lines(), (std::vector<std::string>{"10.0.0.7   Bar", "10.0.0.8   Stage"}));
  // With several modules no timeout closes the window, and the net stays in its searching state
  // until a choice is made.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(search.Tick(), Event::None);
  EXPECT_FALSE(search.Closed());
  EXPECT_EQ(rig.net.State(), StateSearching);
  // Index 2 is past the two listed modules and is refused; index 1 picks the second line,
  // 10.0.0.8.
  EXPECT_FALSE(search.Choose(2));
  EXPECT_TRUE(search.Choose(1));
  EXPECT_TRUE(search.Closed());
  EXPECT_EQ(rig.net.State(), StateSelected);
  EXPECT_EQ(rig.net.SelectedIndex(), 1);
  EXPECT_EQ(rig.net.CurrentIp(), "10.0.0.8");
}

}  // namespace
