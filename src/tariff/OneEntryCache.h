#pragma once
// A cache of the last answer to one kind of question. The error value of the
// last request stays readable after the entry was emptied: a failed question
// still reports its error.

#include <cstdint>
#include <optional>
#include <utility>

namespace pt {

template <class Key, class Value> class tOneEntryCache {
public:
  // The cached value when the key equals the stored one; an empty cache matches nothing.
  const Value* Find(const Key& key) const {
    return entry_ && entry_->first == key ? &entry_->second : nullptr;
  }
  void Store(Key key, Value value) { entry_.emplace(std::move(key), std::move(value)); }
  void Clear() { entry_.reset(); }
  bool Empty() const { return !entry_.has_value(); }

  std::int32_t Error() const { return error_; }
  void SetError(std::int32_t error) { error_ = error; }

private:
  std::optional<std::pair<Key, Value>> entry_;
  std::int32_t error_ = 0;
};

} // namespace pt
