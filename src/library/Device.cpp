/*
 * Computes a fixture type's channel footprint, looks types up by id, and reads and writes a type
 * as a record. The record can sit inside other files or form a tagged standalone device file.
 */
#include "library/Device.h"

#include <algorithm>

#include "library/RecordIo.h"

std::int32_t LuDevice::channelCount() const {
  // Inactive functions report 0. The leading 0 gives a type with nothing active a count of 0,
  // while the dimmer list adds every entry's channel.
  return std::max({0, reset.highestChannel(), shutter.highestChannel(), intensity.highestChannel(),
                   strobe.highestChannel(), blackout.highestChannel(), lampOn.highestChannel(),
                   lampOff.highestChannel(), panTilt.highestChannel(), colour1.highestChannel(),
                   colour2.highestChannel(), gobo1.highestChannel(), gobo2.highestChannel(), effect1.highestChannel(),
                   effect2.highestChannel(), optic.highestChannel(), dimmers.highestChannel()});
}

std::shared_ptr<LuDevice> findDeviceById(const DeviceList& devices, std::int32_t id) {
  const auto found =
      std::find_if(devices.begin(), devices.end(), [id](const auto& device) { return device->id == id; });
  // Returns the stored shared object, not a copy, so later edits through it reach every holder.
  return found == devices.end() ? nullptr : *found;
}

void LuDevice::write(OutStream& out) const { writeRecord(out, *this); }

void LuDevice::read(InStream& in, bool hasHeader) { readRecord(in, *this, hasHeader); }

DeviceFile DeviceFile::read(std::span<const std::uint8_t> bytes) {
  InStream in(bytes);
  DeviceFile file;
  // Whether the tag was present is kept on the file and passed on to the record read.
  file.hasHeader = openTagged(in, kDeviceFileTag);
  file.device.read(in, file.hasHeader);
  return file;
}

Bytes deviceFileBytes(const LuDevice& device) {
  OutStream out;
  // The tag goes first so that DeviceFile::read finds it with openTagged.
  writeTag(out, kDeviceFileTag);
  device.write(out);
  return out.bytes();
}
