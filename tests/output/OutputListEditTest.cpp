/*
 * Checks how OutputListEdit turns editor fields into output targets and back. TargetOf parses the
 * fields and either returns a target or refuses it with an error. FieldsOf turns a target back
 * into fields, and the round trip yields the same target. Add, Set and Remove change one entry and
 * leave the others alone. AddNode routes a found node to its own ports.
 */
#include <gtest/gtest.h>

#include "output/ArtNetAdapters.h"
#include "output/OutputListEdit.h"

namespace {

// Parses command-line text into a target; every text passed here is expected to parse.
OutputTarget target(const char* text) { return *ParseOutputTarget(text); }

// The fields read exactly as the command line's text does, empty fields meaning the defaults'
// broadcast and "not sent".
TEST(OutputListEditTest, FieldsReadAsTheCommandLineText) {
  const struct {
    OutputFields fields;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {{OutputProtocol::ArtNet, "10.0.0.5", "0", "1", true}, "artnet:10.0.0.5@0,1"},
      {{OutputProtocol::ArtNet, "", "3", "", true}, "artnet@3,-"},
      {{OutputProtocol::Sacn, "", "1", "-", false}, "sacn@1,-"},
      {{OutputProtocol::Ola, "", "7", "8", true}, "ola@7,8"},
      {{OutputProtocol::Ola, "127.0.0.1", "1", "2", true}, nullptr},
      {{OutputProtocol::Sacn, "", "0", "2", true}, nullptr},
      {{OutputProtocol::ArtNet, "10.0.0", "0", "1", true}, nullptr},
      {{OutputProtocol::ArtNet, "10.0.0.1@2", "0", "1", true}, nullptr},
      {{OutputProtocol::ArtNet, "", "-", "-", true}, nullptr},
  };
  // Each accepted case has to print as its command-line text, keep the enabled flag, and read back
  // equal after going through FieldsOf.
  for (const auto& c : cases) {
    const auto read = TargetOf(c.fields);
    if (c.expected == nullptr) {
      EXPECT_FALSE(read) << c.fields.address << " " << c.fields.universe1;
      continue;
    }
    // On failure, the message shows the refused text.
    ASSERT_TRUE(read) << c.expected << ": " << read.error().sourceText();
    EXPECT_EQ(OutputTargetText(*read), c.expected);
    EXPECT_EQ(read->enabled, c.fields.enabled);
    EXPECT_EQ(TargetOf(FieldsOf(*read)), read);
  }
}

TEST(OutputListEditTest, AddSetAndRemoveKeepTheOthers) {
  OutputListEdit list({target("artnet:10.0.0.5@0,1")});
  // Add returns the new entry's index; a new sACN entry gets universes 1 and 2.
  EXPECT_EQ(list.Add(OutputProtocol::Sacn), 1u);
  EXPECT_EQ(OutputTargetText(list.Outputs()[1]), "sacn@1,2");
  // 70000 is refused, and the entry keeps the values it had before the call.
  EXPECT_FALSE(list.Set(1, {OutputProtocol::Sacn, "", "70000", "2", true}));
  EXPECT_EQ(OutputTargetText(list.Outputs()[1]), "sacn@1,2");
  EXPECT_TRUE(list.Set(1, {OutputProtocol::Sacn, "", "9", "2", false}));
  EXPECT_FALSE(list.Outputs()[1].enabled);
  // A Set at index 5, beyond the two entries, still returns true.
  EXPECT_TRUE(list.Set(5, {}));
  list.Remove(0);
  // Index 3 is past the single remaining entry and removes nothing.
  list.Remove(3);
  ASSERT_EQ(list.Outputs().size(), 1u);
  EXPECT_EQ(OutputTargetText(list.Outputs()[0]), "sacn@9,2");
}

// A node gets its own ports; one with a single port gets the first universe only.
TEST(OutputListEditTest, AFoundNodeIsRoutedToItsPorts) {
  const std::uint32_t address = *ParseIpv4("10.0.0.9");
  OutputListEdit list({});
  list.AddNode({address, "four", {16, 17, 18, 19}});
  list.AddNode({address, "one", {5}});
  // A node with no ports falls back to universes 0 and 1.
  list.AddNode({address, "none", {}});
  ASSERT_EQ(list.Outputs().size(), 3u);
  EXPECT_EQ(OutputTargetText(list.Outputs()[0]), "artnet:10.0.0.9@16,17");
  EXPECT_EQ(OutputTargetText(list.Outputs()[1]), "artnet:10.0.0.9@5,-");
  EXPECT_EQ(OutputTargetText(list.Outputs()[2]), "artnet:10.0.0.9@0,1");
}

}  // namespace
