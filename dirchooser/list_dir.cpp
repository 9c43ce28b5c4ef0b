/*
 * Runs the form on a static buffer, emptied first, and returns it.
 */
#include "dirchooser/list_dir.h"

#include "dirchooser/chooser_form.h"

const char* LIST_DIR(int32_t /*ignored*/) {
  static kob::ChooserResultBuffer result;
  result.front() = '\0';
  kob::TForm1(result).ShowModal();
  return result.data();
}
