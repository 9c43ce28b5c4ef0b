// Which records stand behind the rows of a list, on the screen and on paper.
#pragma once

#include <cstdint>

namespace kob {

enum class ListKind : uint8_t {
  kCustomers,
  kArticles,
  kArticles2,
  kOrders,
  kStaff,
  kAccounts,
  kClients,
  kDtaAccounts,
  kDtaBookings,
  kBookings,
  kAssets,
};

// Fills the record buffers that the placeholders of such a row read. The files must be open.
void LoadListRecords(ListKind kind, int32_t n);

}  // namespace kob
