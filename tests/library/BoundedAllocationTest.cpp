// Hand-made files that claim enormous counts must not make the readers allocate for them. This
// binary replaces the global allocator to record the largest single request.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "installation/Club.h"
#include "installation/Groups.h"
#include "library/Device.h"
#include "library/Library.h"
#include "playback/engine/Seque.h"
#include "playback/generators/PanTiltGen.h"
#include "support/TestFiles.h"

namespace {

// Largest single request passed to the replaced operator new since the last reset; it is atomic
// because any thread may allocate while a case runs.
std::atomic<std::size_t> largestRequest{0};

}  // namespace

// Replaces the global operator new for the whole test binary. The default array form of new calls
// this one, so array allocations are measured too.
void* operator new(std::size_t size) {
  std::size_t seen = largestRequest.load();
  // Raises the maximum without a lock. A failed compare_exchange_weak reloads seen, so the loop
  // stops once the stored value is at least size; spurious failures just retry.
  while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
  }
  // A zero-byte request still has to return a distinct non-null pointer, so at least one byte is
  // taken from malloc.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Both the unsized and the sized delete are replaced, so every block from malloc goes back through
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A count close to the largest int32_t, so a reader that sized a buffer from it would ask for
// gigabytes.
constexpr std::int32_t kHuge = 0x7FFFFFF0;

TEST(BoundedAllocationTest, HugeCountsAreNotTrusted) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::function<void(const Bytes&)> read;
  };
  const auto readLibrary = [](const Bytes& b) { LibraryFile::read(b); };
  const auto readDevice = [](const Bytes& b) { DeviceFile::read(b); };
  const auto readSequences = [](const Bytes& b) { SequencesFile::read(b); };
  // Each case writes a header that leads up to kHuge at the count named by its label. At most 64
  // bytes follow, so the reader runs out of data long before that count.
  const Case cases[] = {
      {"library types", GoldenBytes().tag("qv7 lib").i32(0).i32(kHuge).raw(Bytes(64)).bytes(), readLibrary},
      {"type name", GoldenBytes().tag("qv7 dev").i32(1).i32(1).i32(kHuge).raw(Bytes(64)).bytes(), readDevice},
      {"description lines", GoldenBytes().tag("qv7 dev").i32(1).i32(1).i32(0).i32(kHuge).bytes(), readDevice},
      {"picture", GoldenBytes().tag("qv7 dev").i32(1).i32(1).i32(0).i32(0).i32(kHuge).raw(Bytes(64)).bytes(),
       readDevice},
      {"reset pairs", GoldenBytes().tag("qv7 dev").i32(1).i32(1).i32(0).i32(0).i32(0).i32(kHuge).bytes(), readDevice},
      {"legacy name", GoldenBytes().i32(0).i32(1).i32(1).i32(kHuge).raw(Bytes(64)).bytes(), readLibrary},
      {"club fixtures", GoldenBytes().tag("qv7 clb").i32(1).i32(kHuge).raw(Bytes(64)).bytes(),
       [](const Bytes& b) { ClubFile::read(b); }},
      {"group members", GoldenBytes().tag("qv7 groups").i32(1).i32(1).i32(0).i32(0).i32(kHuge).bytes(),
       [](const Bytes& b) { GroupsFile::read(b); }},
      {"scenes", GoldenBytes().tag("qv7 seq").i32(1).i32(0).i32(1).i32(2).i32(1).i32(kHuge).raw(Bytes(64)).bytes(),
       readSequences},
      {"scene statuses",
       GoldenBytes().tag("qv7 seq").i32(1).i32(0).i32(1).i32(2).i32(1).i32(1).i32(2).i32(kHuge).raw(Bytes(64)).bytes(),
       readSequences},
      {"scene generators",
       GoldenBytes().tag("qv7 seq").i32(1).i32(0).i32(1).i32(2).i32(1).i32(1).i32(2).i32(0).i32(20).i32(kHuge).bytes(),
       readSequences},
      {"cue slots", GoldenBytes().tag("qv7 cue").i32(1).i32(0).i32(1).i32(4).i32(1).i32(kHuge).raw(Bytes(64)).bytes(),
       [](const Bytes& b) { CuesFile::read(b); }},
      {"presets", GoldenBytes().tag("qv7 gen").i32(1).i32(kHuge).raw(Bytes(64)).bytes(),
       [](const Bytes& b) { LuGenList::FromBytes(b); }},
  };
  for (const Case& c : cases) {
    // The maximum is reset for each case, so each assertion covers one reader only; 4096 bytes is
    // far below anything kHuge would need.
    largestRequest = 0;
    c.read(c.bytes);
    EXPECT_LT(largestRequest.load(), 4096u) << c.what;
  }
}

}  // namespace
