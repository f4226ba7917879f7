// The demo's classifier fields of the user, which the designer's field choice offers in place of
// the catalogue's placeholders (docs/designer.md): the groups of the objects the designer knows and
// one it does not ("Zamówienie", never offered), active fields and a field no longer in use, and
// the values of the article and position fields (the contractor and document fields have theirs
// from the additional fields of the main demo data). Placeholders without a field (art.POLE3 ...)
// stay unoffered.
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/kreator_demo.h"

namespace kv::productdb {
namespace {

void KlasyfikatoryDemo(DemoContext& d) {
  db::Connection& c = d.connection;
  Rows grupy(c, "KLASYFIKATOR_GRUPA", {"KOD_KLAS_GRUPY", "NAZWA"});
  grupy.add({"ART", "Artykuł"});
  grupy.add({"KON", "Kontrahent"});
  grupy.add({"DH", "Dokument handlowy"});
  grupy.add({"DM", "Dokument magazynowy"});
  grupy.add({"PDM", "Pozycja dokumentu magazynowego"});
  grupy.add({"ZAM", "Zamówienie"});

  Rows pola(c, "KLASYFIKATOR_POLE",
            {"KOD_KLAS_GRUPY", "NAZWA_POLA_MAP", "NAZWA_POLA", "MASKA_POLA", "TYP_DANYCH", "CZY_AKTYWNE"});
  pola.add({"ART", "Pole1", "Producent", "s40", "tekst", 1});
  pola.add({"ART", "Pole2", "Okres gwarancji (miesiące)", "n4", "liczba całkowita", 1});
  pola.add({"ART", "Pole4", "Dawny kod grupy towarowej", "s10", "tekst", 0});
  pola.add({"KON", "Pole1", "Opiekun handlowy", "s40", "tekst", 1});
  pola.add({"KON", "Pole2", "Region", "s30", "tekst", 1});
  pola.add({"DH", "Pole1", "Numer umowy", "s30", "tekst", 1});
  pola.add({"DH", "Pole2", "Osoba kontaktowa", "s40", "tekst", 1});
  pola.add({"DH", "Pole3", "Dawne pole", "s20", "tekst", 0});
  pola.add({"DH", "Pole4", "Miejsce dostawy", "s40", "tekst", 1});
  pola.add({"DM", "Pole1", "Numer rejestracyjny pojazdu", "s15", "tekst", 1});
  pola.add({"DM", "Pole2", "Kierowca", "s40", "tekst", 1});
  pola.add({"PDM", "Pole1", "Partia", "s20", "tekst", 1});
  pola.add({"PDM", "Pole2", "Waga", "n-12`3", "liczba", 1});
  pola.add({"ZAM", "Pole1", "Termin realizacji", "s20", "tekst", 1});

  // The article fields of warehouse 1, the position fields of the designer's documents.
  Rows wartosci(c, "POLE_DODATKOWE_WARTOSC", {"TABELA", "ID_OBIEKTU", "POZYCJA", "WARTOSC"});
  const char* producenci[] = {"Elektro-Plast Nasielsk", "Kontakt-Simon", "Łódzkie Zakłady Kablowe", "Zamel"};
  const char* gwarancje[] = {"12", "24", "36"};
  std::vector<long long> artykuly;
  auto rs = c.query("select ID_ARTYKULU from ARTYKUL where ID_MAGAZYNU = 1 order by ID_ARTYKULU");
  while (rs->next()) artykuly.push_back(std::stoll(rs->text(0)));
  rs.reset();
  for (std::size_t i = 0; i < artykuly.size(); ++i) {
    wartosci.add({"Artykul", artykuly[i], 1, producenci[i % 4]});
    if (i % 3 != 2) wartosci.add({"Artykul", artykuly[i], 2, gwarancje[i % 3]});
  }
  std::vector<long long> pozycje;
  rs = c.query("select ID_POZ_DOK_MAG from POZYCJA_DOKUMENTU_MAGAZYNOWEGO where ID_POZ_DOK_MAG >= ? order by ID_POZ_DOK_MAG",
               {kFirstId});
  while (rs->next()) pozycje.push_back(std::stoll(rs->text(0)));
  rs.reset();
  for (std::size_t i = 0; i < pozycje.size(); ++i) {
    wartosci.add({"Pozycja_dokumentu_magazynowego", pozycje[i], 1,
                  "P/2024/" + std::to_string(101 + i / 4)});
    wartosci.add({"Pozycja_dokumentu_magazynowego", pozycje[i], 2, std::to_string(1 + i % 7) + ".250"});
  }
}

}  // namespace
}  // namespace kv::productdb

// After "zestawienia kreatora": the positions of its documents get their values.
KV_DEMO_STEP("zestawienia kreatora: pola klasyfikatorów",
             [](kv::productdb::DemoContext& d) { kv::productdb::KlasyfikatoryDemo(d); });
