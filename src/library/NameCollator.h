#pragma once

#include <string_view>

struct UCollator;

// Orders names as the user's locale does, ignoring case.
class NameCollator {
 public:
  NameCollator();
  ~NameCollator();
  NameCollator(const NameCollator&) = delete;
  NameCollator& operator=(const NameCollator&) = delete;

  bool less(std::string_view a, std::string_view b) const;

 private:
  UCollator* collator_;
};
