/*
 * Checks readPictureFile, which returns a file's bytes only when they look like a BMP picture no
 * larger than kMaxPictureBytes. Otherwise it returns an Error message made of two pieces, the
 * reason and the path. The cases run as a table-driven loop over files in one TempDir.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/FileMessages.h"
#include "library/PictureFile.h"
#include "support/SampleData.h"
#include "support/TestFiles.h"

namespace {

TEST(PictureFileTest, TakesOnlyReadableBmpFilesUpToOneMebibyte) {
  struct Case {
    const char* name;
    std::optional<Bytes> contents;  // nothing: the file is not there
    const char* refusal;            // the message's first piece; nullptr when taken
  };
  // The size limit is inclusive: exactly kMaxPictureBytes is taken and one byte more is refused. A
  // PNG signature, a 14-byte header on its own and an empty file are all refused as not BMP, while
  // 26 bytes are accepted.
  const Case cases[] = {
      {"missing.bmp", std::nullopt, "Cannot read the file:\n"},
      {"largest.bmp", samplePicture(kMaxPictureBytes, 1), nullptr},
      {"too-large.bmp", samplePicture(kMaxPictureBytes + 1, 2), "The picture is larger than 1 MiB:\n"},
      {"png.bmp",
       Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "The file is not a BMP picture:\n"},
      {"header-only.bmp", samplePicture(14, 3), "The file is not a BMP picture:\n"},
      {"empty.bmp", Bytes{}, "The file is not a BMP picture:\n"},
      {"small.bmp", samplePicture(26, 4), nullptr},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // A case without contents writes nothing, so the read meets a missing file.
    if (c.contents) writeBytes(dir / c.name, *c.contents);
    const Expected<Bytes> picture = readPictureFile(dir / c.name);
    if (c.refusal == nullptr) {
      ASSERT_TRUE(picture) << c.name;
      EXPECT_EQ(*picture, *c.contents) << c.name;
      continue;
    }
    ASSERT_FALSE(picture) << c.name;
    EXPECT_EQ(picture.error().kind, MessageKind::Error) << c.name;
    ASSERT_EQ(picture.error().pieces.size(), 2u) << c.name;
    // The reason piece carries true in TextPiece's second field and the path piece carries false.
    EXPECT_EQ(picture.error().pieces[0], (TextPiece{c.refusal, true})) << c.name;
    EXPECT_EQ(picture.error().pieces[1], (TextPiece{(dir / c.name).string(), false})) << c.name;
  }
}

TEST(PictureFileTest, AFolderIsNoPicture) {
  // A folder gets exactly the same message as a file that cannot be read.
  TempDir dir;
  const Expected<Bytes> picture = readPictureFile(dir.path());
  ASSERT_FALSE(picture);
  EXPECT_EQ(picture.error(), cannotReadFile(dir.path()));
}

}  // namespace
