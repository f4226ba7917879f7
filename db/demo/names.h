#pragma once
// Polish names, places and goods of the demo data.
#include <string>
#include <vector>

namespace kv::productdb::names {

struct Person {
  const char* first;
  bool female;
};
extern const std::vector<Person> kFirstNames;
// Surnames in their masculine form; Feminine() gives the feminine one (Nowak stays Nowak).
extern const std::vector<const char*> kSurnames;
std::string Feminine(const std::string& surname);

struct City {
  const char* name;
  const char* postalPrefix;  // "61" for Poznań: the code is 61-xxx
  const char* province;
};
extern const std::vector<City> kCities;
extern const std::vector<const char*> kStreets;  // "ul. Długa", "al. Jana Pawła II"
extern const std::vector<const char*> kProvinces;

// Building blocks of company names: "P.H.U. Elektro-Instal", "Budmax Sp. z o.o."
extern const std::vector<const char*> kCompanyStems;
extern const std::vector<const char*> kCompanyTrades;
extern const std::vector<const char*> kCompanyForms;

struct Good {
  const char* name;
  const char* unit;
  const char* vat;       // "23", "8", "5", "0", "zw"
  const char* kind;      // "Towar", "Usługa", "Opakowanie"
  int netPriceGrosze;    // typical net price in grosze
  const char* category;
};
extern const std::vector<Good> kGoods;
// Variants appended to a good's name to make more articles: "3x1,5", "biały", "16A" ...
extern const std::vector<const char*> kGoodVariants;

struct ForeignContractor {
  const char* name;
  const char* country;
  const char* city;
  const char* postalCode;
  const char* street;
  const char* vatPrefix;  // "DE"
};
extern const std::vector<ForeignContractor> kForeignContractors;

}  // namespace kv::productdb::names
