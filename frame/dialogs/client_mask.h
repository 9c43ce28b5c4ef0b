// The window for a client's name, address and tax office.
#pragma once

#include <cstdint>

namespace kob {

// The client file must be open.
void ClientMask(int32_t n);

}  // namespace kob
