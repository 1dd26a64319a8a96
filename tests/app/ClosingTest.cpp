/*
 * Checks RequestClose against each of the three answers to the save question, with a fake USB port
 * behind a module output feeding the tick.
 */
#include "app/Closing.h"

#include <gtest/gtest.h>

#include "app/OutputTick.h"
#include "app/tick/FakePorts.h"
#include "output/ModuleOutput.h"

namespace {

TEST(ClosingTest, OutputStopsWhileAskingAndEachAnswerEndsItsOwnWay) {
  struct Case {
    MessageResult answer;
    CloseOutcome outcome;
    OutputTick::TickState state;
    int goodbyes;
  };
  // Cancel keeps the tick running and gives no goodbye; No and Yes both close the port and call
  // the goodbye callback once, and Yes also asks for a save before closing.
  for (const Case& c : {Case{MessageResult::Cancel, CloseOutcome::Stay, OutputTick::kRunning, 0},
                        Case{MessageResult::No, CloseOutcome::Close, OutputTick::kPortClosed, 1},
                        Case{MessageResult::Yes, CloseOutcome::SaveThenClose, OutputTick::kPortClosed, 1}}) {
    LuDmxSpace space;
    FakeUsb usb;
    ModuleOutput module(usb.port(), {});
    OutputTick tick(space, {&module});
    auto now = OutputTick::Clock::now();
    int goodbyes = 0;
    const auto ask = [&](const UserMessage& question) {
      EXPECT_EQ(question.sourceText(), "Do you want to save project?");
      // A tick taken while the question is open must find the port already closed, which shows
      // that output stops before the user answers.
      tick.Tick(now += std::chrono::milliseconds(50));
      EXPECT_EQ(usb.closes, 1);
      return c.answer;
    };
    EXPECT_EQ(RequestClose(tick, ask, [&] { ++goodbyes; }), c.outcome);
    EXPECT_EQ(tick.State(), c.state);
    // One more tick after the answer: only after Cancel is the port reopened.
    tick.Tick(now += std::chrono::milliseconds(50));
    EXPECT_EQ(usb.reopens, c.answer == MessageResult::Cancel ? 1 : 0) << "the port reopens at the next tick";
    EXPECT_EQ(goodbyes, c.goodbyes);
  }
}

}  // namespace
