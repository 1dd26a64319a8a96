#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/DataFileJson.h"

// A source that cannot become a data file; the message names the file and the place in it.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Errors inside one source carry the place as JsonError ("where: message"); this adds the file.
template <class Body>
auto inSource(const std::filesystem::path& file, Body&& body) {
  try {
    return body();
  } catch (const JsonError& e) {
    throw SourceError(file.string() + e.what());
  }
}

[[noreturn]] void failAt(const std::string& where, const std::string& message);

Json readSourceJson(const std::filesystem::path& path);

// Replaces every "picture" string with the base64 of the BMP file it names, relative to data.
void inlinePictures(Json& json, const std::filesystem::path& data, const std::string& where);

// The fields of one source object, read with the rules of lumetra-cli's JSON form; keys it
// does not ask for are errors.
class SourceObject {
 public:
  SourceObject(const Json& json, std::string where);

  template <class T>
  void optional(const char* key, T& value) {
    if (const Json* field = find(key)) fromJson(*field, value, at(key));
  }
  template <class T>
  void required(const char* key, T& value) {
    const Json* field = find(key);
    if (!field) failAt(at(key), "missing");
    fromJson(*field, value, at(key));
  }
  // Marks the key as known; nullptr when absent.
  const Json* find(const char* key);
  std::string at(const char* key) const { return where_ + "." + key; }
  void finish() const;

 private:
  const Json& json_;
  std::string where_;
  std::vector<std::string> known_;
};

// Every entry of a source list has a name of its own.
void requireUniqueNames(const Json& list, const std::string& where);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);
