// The DTAUS file, in which transfers and direct debits go to the bank.
#pragma once

#include <cstdint>
#include <string>

namespace kob {

// Of the file written last, for its voucher.
inline int32_t gDtausCount = 0;
inline double gDtausSumAmounts = 0, gDtausSumAccounts = 0, gDtausSumBankCodes = 0;
inline std::string gDtausFileName;

}  // namespace kob
