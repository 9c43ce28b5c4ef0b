/*
 * Loads each picture at its first use and keeps the result, even an empty one, so a file added
 * later is not noticed.
 */
#include "frame/ui/pictures.h"

#include <map>

#include "frame/base/directories.h"

namespace kob {
namespace {

Bitmap Load(const std::string& name) {
  // One picture stands for the whole built-in set: if "Such" is there, no name is looked for on
  // disk.
  static const bool builtIn = LoadPicture("Such") != nullptr;
  if (builtIn) return LoadPicture(name);
  const std::string file = "GRAFIK\\" + name + ".BMP";
  const Bitmap bitmap = LoadBitmapFile(JoinPath(gProgramDir, file));
  return bitmap ? bitmap : LoadBitmapFile(JoinPath(gProgramDir, "..\\" + file));
}

}  // namespace

const Bitmap& ProgramBitmap(const std::string& name) {
  static std::map<std::string, Bitmap> loaded;
  const auto [entry, isNew] = loaded.try_emplace(name);
  if (isNew) entry->second = Load(name);
  return entry->second;
}

}  // namespace kob
