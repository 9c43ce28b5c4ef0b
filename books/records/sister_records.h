// The customers, articles and orders of the sister products KOB-Faktura and KOB-Kasse. Their files
// are open only while the order transfer runs.
#pragma once

#include <string>

#include "frame/store/fields.h"
#include "frame/store/registry.h"

namespace kob {

inline constexpr uint16_t kVatExempt = 1;  // in CustomerRecord::mwst

struct CustomerRecord {
  Text<13> nummer, anrede, kennung;
  Text<61> firma, name;
  Text<26> vorname;
  Text<61> strasse;
  Text<10> plz;
  Text<41> ort;
  Text<21> telefon, telefax;
  Text<51> bemerkung1, bemerkung2;
  Text<16> kontakt, umsatz;
  Flags16 mwst;
  Int32 specialData;
  Unused<22> unused;
  Text<5> land;
  Unused<21> spare;
  Text<3> mahn1, mahn2;
  Text<7> extraRecord;
};
static_assert(sizeof(CustomerRecord) == kCustomerFile.recordLength);

struct ContactPerson {
  Text<60> name;
  Text<21> telefon, telefax;
};

// Forms can name the fields of these two, but their files are never read.
struct CustomerExtraRecord {
  Int32 owner;
  Text<61> strasse2;
  Text<10> plz2;
  Text<41> ort2;
  Text<21> telefon2, telefax2;
  std::array<ContactPerson, 3> ansprechpartner;
  Unused<4> unused;
};
static_assert(sizeof(CustomerExtraRecord) == 468);

struct SpecialDataRecord {
  Int32 customer;
  Int8 vk, rabatt;
  Text<13> zusatznr;
  Text<31> zusatz1, zusatz2;
  Text<16> egid;
  Text<31> bank;
  Text<13> bankleitzahl, kontonummer;
  Unused<2> unused;
};
static_assert(sizeof(SpecialDataRecord) == 156);

enum ArticleFlags : uint16_t { kNoDiscount = 1, kNotStocked = 2, kNoCommission = 4 };

struct ArticleRecord {
  Unused<13> unused0;
  Text<2> umsatzsteuer;  // index into gVatRates
  Text<62> bezeichnung1, bezeichnung2;
  Text<8> einheit;
  Text<11> ek, vk, vk2, vk3;
  Text<39> bemerkung;
  Unused<4> unused230;
  Text<13> warengruppe;
  Flags16 flags;
  Double reservedLink;
  Double priceUnit;
  Unused<8> unused265;
  Text<21> nummer;
  Unused<24> unused294;
  Text<62> bezeichnung3, bezeichnung4;
};
static_assert(sizeof(ArticleRecord) == kArticleFile.recordLength);

struct OrderRecord {
  Int32 customer;
  Text<13> nummer;
  Text<16> bestelldatum, datum, beardatum;
  Text<29> bestellart, versandart;
  Double offen, beglichen;
  std::array<Text<56>, 4> bemerkung;
  Double firstLine;  // a record number; -1 for none
  Flags16 status;
};
static_assert(sizeof(OrderRecord) == kOrderFile.recordLength);

inline constexpr uint16_t kOrderCompleted = 0x0002;  // in OrderRecord::status
inline constexpr uint16_t kInvoicePrinted = 0x0080;  // likewise
inline constexpr uint16_t kTransferredFlag = 1;      // in OrderExtraRecord::flags

struct OrderExtraRecord {
  std::array<Int32, 2> leadingLinks;
  Unused<45> unused8;
  Text<21> zusatz;
  Text<13> invoiceNumber;
  Unused<70> unused87;
  std::array<Int32, 2> trailingLinks;
  Flags16 flags;
};
static_assert(sizeof(OrderExtraRecord) == kOrderExtraFile.recordLength);

struct OrderLineRecord {
  Int32 article;  // -1 for none; -10 and below stand for the direct articles from 0 on
  Double quantity, unitPrice;
  Double discount;  // in percent
  Double nextLine;  // -1 behind the last
};
static_assert(sizeof(OrderLineRecord) == kOrderLineFile.recordLength);

struct OrderLineExtraRecord {
  std::array<Int32, 2> links;
  Text<20> firstText;
  Text<10> secondText;
  Double factor;
};
static_assert(sizeof(OrderLineExtraRecord) == kOrderLineExtraFile.recordLength);

inline CustomerRecord gCustomerRec;
inline CustomerExtraRecord gCustomerExtraRec;
inline SpecialDataRecord gSpecialDataRec;
inline ArticleRecord gArticleRec;
inline OrderRecord gOrderRec;
inline OrderExtraRecord gOrderExtraRec;
inline OrderLineRecord gOrderLineRec;
inline OrderLineExtraRecord gOrderLineExtraRec;

// The readers give the blank record for one that is outside its file, deleted or unreadable.
void ReadCustomerRecord(int32_t n);
void ReadArticleRecord(int32_t n);
void ReadDirectArticleRecord(int32_t reference);
int32_t ReadOrderRecord(int32_t n);  // answers the order's customer
void ReadOrderLineRecord(double n);

// Writes both parts of the order, the one with the transfer mark last. Throws when it cannot.
void SaveOrderRecord(int32_t n);

void BlankCustomerRecord();
void BlankArticleRecord();
void BlankOrderRecord(int32_t customer);
void BlankOrderLineRecord();

// Of the order in gOrderRec.
std::string OrderStatusText();
std::string PurchaseStatusText();

}  // namespace kob
