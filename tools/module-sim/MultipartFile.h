#pragma once

#include <optional>
#include <string>
#include <string_view>

// The content of the part named field in a multipart/form-data body, or nothing when the body
// is not multipart or has no such part.
std::optional<std::string> multipartFile(std::string_view contentType, std::string_view body, std::string_view field);
