#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "installation/Club.h"
#include "library/Library.h"
#include "module/ImageLayout.h"
#include "module/LuSequeDM.h"
#include "module/ModuleImage.h"
#include "playback/engine/Seque.h"

// Reading a compiled image the way the module does, and the small shows the image tests compile.

std::uint32_t byteAt(const ModuleImage& image, std::size_t offset);
std::uint32_t le16(const ModuleImage& image, std::size_t offset);
std::uint32_t le24(const ModuleImage& image, std::size_t offset);
std::uint32_t le32(const ModuleImage& image, std::size_t offset);
std::vector<std::uint8_t> bytesAt(const ModuleImage& image, std::size_t offset, std::size_t count);
// The header's offset of a section.
std::uint32_t sectionAt(const ModuleImage& image, image_layout::Section section);
// The zero-terminated 8-bit text at an offset.
std::string textAt(const ModuleImage& image, std::size_t offset);
// The texts a name directory points at.
std::vector<std::string> namesOf(const ModuleImage& image, image_layout::Section directory, std::size_t count);
// The untranslated text of each message.
std::vector<std::string> messageTexts(const ModuleImage& image);

// The scene data of a module sequence, read field by field.
struct GeneratorRecordDM {
  std::uint32_t channel = 0;
  std::uint32_t mode = 0;
  std::uint32_t speed = 0;
  std::uint32_t phaseLow = 0;
  std::uint32_t phaseHigh = 0;
  std::uint32_t amplitude = 0;
  std::uint32_t spare = 0;  // the record's ninth byte

  bool operator==(const GeneratorRecordDM&) const = default;
};
struct SceneDM {
  std::uint32_t time = 0;
  std::uint32_t flags = 0;
  std::vector<std::uint8_t> values;
  std::uint32_t generatorCount = 0;
  std::vector<GeneratorRecordDM> generators;
};
struct SequenceDM {
  std::uint32_t sceneCount = 0;
  std::uint32_t fade = 0;
  std::vector<std::uint32_t> channels;
  std::vector<SceneDM> scenes;
};
SequenceDM sequenceOf(const ModuleImage& image, std::size_t index);

LuScene sceneWith(std::initializer_list<std::pair<std::int32_t, std::uint8_t>> values, std::uint32_t time = 20);
LuSequence sequenceWith(const std::string& name, std::initializer_list<LuScene> scenes, bool fade = false);
// A stored cue playing the sequences in the given slots, its slot records as the store keeps them.
LuCue cueWith(const std::string& name,
              std::initializer_list<std::pair<std::size_t, std::shared_ptr<LuSequence>>> slots);
// A fixture's pan at channel 10 and tilt at 11, drawing with the given generators.
LuScene figureScene(const LuGenerator& pan, const LuGenerator& tilt);
LuGenerator enabledGenerator();

// A show to compile: a club without fixtures unless a test installs some.
struct ShowDM {
  LuLibrary library;
  LuClub club;
  LuSeque store;
  ZoneNames zoneNames{};
  std::string identity = "Club";

  LuSequeDM Selection() const { return LuSequeDM(store); }
  // The selection of every stored cue, in store order.
  LuSequeDM AllCues() const;
  ModuleImage Compile(const LuSequeDM& selection) const;
};

// One cue playing the sequence in slot 0.
ModuleImage compileOne(ShowDM& show, const LuSequence& sequence);
