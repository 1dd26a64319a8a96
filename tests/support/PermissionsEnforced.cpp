#include "support/PermissionsEnforced.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The raw calls act on the calling thread alone, which is what the guard wants.
struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};

  bool read() { return ::syscall(SYS_capget, &header, data.data()) == 0; }
  bool write() { return ::syscall(SYS_capset, &header, data.data()) == 0; }
};

}  // namespace

PermissionsEnforced::PermissionsEnforced() {
  Capabilities caps;
  if (!caps.read()) throw std::runtime_error("capget failed");
  for (std::size_t i = 0; i < effective_.size(); ++i) effective_[i] = caps.data[i].effective;
  for (const int overriding : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    caps.data[CAP_TO_INDEX(overriding)].effective &= ~CAP_TO_MASK(overriding);
  if (!caps.write()) throw std::runtime_error("capset failed");
}

PermissionsEnforced::~PermissionsEnforced() {
  // Raising what is still permitted does not fail.
  Capabilities caps;
  if (caps.read()) {
    for (std::size_t i = 0; i < effective_.size(); ++i) caps.data[i].effective = effective_[i];
    caps.write();
  }
}
