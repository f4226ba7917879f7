// Demo rows of the sibling components: example scripts of the report launch slots, inactive, for
// the slot editor to show what a script looks like, and the right to edit them; the standard
// descriptions of financial documents.
#include "db/demo/demo.h"
#include "platform/suldef/suldef.h"

// Adds the right to edit slot scripts and two sample scripts, one that runs before a report and
// one for after its window closes. Both are stored with AKTYWNY 0, and each is a single text
// assembled from adjacent literals.
KV_DEMO_STEP("siblings: skrypty gniazd", [](kv::productdb::DemoContext& d) {
  kv::productdb::Rows rights(d.connection, "UPRAWNIENIE", {"NAZWA", "OPIS", "DOMYSLNE"});
  rights.add({std::string(kv::suldef::kSlotEditRight),
              std::string("Edycja skryptów gniazd wykonywanych przy uruchamianiu raportów"), 0LL});
  kv::productdb::Rows slots(d.connection, "SUL_SLOT",
                            {"NAZWA", "GRUPA", "OPIS", "SKRYPT", "AKTYWNY", "ID_UZYTKOWNIKA", "DATA_ZMIANY"});
  // Without demo users the scripts are credited to user 0.
  const double admin = d.userIds.empty() ? 0 : d.userIds.front();
  // The first query returns a row, with 0, only for a blocked contractor; otherwise it returns
  // none. The line breaks inside the text are needed: an SQL "--" comment runs to the end of its
  // line and would swallow the query after it.
  slots.add({std::string("XGWW1"), std::string("WYDRUKI"),
             std::string("Przed uruchomieniem raportu: bez wydruków dla zablokowanych kontrahentów"),
             std::string("-- wstrzymuje wydruk dokumentu zablokowanego kontrahenta\n"
                         "select 0 as [$Wynik]\n"
                         "from DOKUMENT_HANDLOWY d join KONTRAHENT k on k.ID_KONTRAHENTA = d.ID_KONTRAHENTA\n"
                         "where d.ID_DOKUMENTU_HANDLOWEGO = $IdDokumentu and k.ZABLOKOWANY = 1;\n"
                         "-- nazwa pliku PDF z numeru dokumentu\n"
                         "select d.NUMER as [$Raport_NazwaRaportuPDF]\n"
                         "from DOKUMENT_HANDLOWY d where d.ID_DOKUMENTU_HANDLOWEGO = $IdDokumentu"),
             0LL, admin, static_cast<long long>(d.today)});
  // The call is split over two literals in the middle of its arguments; they join without a line
  // break.
  slots.add({std::string("XGWW2"), std::string("WYDRUKI"), std::string("Po zamknięciu okna wydruku: zapis w dzienniku"),
             std::string("-- zapisuje w dzienniku aktywności każde zamknięcie okna wydruku dokumentu\n"
                         "call VN_ZapiszDoLogu(1, 0, $IdUzytkownika, $IdDokumentu, 'WYDRUK', 2, "
                         "$Raport_KontekstUruchomienia, 3)"),
             0LL, admin, static_cast<long long>(d.today)});
});

// Each description is stored for company 1 without an id.
KV_DEMO_STEP("siblings: opisy dokumentów finansowych", [](kv::productdb::DemoContext& d) {
  kv::productdb::Rows descriptions(d.connection, "OPIS_DOK_POZ_FIN", {"ID_FIRMY", "OPIS"});
  for (const char* text : {"Zapłata za fakturę", "Zaliczka na poczet dostawy", "Zwrot nadpłaty", "Opłata bankowa"})
    descriptions.add({1LL, std::string(text)});
});
