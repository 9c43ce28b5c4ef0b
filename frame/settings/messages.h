// Every warning and question of the program, by number. The texts live here and nowhere else.
#pragma once

#include <cstdint>

namespace kob {

enum class Message : int16_t {
  kSevereError = 0,
  kConfirmQuit = 1,
  kNotSaved = 2,
  kClientExists = 3,
  kClientHasData = 4,
  kNoClient = 5,
  kTextTooLong = 6,
  kLeaveEditor = 7,
  kSaveBeforeLeaving = 8,
  kDiscardText = 9,
  kBadNumber = 10,
  kDeleteBooking = 11,
  kBadDate = 12,
  kRecalculate = 13,
  kNoAccounts = 14,
  kImportFromInvoicing = 15,
  kImportFromTill = 16,
  kClearRecord = 17,
  kDeleteChart = 18,
  kDeleteBookings = 19,
  kDeleteDtaAccounts = 20,
  kDeleteDtaBookings = 21,
  kDeleteAssets = 22,
  kDeleteChosenData = 23,
  kAlreadyBookedAsSold = 24,
  kNothingDue = 25,
  kBookDepreciation = 26,
  kAssetStatusChanged = 27,
  kAssetChangeNotRebooked = 28,
  kNearlyEmpty = 29,
  kSellAsset = 30,
  kAlreadySold = 31,
  kDisketteFirst = 32,
  kNoDtaBookings = 33,
  kCopyRecord = 34,
  kNoSuchAccount = 35,
  kDeleteRecord = 36,
  kInsertReverseSide = 37,
  kLifeTooLong = 40,
  kAccountInUse = 41,
  kBackupFailed = 47,
  kBackupNow = 48,
  kInsertDiskette = 49,
  kImportFailed = 51,
  kEmptyList = 52,
  kNumbersUsedUp = 53,
  kNetworkBusy = 62,
};

enum class MessageButtons : uint8_t { kCancel, kOk, kYesNo, kYesNoCancel };
inline constexpr int kAnswerYes = 1, kAnswerNo = 2, kAnswerCancel = 3;

// Answers the button chosen, counted from 1. kSevereError and kNotSaved name the last error.
int ShowMessage(MessageButtons kind, Message number);

inline void Tell(Message number) { ShowMessage(MessageButtons::kCancel, number); }
inline bool Ask(Message number) {
  return ShowMessage(MessageButtons::kYesNo, number) == kAnswerYes;
}

}  // namespace kob
