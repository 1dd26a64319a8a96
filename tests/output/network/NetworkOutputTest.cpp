/*
 * Checks problem reporting in NetworkOutput through ScriptedOutput, whose SendFails passes a
 * chosen error to Publish, and checks the text pieces that OutputProblemMessage builds.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "output/NetworkOutput.h"

namespace {

// An output whose sends go as the test says.
class ScriptedOutput final : public NetworkOutput {
 public:
  explicit ScriptedOutput(const char* target) : NetworkOutput(*ParseOutputTarget(target)) {}
  void Send(const DmxImage::Values&) override {}
  // An error of 0 clears the current problem.
  void SendFails(int error) { Publish(error); }
};

TEST(NetworkOutputTest, EachNewProblemIsTakenOnce) {
  ScriptedOutput output("artnet:10.0.0.9");
  EXPECT_EQ(output.TakeProblem(), std::nullopt);

  output.SendFails(ENETUNREACH);
  EXPECT_EQ(output.Problem(), ENETUNREACH);
  const auto first = output.TakeProblem();
  ASSERT_TRUE(first);
  // The target is shown in full, with the default routing @0,1 filled in, followed by the system's
  // error text.
  EXPECT_EQ(first->sourceText(), "artnet:10.0.0.9@0,1: cannot send: Network is unreachable");
  output.SendFails(ENETUNREACH);
  EXPECT_EQ(output.TakeProblem(), std::nullopt) << "still failing, already reported";

  output.SendFails(EHOSTUNREACH);
  EXPECT_TRUE(output.TakeProblem()) << "another problem";

  // Clearing with 0 reports nothing but allows the same error to be reported again.
  output.SendFails(0);
  EXPECT_EQ(output.TakeProblem(), std::nullopt);
  output.SendFails(EHOSTUNREACH);
  EXPECT_TRUE(output.TakeProblem()) << "cleared and came back";
}

TEST(NetworkOutputTest, FixedWordsAreTranslatedAndTheRestShownAsItIs) {
  const auto target = *ParseOutputTarget("sacn:10.0.0.7@-,9");
  EXPECT_EQ(OutputProblemMessage(target, EPERM).pieces,
            (std::vector<TextPiece>{
                {"sacn:10.0.0.7@-,9: ", false}, {"cannot send", true}, {": Operation not permitted", false}}));
  EXPECT_EQ(OutputProblemMessage(*ParseOutputTarget("ola"), NetworkOutput::kNoDaemon).pieces,
            (std::vector<TextPiece>{{"ola@1,2: ", false}, {"the OLA daemon does not answer", true}}));
}

}  // namespace
