#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/JsonFields.h"
#include "library/Stringio.h"

// The kinds of data file lumetra-cli can show as JSON and build back.
enum class DataFileKind { Library, Dev, Club, Groups, Cues, Sequences, Generators, Panel };

std::optional<DataFileKind> dataFileKindNamed(std::string_view name);
std::vector<std::string> dataFileKindNames();
// The kind whose tag the file starts with.
std::optional<DataFileKind> dataFileKindOf(std::span<const std::uint8_t> bytes);

// What the program's reader loads from the file, as one JSON object. Throws UnsupportedFormat
// where that reader rejects the file.
Json dumpDataFile(std::span<const std::uint8_t> bytes, DataFileKind kind);
// The file such JSON describes, in the current form. Throws JsonError.
Bytes packDataFile(const Json& json);
