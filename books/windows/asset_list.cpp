/*
 * Holds the asset and account files open while the live assets are listed for viewing, and closes
 * both before handing back the record the user picked.
 */
#include "books/windows/asset_list.h"

#include "frame/settings/settings.h"
#include "frame/store/registry.h"
#include "output/lists/list_window.h"

namespace kob {

int32_t AssetList() {
  OpenDepreciationFile();
  OpenAccountFile();  // for the columns that name accounts
  const int32_t picked = ShowRecordList(LiveRecords(kAssetFile), "AfAListe.TMP", ListKind::kAssets,
                                        ListMode::kView, kAssetListTitle, gLayoutAssets);
  CloseFile(kAccountFile.channel);
  CloseFile(kAssetFile.channel);
  return picked;
}

void ShowAssetList() { AssetList(); }

}  // namespace kob
