// The sister products' files are another program's: their chains of order lines may loop, point
// anywhere or hold any numbers. The input is cut into the line file, its extra file and the article
// file; its first four bytes name the first line.
#include <filesystem>
#include <fstream>

#include "books/rules/order_sums.h"
#include "frame/settings/settings.h"
#include "frame/store/registry.h"
#include "fuzz/targets/input_file.h"
#include "platform/error.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kob;
  if (size < 4) return 0;
  static const fs::path folder = fs::path(ScratchFile("")).concat(".d");
  fs::create_directories(folder);
  std::string_view rest = Bytes(data + 4, size - 4);
  const size_t lines = std::min(rest.size(), size_t{data[0]} * kOrderLineFile.recordLength);
  Put(folder / "LINES.KDT", rest.substr(0, lines));
  rest.remove_prefix(lines);
  const size_t extras = std::min(rest.size(), size_t{data[1]} * kOrderLineExtraFile.recordLength);
  Put(folder / "LINES2.KDT", rest.substr(0, extras));
  rest.remove_prefix(extras);
  Put(folder / "GOODS.KDT", rest);

  gSisterMasterDir = gSisterOrderDir = Utf8ToAnsi(folder.string());
  gOrderKind = OrderKind::kOrders;
  Succeeds([&] {
    OpenOrderLineFiles();
    OpenArticleFile();
    OpenDirectArticleFile();
    OrderLineTotals(static_cast<double>(data[2]) - 1 + data[3] / 256.0);
  });
  CloseAllFiles();
  return 0;
}
