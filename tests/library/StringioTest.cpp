/*
 * Checks the binary stream primitives the library files are built from: little-endian int32,
 * single bytes and bools, strings as an int32 count of UTF-16 units followed by the units,
 * length-prefixed blocks, and NUL-terminated tags. The write tests compare against golden bytes.
 * The read tests cover round trips, legacy single-byte strings, broken UTF-16 and how an InStream
 * ends. Once a read fails, the stream stays ended, targets are left untouched, and a count that
 * cannot fit in the bytes left ends the stream.
 */
#include <gtest/gtest.h>

#include <functional>

#include "library/Stringio.h"
#include "support/TestFiles.h"

namespace {

// Runs one write callback on a fresh OutStream and returns exactly the bytes it produced.
Bytes written(const std::function<void(OutStream&)>& write) {
  OutStream out;
  write(out);
  return out.bytes();
}

TEST(StringioTest, PrimitivesHaveTheirGoldenBytes) {
  struct Case {
    const char* what;
    std::function<void(OutStream&)> write;
    Bytes expected;
  };
  // -2 in two's complement, low byte first, is FE FF FF FF. A string's count is in UTF-16 units,
  // not bytes: abc is 3 units in 6 bytes, Ł is the single unit 0x0141, and the emoji needs a
  // surrogate pair, so its count is 2.
  const Case cases[] = {
      {"int32 -2", [](OutStream& o) { writeInt32(o, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"int32 0x01020304", [](OutStream& o) { writeInt32(o, 0x01020304); }, {4, 3, 2, 1}},
      {"byte", [](OutStream& o) { writeByte(o, 0xAB); }, {0xAB}},
      {"bool", [](OutStream& o) { writeBool(o, true), writeBool(o, false); }, {1, 0}},
      {"empty string", [](OutStream& o) { writeString(o, ""); }, {0, 0, 0, 0}},
      {"abc", [](OutStream& o) { writeString(o, "abc"); }, {3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}},
      {"Ł", [](OutStream& o) { writeString(o, "Ł"); }, {1, 0, 0, 0, 0x41, 0x01}},
      {"surrogate pair", [](OutStream& o) { writeString(o, "🎛"); }, {2, 0, 0, 0, 0x3C, 0xD8, 0x9B, 0xDF}},
      {"block",
       [](OutStream& o) {
         writeBlock(o, Bytes{9, 8});
       },
       {2, 0, 0, 0, 9, 8}},
      {"tag", [](OutStream& o) { writeTag(o, "qv7 clb"); }, {'q', 'v', '7', ' ', 'c', 'l', 'b', 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.write), c.expected) << c.what;
  // A tag is its characters plus one NUL, with no fixed width. The seven characters of qv7 clb
  // give 8 bytes, and the ten of qv7 groups give 11.
  EXPECT_EQ(written([](OutStream& o) { writeTag(o, "qv7 groups"); }).size(), 11u);
}

TEST(StringioTest, ReadsWhatWasWritten) {
  const Bytes bytes = written([](OutStream& o) {
    writeInt32(o, -123456);
    writeByte(o, 200);
    writeBool(o, true);
    writeString(o, "Żółw 🎛");
    writeBlock(o, Bytes{1, 2, 3});
  });
  InStream in(bytes);
  std::int32_t number = 0;
  std::uint8_t byte = 0;
  bool flag = false;
  std::string text;
  Bytes block;
  // The true argument reads the UTF-16 string format written above; false reads the legacy
  // single-byte format.
  ASSERT_TRUE(readInt32(in, number) && readByte(in, byte) && readBool(in, flag) && readString(in, true, text) &&
              readBlock(in, block));
  EXPECT_EQ(number, -123456);
  EXPECT_EQ(byte, 200);
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "Żółw 🎛");
  EXPECT_EQ(block, (Bytes{1, 2, 3}));
  EXPECT_EQ(in.remaining(), 0u);
  // Reading exactly to the end does not end the stream; only a failed read does.
  EXPECT_FALSE(in.ended());
}

TEST(StringioTest, AnyNonZeroByteReadsAsTrue) {
  const Bytes bytes{0, 1, 2, 0xFF};
  InStream in(bytes);
  bool values[4] = {};
  for (bool& value : values) readBool(in, value);
  EXPECT_FALSE(values[0]);
  EXPECT_TRUE(values[1] && values[2] && values[3]);
}

TEST(StringioTest, LegacyStringsAreWindows1250) {
  const Bytes bytes = GoldenBytes().str8({0xAF, 0xF3, 0xB3, 0x77, 0x20, 0xA5, 0x9C}).bytes();
  InStream in(bytes);
  std::string text;
  // Legacy strings are read with false, one byte per character.
  ASSERT_TRUE(readString(in, false, text));
  EXPECT_EQ(text, "Żółw Ąś");
}

TEST(StringioTest, BrokenUtf16BecomesReplacementCharacters) {
  const Bytes bytes = GoldenBytes().i32(2).raw({0x00, 0xD8, 0x41, 0x00}).bytes();  // lone high surrogate, 'A'
  InStream in(bytes);
  std::string text;
  ASSERT_TRUE(readString(in, true, text));
  // The lone surrogate becomes U+FFFD, written as its three UTF-8 bytes, and decoding carries on
  // with the A.
  EXPECT_EQ(text,
            "\xEF\xBF\xBD"
            "A");
}

TEST(StringioTest, AShortReadEndsTheStreamAndLeavesTargetsAlone) {
  const Bytes bytes{1, 2, 3};
  InStream in(bytes);
  std::int32_t number = 42;
  // Three bytes cannot hold an int32, so the read fails, leaves the target as it was and ends the
  // stream.
  EXPECT_FALSE(readInt32(in, number));
  EXPECT_EQ(number, 42);
  EXPECT_TRUE(in.ended());
  std::uint8_t byte = 7;
  EXPECT_FALSE(readByte(in, byte)) << "the end is final even though bytes are left";
  EXPECT_EQ(byte, 7);
}

TEST(StringioTest, ImpossibleCountsEndTheStreamInsteadOfAllocating) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Each count asks for more bytes than are left: 0x7FFFFFFF units against 2 bytes, 2 units
  // needing 4 bytes against 3, and 1000 against 999.
  const Case cases[] = {
      {"string longer than the file", GoldenBytes().i32(0x7FFFFFFF).raw({0x41, 0}).bytes()},
      {"string one unit short", GoldenBytes().i32(2).raw({0x41, 0, 0x42}).bytes()},
      {"block longer than the file", GoldenBytes().i32(1000).raw(Bytes(999)).bytes()},
  };
  for (const Case& c : cases) {
    InStream in(c.bytes);
    std::string text = "kept";
    Bytes block{1};
    EXPECT_FALSE(readString(in, true, text) && readBlock(in, block)) << c.what;
    EXPECT_TRUE(in.ended()) << c.what;
    EXPECT_EQ(text, "kept") << c.what;
  }
}

TEST(StringioTest, ListCountsAreCheckedAgainstTheBytesLeft) {
  const Bytes fits = GoldenBytes().i32(3).raw(Bytes(12)).bytes();
  InStream a(fits);
  // The second argument is the size of one element. Three 4-byte elements fit in 12 bytes, while
  // four would need 16 and end the stream.
  EXPECT_EQ(readCount(a, 4), 3);
  EXPECT_FALSE(a.ended());

  const Bytes tooMany = GoldenBytes().i32(4).raw(Bytes(12)).bytes();
  InStream b(tooMany);
  EXPECT_EQ(readCount(b, 4), 0);
  EXPECT_TRUE(b.ended());

  const Bytes negative = GoldenBytes().i32(-5).raw(Bytes(12)).bytes();
  InStream c(negative);
  EXPECT_EQ(readCount(c, 4), 0);
  EXPECT_FALSE(c.ended()) << "a negative count reads as an empty list";
}

TEST(StringioTest, CheckTagConsumesTheTagEitherWay) {
  const Bytes tagged = GoldenBytes().tag("qv7 lib").i32(5).bytes();
  InStream a(tagged);
  // The tag's 8 bytes are consumed whether or not it matches, leaving only the 4-byte number.
  EXPECT_TRUE(checkTag(a, "qv7 lib"));
  EXPECT_EQ(a.remaining(), 4u);

  InStream b(tagged);
  EXPECT_FALSE(checkTag(b, "qv7 clb"));
  EXPECT_EQ(b.remaining(), 4u);

  // Without a NUL as the eighth byte the bytes are no tag, even though the first seven characters
  // match.
  const Bytes noNul = GoldenBytes().raw({'q', 'v', '7', ' ', 'l', 'i', 'b', 'X'}).bytes();
  InStream c(noNul);
  EXPECT_FALSE(checkTag(c, "qv7 lib"));
}

TEST(StringioTest, AnUntaggedFileIsReadAgainFromByteZero) {
  const Bytes legacy = GoldenBytes().i32(3).i32(0).i32(0).bytes();
  InStream in(legacy);
  // openTagged rewinds an untagged stream to byte zero, so the first int32 read is the legacy
  // file's 3. A stream too short for a tag is also treated as legacy, not ended.
  EXPECT_FALSE(openTagged(in, "qv7 lib"));
  std::int32_t first = 0;
  ASSERT_TRUE(readInt32(in, first));
  EXPECT_EQ(first, 3);

  const Bytes tiny{1, 2};
  InStream shortFile(tiny);
  EXPECT_FALSE(openTagged(shortFile, "qv7 lib"));
  EXPECT_FALSE(shortFile.ended()) << "too short for a tag is still a legacy file";
}

}  // namespace
