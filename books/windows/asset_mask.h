// The inside of the asset window: the fields, choices, plan and picture of the asset in gAssetRec.
#pragma once

#include "frame/ui/mask.h"

namespace kob {

// The window's own controls, beside those of every record window.
enum AssetControl : ControlId {
  kAssetPictureButton = 140,
  kBookAssetButton = 141,
  kSellAssetButton = 142,
  kAssetMoneyAccountBox = 145,
  kAssetPlanList = 146,
  kAssetAccountBox = 147,
  kAssetVatAccountBox = 148,
  kAssetRateBox = 149,
  kStraightLineRadio = 151,
  kDecliningBalanceRadio = 152,
};

Mask AssetMask();

// Creates the controls; false when the chart, which must be open, has no account.
bool AddAssetControls();

// Sets the controls from the asset. An account that is not on offer gives way to the one shown in
// its place, so that nothing is saved or booked but what the user sees.
void AssetDetailPage();

// After the user has chosen an account, a VAT rate or a method.
void TakeAssetChoices();

// Cancelling removes the picture.
void ChooseAssetPicture();

}  // namespace kob
