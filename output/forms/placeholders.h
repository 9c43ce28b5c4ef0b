// The names that forms and list columns may use, and what each stands for. Most read the record
// buffers as the caller has loaded them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kob {

// The index of the list row being shown.
inline int32_t gListRow = 0;

struct OrderSums {
  double open = 0, vat = 0, paid = 0, paidExempt = 0;
};

// What a run of the form interpreter has counted so far.
struct FormTotals {
  int page = 1;
  OrderSums run, section;
};
inline FormTotals gFormTotals;

// A width may cut a text, but never the digits of an amount.
enum class ValueKind { kText, kAmount };

struct PlaceholderValue {
  std::string text;
  ValueKind kind = ValueKind::kText;
};

// `name` is in upper case. Nothing for an unknown name; throws for an index out of range.
std::optional<PlaceholderValue> LookUpPlaceholder(const std::string& name);

}  // namespace kob
