/*
 * Applies tool-bar commands to the live cue, each under one hold of the DMX space's lock, reads
 * the bar positions back, and builds the window caption. Generator speed and amplitude convert
 * between bar positions and cue values through the BarMappings functions; cue speed passes through
 * as is.
 */
#include "app/LiveControls.h"

#include <filesystem>

#include "playback/engine/BarMappings.h"

void ApplyTransport(LuDmxSpace& space, Transport command) {
  auto state = space.lock();
  switch (command) {
    case Transport::Play:
      return state->liveCue.Play();
    case Transport::Pause:
      return state->liveCue.Pause();
    case Transport::Stop:
      return state->liveCue.Stop();
  }
}

void ApplyGenerators(LuDmxSpace& space, Transport command) {
  auto state = space.lock();
  switch (command) {
    case Transport::Play:
      return state->liveCue.GenPlay(state->zoneLocks);
    case Transport::Pause:
      return state->liveCue.GenPause();
    case Transport::Stop:
      return state->liveCue.GenStop(state->zoneLocks);
  }
}

void ManualOff(LuDmxSpace& space) {
  auto state = space.lock();
  // All channels are released under one hold of the lock, so no other holder sees a partial
  // release.
  for (std::int32_t channel = 0; channel < static_cast<std::int32_t>(kDmxChannels); ++channel)
    state->ReleaseManual(channel);
}

void SetCueSpeedBar(LuDmxSpace& space, std::int32_t position) { space.lock()->liveCue.SetSpeed(position, true); }

void SetGenSpeedBar(LuDmxSpace& space, std::int32_t position) {
  space.lock()->liveCue.SetGenSpeed(genSpeedFactorOfBar(position), true);
}

void SetGenAmplitudeBar(LuDmxSpace& space, std::int32_t position) {
  space.lock()->liveCue.SetGenAmplitude(genAmplitudeOfBar(position));
}

LiveBars ReadLiveBars(LuDmxSpace& space) {
  const auto state = space.lock();
  const LuCue& cue = state->liveCue;
  return {cue.playState, cue.genState, cue.speed, genSpeedBarOfFactor(cue.genSpeed),
          genAmplitudeBarOf(cue.genAmplitude)};
}

std::string WindowCaption(const CaptionFacts& facts) {
  // Only the file name is kept: '/shows/demo.qv' gives ' [demo.qv]'.
  const std::string project = " [" + std::filesystem::path(facts.projectFileName).filename().string() + "]";
  std::string outputs;
  for (const std::string& output : facts.outputs) outputs += (outputs.empty() ? "" : ", ") + output;
  const std::string alsoOutputs = outputs.empty() ? "" : " + " + outputs;
  // USB takes precedence over LAN, e.g. port ttyUSB0 with outputs A and B gives 'Lumetra
  // USB:ttyUSB0 + A, B [demo.qv]'; with neither, the outputs or the no-module text follow
  // 'Lumetra: '.
  if (facts.usbConnected) return "Lumetra USB:" + facts.usbPort + alsoOutputs + project;
  if (facts.lanActive) return "Lumetra LAN: " + facts.lanName + alsoOutputs + project;
  return "Lumetra: " + (outputs.empty() ? facts.noModule : outputs) + project;
}
