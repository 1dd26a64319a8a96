#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "library/Chvalue.h"
#include "library/Colormix.h"
#include "library/Dimmer.h"
#include "library/Dimmers.h"
#include "library/Gobo.h"
#include "library/Optic.h"
#include "library/Pantilt.h"
#include "library/Stringio.h"

// A fixture type: what each DMX channel of one model of fixture does.
struct LuDevice {
  static constexpr std::int32_t recordVersion = 1;

  std::int32_t id = 0;
  std::string name;
  std::vector<std::string> description;  // one string per line
  Bytes picture;                         // a complete BMP file image
  LuChValue reset;
  LuShutter shutter;
  LuDimmer intensity = named("INTENSYWNOŚĆ");
  LuDimmer strobe = named("STROBO");
  LuChValue blackout;
  LuChValue lampOn;
  LuChValue lampOff;
  LuPanTilt panTilt;
  LuGobo colour1;
  LuColorMixer colour2;
  LuGobo gobo1;
  LuGobo gobo2;
  LuGobo effect1;
  LuGobo effect2;
  LuOptic optic;
  LuDimmers dimmers;

  // The fixture's footprint: the highest channel any function uses; 0 when none is active.
  std::int32_t channelCount() const;
  // Takes over an edited copy whole, so every installed fixture sharing this object sees it.
  void assign(const LuDevice& edited) { *this = edited; }

  void write(OutStream& out) const;
  void read(InStream& in, bool hasHeader);

  template <class Self, class Visit>
  static void fields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("description", self.description);
    visit("picture", self.picture);
    visit("reset", self.reset);
    visit("shutter", self.shutter);
    visit("intensity", self.intensity);
    visit("strobe", self.strobe);
    visit("blackout", self.blackout);
    visit("lampOn", self.lampOn);
    visit("lampOff", self.lampOff);
    visit("panTilt", self.panTilt);
    visit("colour1", self.colour1);
    visit("colour2", self.colour2);
    visit("gobo1", self.gobo1);
    visit("gobo2", self.gobo2);
    visit("effect1", self.effect1);
    visit("effect2", self.effect2);
    visit("optic", self.optic);
    visit("dimmers", self.dimmers.entries);
  }

  bool operator==(const LuDevice&) const = default;

 private:
  static LuDimmer named(const char* name) {
    LuDimmer dimmer;
    dimmer.name = name;
    return dimmer;
  }
};

// The library's fixture types, shared with the installed fixtures that use them.
using DeviceList = std::vector<std::shared_ptr<LuDevice>>;

// The first type with that id, or nothing.
std::shared_ptr<LuDevice> findDeviceById(const DeviceList& devices, std::int32_t id);

inline constexpr const char* kDeviceFileTag = "qv7 dev";

// An exported fixture type (".dev"): the tag and one device record.
struct DeviceFile {
  bool hasHeader = false;
  LuDevice device;

  static DeviceFile read(std::span<const std::uint8_t> bytes);
};

Bytes deviceFileBytes(const LuDevice& device);
