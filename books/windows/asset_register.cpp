/*
 * Runs the asset window by handing RunRecordWindow a set of callbacks that work on gAssetRec.
 * Booking, selling and editing go through AfterSaving, so that each dialog finds the asset already
 * stored as record n. The asset and account files stay open from before the window opens until
 * after it has closed.
 */
#include "books/windows/asset_register.h"

#include "books/windows/asset_booking.h"
#include "books/windows/asset_edit_dialog.h"
#include "books/windows/asset_list.h"
#include "books/windows/asset_mask.h"
#include "books/windows/asset_sale_dialog.h"
#include "books/windows/record_window.h"
#include "frame/store/navigation.h"
#include "output/lists/list_window.h"

namespace kob {
namespace {

enum AssetMenuItem { kBookItem = 22, kSellItem = 24, kEditItem = 26 };

bool Saved(int32_t n) { return SaveAssetRecord(n) == SaveResult::kSaved; }

// A save that does not succeed answers kNoRecord instead of a next record.
int32_t Accept(int32_t n) { return Saved(n) ? NextValidRecord(n, kAssetFile) : kNoRecord; }

int32_t Search() {
  return PickSearchHit(SearchAssets(gAssetRec), ListKind::kAssets, kAssetListTitle, gLayoutAssets);
}

// Unless the save succeeds the command does not run. Either way the input starts again at the
// first field.
Resume AfterSaving(void (*command)(int32_t), int32_t n) {
  if (Saved(n)) command(n);
  return Resume::kFirstField;
}

Resume RunCommand(int id, int32_t n) {
  switch (id) {
    case kBookItem:
    case kBookAssetButton: return AfterSaving(AssetBooking, n);
    case kSellItem:
    case kSellAssetButton: return AfterSaving(AssetSaleDialog, n);
    case kEditItem: return AfterSaving(AssetEditDialog, n);
    case kAssetPictureButton: ChooseAssetPicture(); return Resume::kFirstField;
    // The drop-downs and method buttons have no case of their own, so an id not named above is
    // treated as a choice, and the user stays in the same field.
    default: TakeAssetChoices(); return Resume::kSameField;
  }
}

void RunAssetWindow() {
  RecordWindow assets{
      .title = "Anlagenbuchhaltung: Abschreibungen (AfA)",
      .columns = 74,
      .menu = gAssetMenu,
      .helpTopic = "AfA-Bearbeiten",
      .mask = AssetMask(),
      .file = kAssetFile,
      .isNew = gRecordBlank,
      .read = ReadAssetRecord,
      .blank = BlankAssetRecord,
      .write = [](int32_t n) { return WriteRecordOrTell(kAssetFile, n, gAssetRec); },
      .save = SaveAssetRecord,
      .prepareCopy = [] { gAssetRec.nummer = kFreeKey; },
      .accept = Accept,
      .search = Search,
      .atThumb = [](int32_t n) { return NextValidRecord(n - 1, kAssetFile); },
      .showControls = AssetDetailPage,
      .command = RunCommand,
  };
  // Held in a variable so that the window lasts until the function returns.
  const Window window = OpenRecordWindow(assets);
  // Without an account on offer the window closes again at once.
  if (AddAssetControls()) RunRecordWindow(assets);
}

}  // namespace

void AssetRegister() {
  OpenDepreciationFile();
  OpenAccountFile();
  RunAssetWindow();
  CloseFile(kAccountFile.channel);
  CloseFile(kAssetFile.channel);
}

}  // namespace kob
