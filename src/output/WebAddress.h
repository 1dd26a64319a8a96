#pragma once

#include <optional>
#include <string>
#include <string_view>

// "http://" and the module's address. The address comes from the module's own reply on the
// network, so only a dotted IPv4 address with an optional port is taken: anything else could
// point the request at another host or path.
std::optional<std::string> moduleBaseUrl(std::string_view address);
