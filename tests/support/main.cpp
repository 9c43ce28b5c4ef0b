/*
 * Runs the tests on Qt's offscreen platform, with one window layer that outlives them all.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/windows.h"

int main(int count, char** arguments) {
  testing::InitGoogleMock(&count, arguments);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_LOGGING_RULES", "default.warning=false", 0);
  const kob::WindowLayer layer("KOB-E/A");
  return RUN_ALL_TESTS();
}
