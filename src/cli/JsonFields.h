/*
 * Converts stored records to and from ordered JSON by choosing a branch at compile time from the
 * value's type. toJson and fromJson recurse through records (T::fields visited by a JsonWriter or
 * JsonReader), member-stored types, base64 byte blocks, int32-keyed maps as [key, value] pair
 * arrays, vectors, fixed arrays and scalars. Readers pass a path such as where + ".key[2][1]" down
 * the recursion, so each JsonError names the place that failed. Fields whose Stored marker is not
 * current are skipped in both directions.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/Base64.h"
#include "library/RecordDescription.h"
#include "playback/engine/ChannelMap.h"

// The JSON form of stored records, driven by the same field descriptions as the binary form:
// records are objects under their field names, byte blocks base64, ordered maps arrays of
// [key, value] pairs in key order. Only the fields of the current version are shown.

using Json = nlohmann::ordered_json;

// Input that cannot become a data file; the message names the offending place.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// These traits separate containers from scalars in the constexpr chains; std::array gets its own
// trait because its length is fixed when read.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// Maps ordered by an int32 key, rebuilt from their entries.
template <class T>
struct OrderedMap : std::false_type {};
template <class V>
struct OrderedMap<std::map<std::int32_t, V>> : std::true_type {
  using Entry = std::pair<std::int32_t, V>;
  // Duplicate keys never reach here, because fromJson rejects them before building the map.
  static std::map<std::int32_t, V> fromEntries(std::vector<Entry> entries) { return {entries.begin(), entries.end()}; }
};
template <class V>
struct OrderedMap<ChannelMap<V>> : std::true_type {
  using Entry = std::pair<std::int32_t, V>;
  static ChannelMap<V> fromEntries(std::vector<Entry> entries) {
    return ChannelMap<V>::fromEntries(std::move(entries));
  }
};

template <class T>
Json toJson(const T& value);

struct JsonWriter {
  Json& object;

  template <class Field>
  void operator()(const char* key, const Field& field, const Stored& stored = {}) {
    if (stored.current()) object[key] = toJson(field);
  }
};

// A record may show its fields in another order than it stores them.
template <class T>
Json inJsonOrder(Json object) {
  // Keys are copied in jsonOrder's order. object.at throws if a listed key was never written, and
  // any written key not listed is dropped.
  if constexpr (requires { T::jsonOrder; }) {
    Json ordered = Json::object();
    for (const char* key : T::jsonOrder) ordered[key] = std::move(object.at(key));
    return ordered;
  } else {
    return object;
  }
}

template <class T>
Json toJson(const T& value) {
  // Branch order matters: Bytes is tested before the vector branch, so a byte block always becomes
  // base64 and never an array of numbers.
  if constexpr (StoredRecord<T>) {
    Json object = Json::object();
    JsonWriter writer{object};
    T::fields(value, writer);
    return inJsonOrder<T>(std::move(object));
  } else if constexpr (StoredAsMember<T>) {
    return toJson(T::stored(value));
  } else if constexpr (std::same_as<T, Bytes>) {
    return base64Encode(value);
  } else if constexpr (OrderedMap<T>::value) {
    Json pairs = Json::array();
    for (const auto& [key, element] : value) pairs.push_back(Json::array({key, toJson(element)}));
    return pairs;
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(toJson(element));
    return array;
  } else {
    // Any other type, such as a number, bool or string, goes through nlohmann's own conversion.
    return value;
  }
}

template <class T>
void fromJson(const Json& json, T& value, const std::string& where);

// Fills the fields an object names; a missing field keeps its default, an unknown one is an error.
class JsonReader {
 public:
  JsonReader(const Json& object, std::string where) : object_(object), where_(std::move(where)) {}

  template <class Field>
  void operator()(const char* key, Field& field, const Stored& stored = {}) {
    // A non-current field is neither read nor added to known_, so an object that names it is
    // rejected by rejectUnknownKeys as unknown.
    if (!stored.current()) return;
    known_.insert(key);
    // A missing key leaves the field untouched, so its default survives.
    if (const auto it = object_.find(key); it != object_.end()) fromJson(*it, field, where_ + "." + key);
  }

  // Must run after T::fields has visited every field, because known_ is filled only by operator().
  void rejectUnknownKeys() const {
    for (const auto& [key, unused] : object_.items())
      if (!known_.contains(key)) throw JsonError(where_ + ": unknown field \"" + key + "\"");
  }

 private:
  const Json& object_;
  std::string where_;
  std::set<std::string> known_;
};

inline std::int64_t integerIn(const Json& json, std::int64_t low, std::int64_t high, const std::string& where) {
  if (!json.is_number_integer()) throw JsonError(where + ": expected an integer");
  // Unsigned values above high become high + 1, so the range check rejects them instead of
  // get<int64_t> wrapping them negative. For example, 2^64-1 with high 2147483647 becomes
  // 2147483648 and fails.
  const std::int64_t value = json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(high)
                                 ? high + 1
                                 : json.get<std::int64_t>();
  if (value < low || value > high)
    throw JsonError(where + ": expected " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

template <class T>
void fromJson(const Json& json, T& value, const std::string& where) {
  if constexpr (StoredRecord<T>) {
    if (!json.is_object()) throw JsonError(where + ": expected an object");
    JsonReader reader(json, where);
    T::fields(value, reader);
    reader.rejectUnknownKeys();
  } else if constexpr (StoredAsMember<T>) {
    fromJson(json, T::stored(value), where);
  } else if constexpr (std::same_as<T, Bytes>) {
    if (!json.is_string()) throw JsonError(where + ": expected a base64 string");
    auto bytes = base64Decode(json.get<std::string>());
    if (!bytes) throw JsonError(where + ": invalid base64");
    value = std::move(*bytes);
  } else if constexpr (OrderedMap<T>::value) {
    if (!json.is_array()) throw JsonError(where + ": expected an array of [key, value] pairs");
    // Entries are sized up front and filled by index, and keys catches repeats: [[1,a],[1,b]]
    // fails at [1].
    std::vector<typename OrderedMap<T>::Entry> entries(json.size());
    std::set<std::int32_t> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Json& pair = json[i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2) throw JsonError(at + ": expected a [key, value] pair");
      const auto key = static_cast<std::int32_t>(integerIn(pair[0], INT32_MIN, INT32_MAX, at));
      if (!keys.insert(key).second) throw JsonError(at + ": key " + std::to_string(key) + " given twice");
      entries[i].first = key;
      fromJson(pair[1], entries[i].second, at + "[1]");
    }
    value = OrderedMap<T>::fromEntries(std::move(entries));
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) throw JsonError(where + ": expected an array");
    // assign resets the vector to default elements of the JSON's length, so each element starts
    // from its defaults before its JSON is read.
    value.assign(json.size(), {});
    for (std::size_t i = 0; i < json.size(); ++i) fromJson(json[i], value[i], where + "[" + std::to_string(i) + "]");
  } else if constexpr (IsArray<T>::value) {
    // Fixed arrays require the exact length: a three-entry array rejects two or four entries.
    if (!json.is_array() || json.size() != value.size())
      throw JsonError(where + ": expected an array of " + std::to_string(value.size()) + " entries");
    for (std::size_t i = 0; i < json.size(); ++i) fromJson(json[i], value[i], where + "[" + std::to_string(i) + "]");
  } else if constexpr (std::same_as<T, double>) {
    if (!json.is_number()) throw JsonError(where + ": expected a number");
    value = json.get<double>();
  } else if constexpr (std::same_as<T, bool>) {
    if (!json.is_boolean()) throw JsonError(where + ": expected true or false");
    value = json.get<bool>();
  } else if constexpr (std::same_as<T, std::string>) {
    if (!json.is_string()) throw JsonError(where + ": expected a string");
    value = json.get<std::string>();
  } else {
    // integerIn works in int64, which holds every value of these types.
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(std::int32_t));
    // Narrow integers are checked against their own limits, so a uint8_t field rejects 256 and -1.
    value = static_cast<T>(integerIn(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), where));
  }
}
