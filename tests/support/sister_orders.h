// A sister product's directory of orders, for the tests of the transfer into bookings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "books/records/sister_records.h"

namespace kob {

enum Customer : int32_t { kPlain, kExempt };
// The sister product's rates are 19 and 7 percent.
enum Article : int32_t { kFull, kReduced, kPerHundred, kDamaged, kDirectReduced = -10 };

struct Line {
  int32_t article;
  double price, quantity = 1, discount = 0, factor = 0;
};

struct Order {
  std::vector<Line> lines;
  double paid, open = 0;
  std::string number = "A", shipping = "", completed = "01.02.1996";
  int32_t customer = kPlain;
  uint16_t status = kOrderCompleted;
};

ArticleRecord MakeArticle(const char* vatIndex, double priceUnit);

// The customers, the articles and the settings of the invoicing product, whose orders' prices
// include the VAT or not. The client's transfer settings book to the test chart's sales accounts
// and the till.
void PutSisterProduct(const std::filesystem::path& sister, int priceMode);
void PutSisterSettings(const std::filesystem::path& file, int priceMode);

// The invoice numbers are the record numbers.
void PutSisterOrders(const std::filesystem::path& sister, const std::vector<Order>& orders,
                     const std::string& stem = "ORDHD", const std::string& lineStem = "LINES");

// One character an order: "x" when it is marked.
std::string TransferMarks(const std::filesystem::path& sister);

}  // namespace kob
