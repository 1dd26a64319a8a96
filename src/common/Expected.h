#pragma once

#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <utility>

#include "common/UserMessage.h"

// What an operation that can fail for the user gives back: its value, or the message to show.
template <class T>
using Expected = tl::expected<T, UserMessage>;
using Status = Expected<void>;

inline tl::unexpected<UserMessage> Failure(UserMessage message) { return tl::unexpected(std::move(message)); }
// The message of a failed status, for an outcome that reports it beside other facts.
inline std::optional<UserMessage> messageOf(const Status& status) {
  if (status) return std::nullopt;
  return status.error();
}

// A failure told in words of the program's, shown as they are.
inline tl::unexpected<UserMessage> Failure(std::string text) {
  return Failure(UserMessage{MessageKind::Error, {{std::move(text), false}}, ButtonOk});
}
