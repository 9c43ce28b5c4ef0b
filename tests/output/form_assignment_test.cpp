/*
 * Drives the dialog that assigns form files by scripted clicks and typed paths, then checks the
 * settings in memory and the configuration file on disk. The fixture puts two empty forms and a
 * freshly written configuration in place, so that each test starts from a known state. Calling
 * ReadConfig after the dialog shows what reached the disk.
 */
#include "output/editor/form_assignment.h"

#include "frame/settings/config.h"
#include "frame/settings/settings.h"
#include "tests/support/books.h"

namespace kob {
namespace {

class FormAssignment : public BooksTest {
 protected:
  FormAssignment() {
    PutHostBytes(home / "Neu.FOR", "");
    PutHostBytes(home / "Anders.FOR", "");
    WriteConfig();
  }
};

TEST_F(FormAssignment, StoresTheChoicesOnOkAndDropsThemOnCancel) {
  const std::string payment = gSettingsTexts[kPaymentForm];
  const auto choose = [&](const char* button, const char* file) {
    return std::vector<Step>{Click(button), Type(Typed(home / file) + '\n')};
  };
  std::vector<Step> steps = choose("Zahlschein", "Neu.FOR");
  steps.push_back(Click("Abbruch"));
  Play(FormAssignDialog, steps);
  EXPECT_EQ(gSettingsTexts[kPaymentForm], payment);

  steps = choose("Zahlschein", "Neu.FOR");
  for (const Step& step : choose("Lastschrift", "Anders.FOR")) steps.push_back(step);
  // Esc gives up the file choice for the third form, so OK must store the other two and leave this
  // one as it was.
  steps.insert(steps.end(), {Click("Umsatzsteuervor."), Press(Key::kEscape), Click("OK")});
  const std::string vatReturn = gSettingsTexts[kVatReturnForm];
  Play(FormAssignDialog, steps);
  ReadConfig();
  EXPECT_EQ(gSettingsTexts[kPaymentForm], "C:\\Neu.FOR");
  EXPECT_EQ(gSettingsTexts[kDebitForm], "C:\\Anders.FOR");
  EXPECT_EQ(gSettingsTexts[kVatReturnForm], vatReturn);
}

TEST_F(FormAssignment, AChoiceThatCannotBeSavedStaysInTheDialogAndIsNeverInForce) {
  const std::string payment = gSettingsTexts[kPaymentForm];
  const std::string settings = HostBytes(clientDir / "KOB_EA.CFG");
  const Step choose[] = {Click("Zahlschein"), Type(Typed(home / "Neu.FOR") + '\n')};
  // The failure is armed only after the path is typed, so that it strikes the write made by "OK".
  // The dialog stays open after the error is answered, hence the second "Abbruch".
  Play(FormAssignDialog, {choose[0], choose[1], [] { FailNthWrite(1); }, Click("OK"),
                          Answer("Fehler 61", "Abbruch"), Click("Abbruch")});
  EXPECT_EQ(gSettingsTexts[kPaymentForm], payment);
  EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), settings);

  Play(FormAssignDialog, {choose[0], choose[1], [] { FailNthWrite(1); }, Click("OK"),
                          Answer("Fehler 61", "Abbruch"), [] { FailNthWrite(2); }, Click("OK")});
  EXPECT_TRUE(WriteFailurePending());
  // Disarms the failure set for a second write, which the retried "OK" did not reach.
  FailNthWrite(0);
  ReadConfig();
  EXPECT_EQ(gSettingsTexts[kPaymentForm], "C:\\Neu.FOR");
}

}  // namespace
}  // namespace kob
