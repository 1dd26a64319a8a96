#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "installation/Club.h"
#include "installation/InstallMemory.h"
#include "library/Library.h"

// Whether the typed address range may be installed, and what the dialog shows for it.
struct InstallAddressCheck {
  bool valid = false;
  std::int64_t endAddress = 0;  // within its universe; 0 when not valid
  std::int32_t busyChannels = 0;

  bool operator==(const InstallAddressCheck&) const = default;
};

// The install dialog: a new fixture of a library type, or an installed fixture's type, name,
// address and page. Every change of type or address checks the range at once.
class LuInstallDialog {
 public:
  // A new fixture: the remembered type and page, the first free address of that type.
  LuInstallDialog(const LuClub& club, const LuLibrary& library, std::size_t pageCount, LuInstallMemory& memory);
  // An installed fixture, edited on a copy: only its own type is offered.
  LuInstallDialog(const LuClub& club, const LuLibrary& library, std::size_t pageCount, const LuClubDevice& fixture,
                  LuInstallMemory& memory);

  bool isNew() const { return isNew_; }
  // The name the edited fixture had when the dialog opened.
  const std::string& editedName() const { return edited_.name; }
  // The rows of the "Available devices" grid.
  const DeviceList& types() const { return types_; }
  std::optional<std::size_t> typeRow() const;
  const LuDevice* type() const;
  // A new fixture is proposed the first free address of the type chosen.
  void selectType(std::size_t row);

  int universe() const { return universe_; }
  const std::string& startText() const { return startText_; }
  void setUniverse(int universe);
  void setStartText(std::string text);
  const InstallAddressCheck& addressCheck() const { return check_; }

  std::string name;
  int count = 1;
  int startIndex = 1;
  int page = 0;

  // OK: the fixture to install, or to put in place of the edited one, while its range is free;
  // the type and page are then remembered for the next install.
  std::optional<LuClubDevice> accept();

 private:
  std::int64_t absoluteStart() const;
  void proposeStart();
  void checkAddress();

  const LuClub& club_;
  const LuLibrary& library_;
  LuInstallMemory& memory_;
  bool isNew_;
  LuClubDevice edited_;  // its flags and icon position go into the result
  DeviceList types_;
  std::size_t typeRow_ = 0;
  int universe_ = 0;
  std::string startText_;
  InstallAddressCheck check_;
};
