#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/Stringio.h"

// Stored records describe their fields once, in stored order and under their field names:
//
//   template <class Self, class Visit> static void fields(Self& self, Visit& visit);
//
// calls visit(name, field) for each field; the same description drives the binary reader and
// writer here and the JSON form of lumetra-cli. A record whose stored form starts with a record
// version declares `static constexpr std::int32_t recordVersion`, the version written now.

struct AnyFieldVisitor {
  template <class Field>
  void operator()(const char*, Field&) {}
};

template <class T>
concept StoredRecord = requires(T& record, AnyFieldVisitor& visit) {
  T::fields(record, visit);
};

template <class T>
constexpr bool hasRecordVersion = requires {
  T::recordVersion;
};

// The smallest stored size of one list element, so a count can be checked against the bytes left.
template <class T>
constexpr std::size_t minStoredBytes() {
  if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::string> || std::same_as<T, Bytes>) return 4;
  return 1;
}

// hasHeader: the file's tag matched, so versioned records carry their version. wide: strings
// are UTF-16; a versioned record decides it from its own version, others inherit it.
template <class T>
void readRecord(InStream& in, T& record, bool hasHeader, bool wide);

class RecordReader {
 public:
  RecordReader(InStream& in, bool hasHeader, bool wide) : in_(in), hasHeader_(hasHeader), wide_(wide) {}

  void operator()(const char*, std::int32_t& value) { readInt32(in_, value); }
  void operator()(const char*, std::uint8_t& value) { readByte(in_, value); }
  void operator()(const char*, bool& value) { readBool(in_, value); }
  void operator()(const char*, std::string& text) { readString(in_, wide_, text); }
  void operator()(const char*, Bytes& bytes) { readBlock(in_, bytes); }

  // A channel-value map: pairs in file order, the first of two equal keys wins.
  void operator()(const char*, std::map<std::int32_t, std::uint8_t>& map) {
    map.clear();
    const std::int32_t count = readCount(in_, 5);
    for (std::int32_t i = 0; i < count; ++i) {
      std::int32_t key = 0;
      std::uint8_t value = 0;
      readInt32(in_, key);
      readByte(in_, value);
      if (in_.ended()) break;
      map.emplace(key, value);
    }
  }

  // A list; an element cut short by the end of the file is dropped.
  template <class T>
  void operator()(const char*, std::vector<T>& list) {
    list.clear();
    const std::int32_t count = readCount(in_, minStoredBytes<T>());
    for (std::int32_t i = 0; i < count; ++i) {
      T element{};
      (*this)("", element);
      if (in_.ended()) break;
      list.push_back(std::move(element));
    }
  }

  template <StoredRecord T>
  void operator()(const char*, T& record) {
    readRecord(in_, record, hasHeader_, wide_);
  }

 private:
  InStream& in_;
  bool hasHeader_;
  bool wide_;
};

template <class T>
void readRecord(InStream& in, T& record, bool hasHeader, bool wide) {
  if constexpr (hasRecordVersion<T>) {
    std::int32_t version = 0;
    if (hasHeader) readInt32(in, version);
    wide = version > 0;
  }
  RecordReader reader(in, hasHeader, wide);
  T::fields(record, reader);
}

template <class T>
void writeRecord(OutStream& out, const T& record);

class RecordWriter {
 public:
  explicit RecordWriter(OutStream& out) : out_(out) {}

  void operator()(const char*, const std::int32_t& value) { writeInt32(out_, value); }
  void operator()(const char*, const std::uint8_t& value) { writeByte(out_, value); }
  void operator()(const char*, const bool& value) { writeBool(out_, value); }
  void operator()(const char*, const double& value) { writeFloat64(out_, value); }
  void operator()(const char*, const std::string& text) { writeString(out_, text); }
  void operator()(const char*, const Bytes& bytes) { writeBlock(out_, bytes); }

  void operator()(const char*, const std::map<std::int32_t, std::uint8_t>& map) {
    writeCount(out_, map.size());
    for (const auto& [key, value] : map) {
      writeInt32(out_, key);
      writeByte(out_, value);
    }
  }

  template <class T>
  void operator()(const char*, const std::vector<T>& list) {
    writeCount(out_, list.size());
    for (const T& element : list) (*this)("", element);
  }

  template <StoredRecord T>
  void operator()(const char*, const T& record) {
    writeRecord(out_, record);
  }

 private:
  OutStream& out_;
};

template <class T>
void writeRecord(OutStream& out, const T& record) {
  if constexpr (hasRecordVersion<T>) writeInt32(out, T::recordVersion);
  RecordWriter writer(out);
  T::fields(record, writer);
}
