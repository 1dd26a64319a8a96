/*
 * Fans each tick's Send, Stop and Resume out to every NetworkOutput in the set, in order. Swap
 * exchanges the whole set and returns the one it replaced. TakeProblems gathers each output's
 * pending problem, and Targets lists each output's target.
 */
#include "output/StandardOutputs.h"

#include <utility>

void StandardOutputs::Send(const DmxImage::Values& frame) {
  for (const auto& output : outputs_) output->Send(frame);
}

void StandardOutputs::Stop() {
  for (const auto& output : outputs_) output->Stop();
}

void StandardOutputs::Resume() {
  for (const auto& output : outputs_) output->Resume();
}

StandardOutputs::Outputs StandardOutputs::Swap(Outputs outputs) { return std::exchange(outputs_, std::move(outputs)); }

std::vector<UserMessage> StandardOutputs::TakeProblems() {
  std::vector<UserMessage> problems;
  for (const auto& output : outputs_) {
    if (auto problem = output->TakeProblem()) problems.push_back(std::move(*problem));
  }
  return problems;
}

std::vector<OutputTarget> StandardOutputs::Targets() const {
  std::vector<OutputTarget> targets;
  for (const auto& output : outputs_) targets.push_back(output->Target());
  return targets;
}
