#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// What every reader must do with any input: not crash, and load something that, written and
// read again, is written the same way (so nothing is lost or changed by a save).
void checkLibraryReader(std::span<const std::uint8_t> bytes);
void checkDeviceReader(std::span<const std::uint8_t> bytes);
void checkClubReader(std::span<const std::uint8_t> bytes);
void checkGroupsReader(std::span<const std::uint8_t> bytes);
// The playback files also play what they load for a few output ticks.
void checkGeneratorsReader(std::span<const std::uint8_t> bytes);
void checkSequencesReader(std::span<const std::uint8_t> bytes);
void checkCuesReader(std::span<const std::uint8_t> bytes);
// The panel file also drives the control panel over the sample store.
void checkPanelReader(std::span<const std::uint8_t> bytes);

// qv7.cnf: read as the program reads it (UTF-8, else the legacy code page), written and read
// again unchanged.
void checkConfigReader(std::span<const std::uint8_t> bytes);
// A language file gives a table that answers every text.
void checkLanguageReader(std::span<const std::uint8_t> bytes);
// A fixture definition: every mode that imports gives a type that occupies exactly the mode's
// channels, keeps the model's limits and survives a .dev round trip.
void checkQxfReader(std::span<const std::uint8_t> bytes);

#define LUMETRA_FUZZ_TARGET(check)                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    check({data, size});                                                              \
    return 0;                                                                         \
  }
