// The wizard's statements of the demo (db/demo/kreator_demo.h, WizardDemoStatements): one statement
// for each of the fifteen templates of the statement wizard, filled as the wizard fills it for the
// articles of the current warehouse with the purchase prices, and saved as the wizard saves it, with
// the access rows of every group of the company. Runs after the step "zestawienia kreatora", whose
// field catalogue it reads.
#include <string>
#include <vector>

#include "db/demo/demo.h"
#include "db/demo/kreator_demo.h"
#include "designer/kreator_zestawien.h"
#include "designer/zapis_zestawienia.h"

namespace kv::productdb {

const std::vector<DemoStatement>& WizardDemoStatements() {
  // In the templates' order; the article lists and the stock show no period, the rest read
  // positions of the period.
  static const std::vector<DemoStatement> statements = {
      {"Szablon 0: Lista towarów i usług", "szablon kreatora: lista towarów i usług", false},
      {"Szablon 1: Oferta handlowa", "szablon kreatora: oferta handlowa ogólna", false},
      {"Szablon 2: Oferta dla kontrahenta", "szablon kreatora: oferta dla kontrahenta wskazanego przed wydrukiem", false},
      {"Szablon 3: Zestawienie przychodowe", "szablon kreatora: zestawienie przychodowe", true},
      {"Szablon 4: Zestawienie rozchodowe", "szablon kreatora: zestawienie rozchodowe", true},
      {"Szablon 5: Analiza sprzedaży", "szablon kreatora: analiza sprzedaży", true},
      {"Szablon 6: Analiza korekt sprzedaży", "szablon kreatora: analiza zwrotów do sprzedaży", true},
      {"Szablon 7: Analiza zwrotów do zakupów", "szablon kreatora: analiza zwrotów do zakupów", true},
      {"Szablon 8: Zestawienie ilościowo-wartościowe", "szablon kreatora: zestawienie ilościowo-wartościowe", true},
      {"Szablon 9: Stan magazynu", "szablon kreatora: aktualny stan magazynu", false},
      {"Szablon 10: Analiza obrotów", "szablon kreatora: analiza obrotów pozycji asortymentowych", true},
      {"Szablon 11: Ranking obrotów", "szablon kreatora: ranking według obrotów", true},
      {"Szablon 12: Ranking zysku", "szablon kreatora: ranking według zysku", true},
      {"Szablon 13: Ranking obrotów w kategoriach", "szablon kreatora: ranking według obrotów w kategoriach", true},
      {"Szablon 14: Sprzedaż z pozycjami dostaw", "szablon kreatora: analiza sprzedaży z pozycjami dostaw", true},
  };
  return statements;
}

namespace {

void SzablonyKreatora(DemoContext& d) {
  for (int s = 0; s < kLiczbaSzablonow; ++s) {
    OpcjeZestawienia opcje;
    PolaZestawienia pola;
    WypelnijSzablon(d.connection, s, 1, true, opcje, pola);
    kelda::RAPORT raport{};
    raport.NAZWA = std::string(WizardDemoStatements()[static_cast<std::size_t>(s)].name);
    raport.OPIS = std::string(WizardDemoStatements()[static_cast<std::size_t>(s)].what);
    const WynikZapisu w =
        ZapiszZestawienie(d.connection, raport, opcje, pola, true, d.userIds.empty() ? 1 : d.userIds.front(), d.companyId);
    if (!w.zapisano) throw db::DbError("DEMO", "dane demonstracyjne: szablon kreatora " + std::to_string(s) + ": " + w.komunikat);
  }
}

}  // namespace
}  // namespace kv::productdb

KV_DEMO_STEP("zestawienia kreatora: szablony", kv::productdb::SzablonyKreatora);
