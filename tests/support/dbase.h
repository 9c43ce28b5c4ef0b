// dBase tables put together by hand, for what no other tool would write or write quickly.
#pragma once

#include <string>
#include <vector>

namespace kob {

struct DbaseColumn {
  std::string name;
  char type, length;
};

// Each row begins with its deletion mark.
std::string DbaseTable(const std::vector<DbaseColumn>& columns,
                       const std::vector<std::string>& rows);

}  // namespace kob
