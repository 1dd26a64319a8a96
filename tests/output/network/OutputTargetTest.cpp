/*
 * Tests the parser and printer for output target texts written as protocol, an optional ":IPv4"
 * address and an optional "@U1,U2" universe pair. Accepted texts must print back in canonical form
 * and re-parse to an equal target. Malformed texts must be refused with an error that stays on one
 * line and whose third piece is the reason. Captions must name the protocol and the address, if
 * any.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "output/OutputTarget.h"

namespace {

using namespace std::string_literals;

// One accepted text and the exact text OutputTargetText must print for it.
struct GoodTarget {
  std::string_view text;
  std::string_view canonical;
};

TEST(OutputTargetTest, GoodTextsParseAndComeBackInCanonicalForm) {
  // The cases show the defaults being filled in (Art-Net 0,1; sACN and OLA 1,2), "-" kept for an
  // unused universe, upper case folded, leading zeros dropped ("007" becomes 7) and surrounding
  // whitespace trimmed.
  const GoodTarget cases[] = {
      {"artnet", "artnet@0,1"},
      {"artnet:10.0.0.5", "artnet:10.0.0.5@0,1"},
      {"artnet:2.255.255.255@32767,-", "artnet:2.255.255.255@32767,-"},
      {"artnet@-,0", "artnet@-,0"},
      {"sacn", "sacn@1,2"},
      {"sacn:10.0.0.7@-,63999", "sacn:10.0.0.7@-,63999"},
      {"ola", "ola@1,2"},
      {"ola@0,4294967295", "ola@0,4294967295"},
      {"ArtNet@007,1", "artnet@7,1"},
      {"  SACN@5,6\n", "sacn@5,6"},
  };
  for (const auto& [text, canonical] : cases) {
    const auto target = ParseOutputTarget(text);
    // The streamed message is only evaluated when the assertion fails, so error() is only read
    // from a failed parse.
    ASSERT_TRUE(target) << text << ": " << target.error().sourceText();
    EXPECT_TRUE(target->enabled) << text;
    EXPECT_EQ(OutputTargetText(*target), canonical) << text;
    // Printing and then parsing again gives an equal target, so the canonical text loses nothing.
    EXPECT_EQ(ParseOutputTarget(OutputTargetText(*target)), target) << text;
  }
}

TEST(OutputTargetTest, FieldsAndDefaults) {
  const auto unicast = ParseOutputTarget("sacn:10.0.0.7@-,9");
  ASSERT_TRUE(unicast);
  EXPECT_EQ(unicast->protocol, OutputProtocol::Sacn);
  EXPECT_EQ(unicast->address, 0x0A000007u);
  // "-" leaves the first universe empty.
  EXPECT_EQ(unicast->universes, (OutputTarget::Universes{std::nullopt, 9u}));

  // Without ":" the address is empty, and without "@" the protocol's default universes are used.
  const auto broadcast = ParseOutputTarget("artnet");
  ASSERT_TRUE(broadcast);
  EXPECT_EQ(broadcast->address, std::nullopt);
  EXPECT_EQ(broadcast->universes, DefaultUniverses(OutputProtocol::ArtNet));
  EXPECT_EQ(DefaultUniverses(OutputProtocol::ArtNet), (OutputTarget::Universes{0u, 1u}));
  EXPECT_EQ(DefaultUniverses(OutputProtocol::Sacn), (OutputTarget::Universes{1u, 2u}));
  EXPECT_EQ(DefaultUniverses(OutputProtocol::Ola), (OutputTarget::Universes{1u, 2u}));
}

// The text is a std::string so that the case with an embedded NUL keeps its bytes after the NUL.
struct BadTarget {
  std::string text;
  std::string_view reason;
};

TEST(OutputTargetTest, MalformedTextsAreRefusedInOneLineNamingTheText) {
  // The out-of-range cases mark the limits: Art-Net 0-32767, sACN 1-63999, OLA 0-4294967295. A
  // number too long for any integer is reported as out of range, not as malformed.
  const BadTarget cases[] = {
      {"", "unknown protocol (artnet, sacn or ola)"},
      {"dmx@1,2", "unknown protocol (artnet, sacn or ola)"},
      {"artnetx", "unknown protocol (artnet, sacn or ola)"},
      {"artnet:10.0.0.300", "not an IPv4 address"},
      {"artnet:10.0.0", "not an IPv4 address"},
      {"artnet:", "not an IPv4 address"},
      {"sacn:stage.local", "not an IPv4 address"},
      {"artnet:10.0.0.1:6454", "not an IPv4 address"},
      {"artnet:10.0.0.1\0junk"s, "not an IPv4 address"},
      {"ola:127.0.0.1", "OLA takes no address"},
      {"artnet@32768,1", "universe out of range"},
      {"sacn@0,1", "universe out of range"},
      {"sacn@1,64000", "universe out of range"},
      {"ola@1,4294967296", "universe out of range"},
      {"ola@1,99999999999999999999999", "universe out of range"},
      {"artnet@a,1", "universes are written U1,U2, each a number or -"},
      {"artnet@1", "universes are written U1,U2, each a number or -"},
      {"artnet@,1", "universes are written U1,U2, each a number or -"},
      {"artnet@1,2,3", "universes are written U1,U2, each a number or -"},
      {"artnet@+1,2", "universes are written U1,U2, each a number or -"},
      {"artnet@-1,2", "universes are written U1,U2, each a number or -"},
      {"artnet@0,1x", "universes are written U1,U2, each a number or -"},
      {"artnet@0,1@2", "universes are written U1,U2, each a number or -"},
      {"artnet@0, 1", "universes are written U1,U2, each a number or -"},
      {"artnet@-,-", "no universe is sent"},
      {"sacn@3,3", "both universes go to the same network universe"},
  };
  for (const auto& [text, reason] : cases) {
    const auto target = ParseOutputTarget(text);
    ASSERT_FALSE(target) << text;
    const UserMessage& message = target.error();
    const std::string shown = message.sourceText();
    EXPECT_EQ(message.kind, MessageKind::Error);
    // The whole message must be a single line that starts with the quoted text.
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("bad output \"", 0), 0u) << shown;
    ASSERT_GE(message.pieces.size(), 3u) << shown;
    // The third piece carries the reason and must match it exactly.
    EXPECT_EQ(message.pieces[2], (TextPiece{std::string(reason), true})) << shown;
  }
}

TEST(OutputTargetTest, TheRefusalShowsTheTextOnOneLineAndTheAllowedRange) {
  EXPECT_EQ(ParseOutputTarget("artnet:10.0.0.300").error().sourceText(),
            "bad output \"artnet:10.0.0.300\": not an IPv4 address");
  // For a range error the reason is followed by the value and the allowed range.
  EXPECT_EQ(ParseOutputTarget("sacn@1,64000").error().sourceText(),
            "bad output \"sacn@1,64000\": universe out of range: 64000 (1-63999)");
  // A newline and a control byte in the text are each shown as '?', which keeps the message on one
  // line.
  EXPECT_EQ(ParseOutputTarget("art\nnet\x01").error().sourceText(),
            "bad output \"art?net?\": unknown protocol (artnet, sacn or ola)");
}

TEST(OutputTargetTest, CaptionsNameProtocolAndAddress) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"artnet:10.0.0.5@3,4", "Art-Net 10.0.0.5"}, {"artnet", "Art-Net"}, {"sacn", "sACN"},
      {"sacn:10.0.0.7", "sACN 10.0.0.7"},          {"ola@5,6", "OLA"},
  };
  // The parse result is dereferenced unchecked, so every text in this table must be valid.
  for (const auto& [text, caption] : cases) EXPECT_EQ(OutputCaption(*ParseOutputTarget(text)), caption) << text;
}

}  // namespace
