/*
 * Reads a compiled module image back the way the module does, and builds the small shows the image
 * tests compile. The word readers assemble little-endian values from bounds-checked single bytes,
 * so an offset past the buffer throws. sectionAt, namesOf and sequenceOf start from the header's
 * section offsets and follow the directories' pointers. ShowDM hands a selection to the compiler
 * together with its club, zone names and identity.
 */
#include "module/image/ImageBytes.h"

#include <gtest/gtest.h>

using image_layout::Section;

std::uint32_t byteAt(const ModuleImage& image, std::size_t offset) { return image.buffer.at(offset); }

// Low byte first, so the bytes 0x34, 0x12 read as 0x1234.
std::uint32_t le16(const ModuleImage& image, std::size_t offset) {
  return byteAt(image, offset) | byteAt(image, offset + 1) << 8;
}

std::uint32_t le24(const ModuleImage& image, std::size_t offset) {
  return le16(image, offset) | byteAt(image, offset + 2) << 16;
}

std::uint32_t le32(const ModuleImage& image, std::size_t offset) {
  return le16(image, offset) | le16(image, offset + 2) << 16;
}

std::vector<std::uint8_t> bytesAt(const ModuleImage& image, std::size_t offset, std::size_t count) {
  const auto first = image.buffer.begin() + static_cast<std::ptrdiff_t>(offset);
  return {first, first + static_cast<std::ptrdiff_t>(count)};
}

std::uint32_t sectionAt(const ModuleImage& image, Section section) {
  return le32(image, image_layout::headerOffsetAt(section));
}

std::string textAt(const ModuleImage& image, std::size_t offset) {
  std::string text;
  // Stops at the first zero byte; if none comes before the buffer's end, at() throws.
  for (std::size_t i = offset; image.buffer.at(i) != 0; ++i) text += static_cast<char>(image.buffer[i]);
  return text;
}

std::vector<std::string> namesOf(const ModuleImage& image, Section directory, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i)
    names.push_back(textAt(image, le24(image, sectionAt(image, directory) + 3 * i)));
  return names;
}

std::vector<std::string> messageTexts(const ModuleImage& image) {
  std::vector<std::string> texts;
  for (const UserMessage& message : image.messages) {
    // The tests expect only errors, so a message of any other kind fails the calling test here.
    EXPECT_EQ(message.kind, MessageKind::Error);
    texts.push_back(message.sourceText());
  }
  return texts;
}

SequenceDM sequenceOf(const ModuleImage& image, std::size_t index) {
  // A directory entry is 7 bytes: a 4-byte record offset, a 2-byte scene count and a fade byte.
  const std::size_t entry = sectionAt(image, Section::SequenceDirectory) + 7 * index;
  SequenceDM sequence{le16(image, entry + 4), byteAt(image, entry + 6), {}, {}};
  std::size_t at = le32(image, entry);
  // The record opens with the count of channels it uses and their 2-byte numbers. Every scene then
  // stores one value byte per such channel.
  const std::uint32_t used = le16(image, at);
  at += 2;
  for (std::uint32_t i = 0; i < used; ++i, at += 2) sequence.channels.push_back(le16(image, at));
  for (std::uint32_t s = 0; s < sequence.sceneCount; ++s) {
    // A scene is a 2-byte time, a flags byte, its values, a 2-byte generator count and 9-byte
    // generator records. With one channel and no generators, that makes 6 bytes a scene.
    SceneDM scene{le16(image, at), byteAt(image, at + 2), bytesAt(image, at + 3, used), 0, {}};
    at += 3 + used;
    scene.generatorCount = le16(image, at);
    at += 2;
    for (std::uint32_t g = 0; g < scene.generatorCount; ++g, at += 9)
      scene.generators.push_back({le16(image, at), byteAt(image, at + 2), le16(image, at + 3), byteAt(image, at + 5),
                                  byteAt(image, at + 6), byteAt(image, at + 7), byteAt(image, at + 8)});
    sequence.scenes.push_back(scene);
  }
  return sequence;
}

LuScene sceneWith(std::initializer_list<std::pair<std::int32_t, std::uint8_t>> values, std::uint32_t time) {
  LuScene scene;
  scene.time = time;
  for (const auto& [channel, value] : values) scene.SetStatus(channel, {.value = value});
  return scene;
}

LuSequence sequenceWith(const std::string& name, std::initializer_list<LuScene> scenes, bool fade) {
  LuSequence sequence;
  sequence.name = name;
  sequence.fade = fade;
  for (const LuScene& scene : scenes) sequence.AddScene(scene);
  return sequence;
}

LuCue cueWith(const std::string& name,
              std::initializer_list<std::pair<std::size_t, std::shared_ptr<LuSequence>>> slots) {
  LuCue cue;
  cue.name = name;
  for (const auto& [slot, sequence] : slots) cue.PutSequence(slot, sequence, 0);
  cue.RefreshSlotProps();
  return cue;
}

LuScene figureScene(const LuGenerator& pan, const LuGenerator& tilt) {
  LuScene scene;
  scene.SetStatus(10, {.value = 100, .pairRole = LuChStatus::kPan, .partner = 11});
  scene.SetStatus(11, {.value = 50, .pairRole = LuChStatus::kTilt, .partner = 11});
  scene.generators.set(10, pan);
  scene.generators.set(11, tilt);
  return scene;
}

LuGenerator enabledGenerator() {
  LuGenerator generator;
  generator.enabled = true;
  return generator;
}

LuSequeDM ShowDM::AllCues() const {
  LuSequeDM selection(store);
  for (const LuCue& cue : store.cues) selection.AddCue(cue);
  return selection;
}

ModuleImage ShowDM::Compile(const LuSequeDM& selection) const {
  // "ALL ZONES" becomes the first entry of the zone name directory, ahead of the 16 zone names.
  return compileModuleImage({selection, club, zoneNames, identity, "ALL ZONES"});
}

ModuleImage compileOne(ShowDM& show, const LuSequence& sequence) {
  const auto stored = show.store.AddSequence(sequence);
  LuSequeDM selection = show.Selection();
  // The cue goes into the selection only, and the store keeps just the sequence. The image
  // therefore has this one cue, with the sequence in slot 0.
  selection.AddCue(cueWith("cue", {{0, stored}}));
  return show.Compile(selection);
}
