#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "common/Bytes.h"

// Stored records describe their fields once, in stored order and under their field names:
//
//   template <class Self, class Visit> static void fields(Self& self, Visit& visit);
//
// calls visit(name, field) or visit(name, field, Stored{...}) for each field. The same
// description drives the binary reader and writer (RecordIo.h) and the JSON form of lumetra-cli.
//
// A record whose stored form starts with a record version declares
// `static constexpr std::int32_t recordVersion`, the version written now; a record without one
// is read under the version of the record around it. A record may also declare:
//   oldestVersion, refusal: versions outside oldestVersion..recordVersion throw
//     UnsupportedFormat(refusal)
//   minBytes: its smallest stored size, to check a count of them against the bytes left
//   keptIfCut: cut short by the end of the file, the record stays as it was
//   jsonOrder: its field names in the order its JSON form shows them

inline constexpr std::int32_t kFirstVersion = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kLastVersion = std::numeric_limits<std::int32_t>::max();

// Which record versions hold a field, and in what form. Only the current form is written and
// shown as JSON; the older forms are read.
struct Stored {
  // The versions that hold the field here; a field that later moved away is only read here.
  std::int32_t since = kFirstVersion;
  std::int32_t until = kLastVersion;
  // Text: UTF-16 from this version on, 8-bit before.
  std::int32_t wideSince = 1;
  // A number stored as an int32 percent up to this version.
  std::int32_t percentUntil = kFirstVersion;
  // An array stored as a count and its elements; extra elements of a longer list are dropped.
  bool counted = false;
  // Each element of a list is read over the one before it.
  bool readOver = false;
  // Cut short by the end of the file, the field stays as it was.
  bool keptIfCut = false;

  bool holds(std::int32_t version) const { return since <= version && version <= until; }
  bool current() const { return until == kLastVersion; }
};

struct AnyFieldVisitor {
  template <class Field>
  void operator()(const char*, Field&, const Stored& = {}) {}
};

template <class T>
concept StoredRecord = requires(T& record, AnyFieldVisitor& visit) {
  T::fields(record, visit);
};

// A value stored as one of its members alone, such as a set of buttons as its pages.
template <class T>
concept StoredAsMember = requires(T& value) {
  T::stored(value);
};

template <class T>
constexpr bool hasRecordVersion = requires {
  T::recordVersion;
};

template <class T>
constexpr bool isKeptIfCut = requires {
  requires T::keptIfCut;
};

// The smallest stored size of one list element, so a count can be checked against the bytes left.
template <class T>
constexpr std::size_t minStoredBytes() {
  if constexpr (requires { T::minBytes; }) return T::minBytes;
  if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::string> || std::same_as<T, Bytes>) return 4;
  return 1;
}
