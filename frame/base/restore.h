// The record buffers are shared: a list that reads its rows overwrites the record being edited.
#pragma once

#include <utility>

namespace kob {

// Gives a variable its present value back when the scope ends, by whatever way.
template <class Value>
class [[nodiscard]] Restore {
 public:
  explicit Restore(Value& variable) : variable_(variable), value_(variable) {}
  Restore(const Restore&) = delete;
  ~Restore() { variable_ = std::move(value_); }

 private:
  Value& variable_;
  Value value_;
};

}  // namespace kob
