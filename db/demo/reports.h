#pragma once
// The report catalogue of the demo data: every report number of the dispatch tables with its
// Polish name, whether it has variants, the print modes it offers and its archive document kind;
// the places of call that list the reports; the variants the demo offers.
#include <vector>

namespace kv::productdb {

struct CatalogueReport {
  int number;
  const char* name;
  int variants;         // RAP:WARIANTY
  int textModes;        // RAP:TEKSTOWY: 0 graphic only, 1 graphic, fast and plain text, 2 graphic and plain text
  int archiveKind;      // RAP:RODZAJ_EDOK: object-type code of the e-document archive, 0 none
  int kind = 0;         // RAP:CRYSTAL: 0 built-in, 1 Crystal file, 3 designer statement, 4 report server, 5 analytics
  const char* file = "";
  const char* description = "";
};
const std::vector<CatalogueReport>& CatalogueReports();

struct CataloguePlace {
  const char* place;  // INTER_RAPORTMENU.ID_MENU: a place-of-call code or a statement group
  int report;
  int order;
};
const std::vector<CataloguePlace>& CataloguePlaces();

struct CatalogueVariant {
  int report;
  const char* name;
};
const std::vector<CatalogueVariant>& CatalogueVariants();

}  // namespace kv::productdb
