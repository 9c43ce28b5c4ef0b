// The window in which the fixed assets are entered, written off and sold.
#pragma once

namespace kob {

void AssetRegister();

}  // namespace kob
