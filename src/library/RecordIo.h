/*
 * Reads and writes stored records by walking each record's fields() description with a visitor.
 * readRecord chooses the version, first reading it for a versioned record when the file has a
 * header. It then hands a RecordReader to fields(), which reads only the fields that version holds
 * and recurses into nested records, lists, arrays and maps. writeRecord prefixes a versioned
 * record with recordVersion, and RecordWriter writes only each field's current form. The end of
 * the stream is checked after each element or keptIfCut copy, so a value cut short is dropped
 * rather than stored.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/FormatError.h"
#include "library/RecordDescription.h"
#include "library/Stringio.h"

// The binary form of stored records, read and written from their field descriptions.

// hasHeader: the file's tag matched, so versioned records carry their version. version: the
// version of the record around, for a record without one of its own.
template <class T>
void readRecord(InStream& in, T& record, bool hasHeader, std::int32_t version = 0);

class RecordReader {
 public:
  RecordReader(InStream& in, bool hasHeader, std::int32_t version)
      : in_(in), hasHeader_(hasHeader), version_(version) {}

  template <class Field>
  void operator()(const char*, Field& field, const Stored& stored = {}) {
    // A field outside since..until is skipped and keeps its value; a field with since 3 is skipped
    // under version 2.
    if (!stored.holds(version_)) return;
    if (!stored.keptIfCut) {
      read(field, stored);
      return;
    }
    // Reads into a copy, so a read cut short by the end of the stream leaves the field unchanged.
    Field copy = field;
    read(copy, stored);
    if (!in_.ended()) field = std::move(copy);
  }

 private:
  void read(std::int32_t& value, const Stored&) { readInt32(in_, value); }
  void read(std::uint8_t& value, const Stored&) { readByte(in_, value); }
  void read(bool& value, const Stored&) { readBool(in_, value); }
  void read(Bytes& bytes, const Stored&) { readBlock(in_, bytes); }
  // Wide once the version reaches wideSince; a versioned record read without a header has version
  // 0, so by default its text is read as 8-bit.
  void read(std::string& text, const Stored& stored) { readString(in_, version_ >= stored.wideSince, text); }

  void read(std::uint32_t& value, const Stored&) {
    std::int32_t bits = 0;
    // Only a successful read is stored; the bits are reinterpreted, so -1 becomes 4294967295.
    if (readInt32(in_, bits)) value = static_cast<std::uint32_t>(bits);
  }

  void read(double& value, const Stored& stored) {
    if (version_ > stored.percentUntil) {
      readFloat64(in_, value);
      return;
    }
    std::int32_t percent = 0;
    // In percent form a stored 50 becomes 0.5.
    if (readInt32(in_, percent)) value = percent * 0.01;
  }

  // A list; an element cut short by the end of the file is dropped.
  template <class T>
  void read(std::vector<T>& list, const Stored& stored) {
    std::vector<T> elements;
    const std::int32_t count = readCount(in_, minStoredBytes<T>());
    for (std::int32_t i = 0; i < count; ++i) {
      // With readOver an element starts as a copy of the one before, so fields its version lacks
      // keep that element's values.
      T element = stored.readOver && !elements.empty() ? elements.back() : T{};
      (*this)("", element);
      if (in_.ended()) break;
      elements.push_back(std::move(element));
    }
    list = std::move(elements);
  }

  template <class T, std::size_t N>
  void read(std::array<T, N>& array, const Stored& stored) {
    if (!stored.counted) {
      for (T& element : array) (*this)("", element);
      return;
    }
    array.fill(T{});
    // Extra elements are still read, keeping the stream in step, but are dropped: with N = 4 and
    // count 6, two are discarded, and a shorter count leaves the rest default.
    const std::int32_t count = readCount(in_, minStoredBytes<T>());
    for (std::int32_t i = 0; i < count; ++i) {
      T element{};
      (*this)("", element);
      if (in_.ended()) break;
      if (static_cast<std::size_t>(i) < N) array[static_cast<std::size_t>(i)] = std::move(element);
    }
  }

  // Maps keyed by channel: pairs in file order, the first of two equal keys wins.
  template <class V>
  void read(std::map<std::int32_t, V>& map, const Stored&) {
    map.clear();
    // emplace ignores a repeated key, so the first pair wins.
    for (auto& [key, value] : entries<V>()) map.emplace(key, std::move(value));
  }

  template <class Map>
    requires requires(std::vector<typename Map::Entry> entries) { Map::fromEntries(std::move(entries)); }
  void read(Map& map, const Stored&) {
    map = Map::fromEntries(entries<typename Map::Entry::second_type>());
  }

  template <StoredAsMember T>
  void read(T& value, const Stored& stored) {
    read(T::stored(value), stored);
  }

  template <StoredRecord T>
  void read(T& record, const Stored&) {
    readRecord(in_, record, hasHeader_, version_);
  }

  template <class V>
  std::vector<std::pair<std::int32_t, V>> entries() {
    std::vector<std::pair<std::int32_t, V>> found;
    // Each pair takes at least 4 bytes for its key plus its value's smallest stored size.
    const std::int32_t count = readCount(in_, 4 + minStoredBytes<V>());
    for (std::int32_t i = 0; i < count; ++i) {
      std::pair<std::int32_t, V> entry{};
      readInt32(in_, entry.first);
      (*this)("", entry.second);
      if (in_.ended()) break;
      found.push_back(std::move(entry));
    }
    return found;
  }

  InStream& in_;
  bool hasHeader_;
  std::int32_t version_;
};

template <class T>
void refuseUnknownVersion(std::int32_t version) {
  if constexpr (requires { T::oldestVersion; })
    if (version < T::oldestVersion || version > T::recordVersion) throw UnsupportedFormat(T::refusal);
}

template <class T>
void readRecord(InStream& in, T& record, bool hasHeader, std::int32_t version) {
  if constexpr (hasRecordVersion<T>) {
    // Without a header, a versioned record uses version 0, which is never checked.
    version = 0;
    if (hasHeader && readInt32(in, version)) refuseUnknownVersion<T>(version);
  }
  RecordReader reader(in, hasHeader, version);
  if constexpr (isKeptIfCut<T>) {
    T copy = record;
    T::fields(copy, reader);
    if (!in.ended()) record = std::move(copy);
  } else {
    T::fields(record, reader);
  }
}

template <class T>
void writeRecord(OutStream& out, const T& record);

class RecordWriter {
 public:
  explicit RecordWriter(OutStream& out) : out_(out) {}

  template <class Field>
  void operator()(const char*, const Field& field, const Stored& stored = {}) {
    // Only a field's current form is written; older forms exist only for reading.
    if (stored.current()) write(field, stored);
  }

 private:
  void write(const std::int32_t& value, const Stored&) { writeInt32(out_, value); }
  void write(const std::uint32_t& value, const Stored&) { writeInt32(out_, static_cast<std::int32_t>(value)); }
  void write(const std::uint8_t& value, const Stored&) { writeByte(out_, value); }
  void write(const bool& value, const Stored&) { writeBool(out_, value); }
  void write(const double& value, const Stored&) { writeFloat64(out_, value); }
  void write(const std::string& text, const Stored&) { writeString(out_, text); }
  void write(const Bytes& bytes, const Stored&) { writeBlock(out_, bytes); }

  template <class T>
  void write(const std::vector<T>& list, const Stored&) {
    writeCount(out_, list.size());
    for (const T& element : list) (*this)("", element);
  }

  template <class T, std::size_t N>
  void write(const std::array<T, N>& array, const Stored& stored) {
    // A counted array always writes N followed by all N elements.
    if (stored.counted) writeCount(out_, N);
    for (const T& element : array) (*this)("", element);
  }

  // Maps keyed by channel: pairs in key order.
  template <class Map>
    requires requires(const Map& map) { map.begin()->first; }
  void write(const Map& map, const Stored&) {
    writeCount(out_, map.size());
    for (const auto& [key, value] : map) {
      writeInt32(out_, key);
      (*this)("", value);
    }
  }

  template <StoredAsMember T>
  void write(const T& value, const Stored& stored) {
    write(T::stored(value), stored);
  }

  template <StoredRecord T>
  void write(const T& record, const Stored&) {
    writeRecord(out_, record);
  }

  OutStream& out_;
};

template <class T>
void writeRecord(OutStream& out, const T& record) {
  // Nested records also come through here, so each versioned record carries its own version.
  if constexpr (hasRecordVersion<T>) writeInt32(out, T::recordVersion);
  RecordWriter writer(out);
  T::fields(record, writer);
}
