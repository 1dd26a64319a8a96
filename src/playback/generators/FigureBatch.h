#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "output/DmxImage.h"
#include "playback/generators/Generator.h"

// The generator offsets of one engine's frame, written in the order they were added: their sines
// are taken a batch at a time, which is most of the cost of a frame full of figures. Each offset
// comes out exactly as LuGenerator::Apply gives it.
class FigureBatch {
 public:
  FigureBatch(DmxImage& space, double sharedAmplitude) : space_(space), sharedAmplitude_(sharedAmplitude) {}

  // One axis: coarse (and fine for a 16-bit one) take the generator's offset unless held.
  void Add(const LuGenerator& generator, std::int32_t coarse, std::int32_t fine, bool wide) {
    if (!generator.enabled) return;
    axes_[count_] = {generator.OffsetScale(!wide, sharedAmplitude_), coarse, fine, wide};
    arguments_[count_] = generator.SineArgument();
    if (++count_ == kCapacity) Flush();
  }
  void Flush();

 private:
  struct Axis {
    double scale;
    std::int32_t coarse;
    std::int32_t fine;
    bool wide;
  };
  static constexpr std::size_t kCapacity = 64;

  void Write(const Axis& axis, double argument, double sine);

  DmxImage& space_;
  double sharedAmplitude_;
  std::size_t count_ = 0;
  std::array<Axis, kCapacity> axes_{};
  std::array<double, kCapacity> arguments_{};
  std::array<double, kCapacity> sines_{};
};
