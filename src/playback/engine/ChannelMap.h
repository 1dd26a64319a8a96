#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Per-channel entries of a scene, kept in ascending channel order in one flat array: the
// playback walks them every tick, and position-based pairing and hinted look-ups stay cheap.
template <class T>
class ChannelMap {
 public:
  using Entry = std::pair<std::int32_t, T>;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& at(std::size_t index) const { return entries_[index]; }
  Entry& at(std::size_t index) { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  const T* find(std::int32_t channel) const { return findNear(channel, entries_.size()); }
  T* find(std::int32_t channel) { return const_cast<T*>(std::as_const(*this).find(channel)); }

  std::span<const Entry> entries() const { return entries_; }

  // Looks at position hint first: in a scene the entry sought is usually there.
  const T* findNear(std::int32_t channel, std::size_t hint) const { return findNearIn(entries_, channel, hint); }
  static const T* findNearIn(std::span<const Entry> entries, std::int32_t channel, std::size_t hint) {
    if (hint < entries.size() && entries[hint].first == channel) return &entries[hint].second;
    const auto it = std::lower_bound(entries.begin(), entries.end(), channel,
                                     [](const Entry& entry, std::int32_t c) { return entry.first < c; });
    return it != entries.end() && it->first == channel ? &it->second : nullptr;
  }
  T* findNear(std::int32_t channel, std::size_t hint) {
    return const_cast<T*>(std::as_const(*this).findNear(channel, hint));
  }

  void set(std::int32_t channel, T value) {
    const auto it = lowerBound(channel);
    if (it != entries_.end() && it->first == channel)
      entries_[static_cast<std::size_t>(it - entries_.begin())].second = std::move(value);
    else
      entries_.emplace(it, channel, std::move(value));
  }

  // Keeps an existing entry: in a stored file the first of two equal channels wins.
  void addIfAbsent(std::int32_t channel, T value) {
    const auto it = lowerBound(channel);
    if (it == entries_.end() || it->first != channel) entries_.emplace(it, channel, std::move(value));
  }

  void erase(std::int32_t channel) {
    const auto it = lowerBound(channel);
    if (it != entries_.end() && it->first == channel) entries_.erase(it);
  }

  template <class Predicate>
  void eraseIf(Predicate predicate) {
    std::erase_if(entries_, predicate);
  }

  void clear() { entries_.clear(); }

  // Entries in any order; of two equal channels the first wins, as when a file is read.
  static ChannelMap fromEntries(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    const auto last =
        std::unique(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first == b.first; });
    entries.erase(last, entries.end());
    ChannelMap map;
    map.entries_ = std::move(entries);
    return map;
  }

  bool operator==(const ChannelMap&) const = default;

 private:
  typename std::vector<Entry>::const_iterator lowerBound(std::int32_t channel) const {
    return std::lower_bound(entries_.begin(), entries_.end(), channel,
                            [](const Entry& entry, std::int32_t c) { return entry.first < c; });
  }

  std::vector<Entry> entries_;
};
