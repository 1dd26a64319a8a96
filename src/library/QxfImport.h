#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Expected.h"
#include "common/UserMessage.h"
#include "library/Device.h"
#include "library/QxfDefinition.h"

// One mode of a fixture definition as a device type, and what became of each channel.
struct QxfImport {
  LuDevice device;
  // A line for each channel in channel order, then a line for each thing left out.
  std::vector<UserMessage> report;
};

// The mode with the most channels; the first of equals.
std::size_t largestQxfMode(const QxfDefinition& definition);
std::optional<std::size_t> findQxfMode(const QxfDefinition& definition, std::string_view name);

// The type occupies exactly the mode's channels. Refused, with the message to show, when the
// mode has no channels or more than a type addresses (256). sourceName is the file name the
// type's description names.
Expected<QxfImport> importQxfMode(const QxfDefinition& definition, std::size_t mode, std::string_view sourceName);
