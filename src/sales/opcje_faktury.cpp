/*
 * Turns the text keys of the current printout variant into one OpcjeFaktury record, with a
 * separate loader for each kind of invoice or correction. Each loader starts from the record's
 * defaults, fills the subset of fields its printout uses and returns the record by value. Three
 * loaders assign field by field, and two hand a table of keys and member pointers to
 * WczytajKlucze. Number keys pass through Liczba, while Sortowanie and PolaDodatkowe are taken as
 * text. Nothing is cached here, so the variant must already be the current one when a loader is
 * called. The top margin stays outside the record and has its own function.
 */
#include "sales/opcje_faktury.h"

#include <string_view>
#include <utility>

#include "platform/runtime/utf8.h"
#include "platform/sulrun/variants.h"

namespace kv {

namespace {

// Gives 0 both for an empty key and for a stored "0". A caller that must tell the two apart has to
// look at the raw text first, as the margin code does.
std::int32_t Liczba(std::string_view klucz) { return sulrun::LiczbaParametru(klucz); }

}  // namespace

// Each key is spelled twice, as a member and as a string, and the compiler checks only the member.
// A misspelt string reads as a missing key and quietly gives 0. The corrections' own fields, from
// PozPrzedKorekta to DrukujTylkoPozKor, are not read and keep 0.
OpcjeFaktury WczytajOpcjeFaktury() {
  // The member initialisers give 0 for the numbers, except 10 for MarginesBoczny, and empty texts,
  // so a field without an assignment below still has a defined value.
  OpcjeFaktury o;
  o.DrukujDM = Liczba("DrukujDM");
  o.DrukujNaleznosci = Liczba("DrukujNaleznosci");
  o.NaleznosciKontrPlat = Liczba("NaleznosciKontrPlat");
  o.DrukujIKat = Liczba("DrukujIKat");
  o.DrukujPKW_SWW = Liczba("DrukujPKW_SWW");
  o.DrukujPracownika = Liczba("DrukujPracownika");
  o.NapisKopiaOrg = Liczba("NapisKopiaOrg");
  o.DrukujSpecZamKli = Liczba("DrukujSpecZamKli");
  o.DrukujSpecIlosci = Liczba("DrukujSpecIlosci");
  o.ZmianaSprzedawcyOdb = Liczba("ZmianaSprzedawcyOdb");
  o.OdstepSprzNab = Liczba("OdstepSprzNab");
  o.DrukujIdKlienta = Liczba("DrukujIdKlienta");
  o.DrukujKodyEgz = Liczba("DrukujKodyEgz");
  // Taken as it stands, even when empty; only WczytajOpcjeKorekty puts the default order in its
  // place.
  o.Sortowanie = sulrun::WARTOSCPARAMETRU("Sortowanie");
  o.KolumnaBold = Liczba("KolumnaBold");
  o.PolaDodatkowe = sulrun::WARTOSCPARAMETRU("PolaDodatkowe");
  o.PrzedPoPozycjach = Liczba("PrzedPoPozycjach");
  o.DrukujOpisWyceny = Liczba("DrukujOpisWyceny");
  o.DrukujWage = Liczba("DrukujWage");
  o.DrukujInfCeneNB = Liczba("DrukujInfCeneNB");
  o.DrukujUwagi = Liczba("DrukujUwagi");
  o.BezPodpisow = Liczba("BezPodpisow");
  o.NrSeriiDataWaznosci = Liczba("NrSeriiDataWaznosci");
  o.PozycjeRozdzielajLinia = Liczba("PozycjeRozdzielajLinia");
  o.UkryjRabat = Liczba("UkryjRabat");
  o.Podsumowanie2Fzal = Liczba("Podsumowanie2Fzal");
  o.DrukujOpisPozycji = Liczba("DrukujOpisPozycji");
  o.DrukujDateDokFinFzal = Liczba("DrukujDateDokFinFzal");
  o.DataSprzedazyCiagla = Liczba("DataSprzedazyCiagla");
  o.DrukujKGO = Liczba("DrukujKGO");
  o.NieDrukujNazwyCD = Liczba("NieDrukujNazwyCD");
  o.KontoSwift = Liczba("KontoSwift");
  o.SklejajNazInd = Liczba("SklejajNazInd");
  o.DrukujZaliczki = Liczba("DrukujZaliczki");
  // An empty key leaves 0 here. The width of 26 is not filled in, so code using the field has to
  // treat 0 as 26.
  o.DlugoscNazwyTxt = Liczba("DlugoscNazwyTxt");
  o.ZaliczkaZadatek = Liczba("ZaliczkaZadatek");
  o.DrukujKwoteRabatu = Liczba("DrukujKwoteRabatu");
  o.Certyfikat = Liczba("Certyfikat");
  o.UkryjPlatnika = Liczba("UkryjPlatnika");
  o.DrukujGodzine = Liczba("DrukujGodzine");
  o.DopisekWDT = Liczba("DopisekWDT");
  o.OpisKursuCenWal = Liczba("OpisKursuCenWal");
  o.DrukujAkcyze = Liczba("DrukujAkcyze");
  o.PunktyProgLojal = Liczba("PunktyProgLojal");
  o.DrukujDokFin = Liczba("DrukujDokFin");
  o.PunktyProgLojalBezWart = Liczba("PunktyProgLojalBezWart");
  o.DrukujKodKreskowy = Liczba("DrukujKodKreskowy");
  o.DrukujMomenty = Liczba("DrukujMomenty");
  o.NieDrukujDatyDostawy = Liczba("NieDrukujDatyDostawy");
  o.DrukujFakturaDlaRachunku = Liczba("DrukujFakturaDlaRachunku");
  o.DrukujMarzaUrzedowa = Liczba("DrukujMarzaUrzedowa");
  o.UkryjFormePlatnosci = Liczba("UkryjFormePlatnosci");
  o.ZamienNapisPlatnik = Liczba("ZamienNapisPlatnik");
  o.CentrujNumer = Liczba("CentrujNumer");
  // The raw text is tested because Liczba alone would turn an empty key into a margin of 0. An
  // empty text gives 10, "0" gives 0 and "15" gives 15; a text that is no number gives 0, not 10.
  o.MarginesBoczny = utf8::Clip(sulrun::WARTOSCPARAMETRU("MarginesBoczny")).empty() ? 10 : Liczba("MarginesBoczny");
  return o;
}

// Fills the same record as the invoice loader but from a different set of keys. Invoice options
// such as DrukujDM, DrukujWage or DrukujKGO are not read, so they stay 0 even if the variant holds
// them.
OpcjeFaktury WczytajOpcjeKorekty() {
  OpcjeFaktury o;
  o.DrukujIKat = Liczba("DrukujIKat");
  o.DrukujPKW_SWW = Liczba("DrukujPKW_SWW");
  o.DrukujPracownika = Liczba("DrukujPracownika");
  o.NapisKopiaOrg = Liczba("NapisKopiaOrg");
  o.DrukujSpecZamKli = Liczba("DrukujSpecZamKli");
  o.ZmianaSprzedawcyOdb = Liczba("ZmianaSprzedawcyOdb");
  o.DrukujIdKlienta = Liczba("DrukujIdKlienta");
  o.DrukujKodyEgz = Liczba("DrukujKodyEgz");
  o.KolumnaBold = Liczba("KolumnaBold");
  o.PolaDodatkowe = sulrun::WARTOSCPARAMETRU("PolaDodatkowe");
  o.PrzedPoPozycjach = Liczba("PrzedPoPozycjach");
  o.DrukujUwagi = Liczba("DrukujUwagi");
  o.BezPodpisow = Liczba("BezPodpisow");
  o.NrSeriiDataWaznosci = Liczba("NrSeriiDataWaznosci");
  o.PozycjeRozdzielajLinia = Liczba("PozycjeRozdzielajLinia");
  o.UkryjRabat = Liczba("UkryjRabat");
  o.DrukujOpisPozycji = Liczba("DrukujOpisPozycji");
  o.Sortowanie = sulrun::WARTOSCPARAMETRU("Sortowanie");
  // Replaces only an empty order. A non-empty text that names no known order passes through
  // unchanged, so the code that sorts still has to cope with it.
  if (o.Sortowanie.empty()) o.Sortowanie = kSortowanieDomyslne;
  o.DrukujDateDokFinFzal = Liczba("DrukujDateDokFinFzal");
  o.DataSprzedazyCiagla = Liczba("DataSprzedazyCiagla");
  o.NieDrukujNazwyCD = Liczba("NieDrukujNazwyCD");
  o.KontoSwift = Liczba("KontoSwift");
  o.SklejajNazInd = Liczba("SklejajNazInd");
  // With both keys empty this field and the next are 0, which stands for all positions before and
  // after the correction.
  o.PozPrzedKorekta = Liczba("PozPrzedKorekta");
  o.PozPoKorekcie = Liczba("PozPoKorekcie");
  o.DlugoscNazwyTxt = Liczba("DlugoscNazwyTxt");
  o.ZaliczkaZadatek = Liczba("ZaliczkaZadatek");
  o.OdstepSprzNab = Liczba("OdstepSprzNab");
  o.Certyfikat = Liczba("Certyfikat");
  o.UkryjPlatnika = Liczba("UkryjPlatnika");
  o.DrukujGodzine = Liczba("DrukujGodzine");
  o.UkryjNrKorygowane = Liczba("UkryjNrKorygowane");
  o.DrukujAkcyze = Liczba("DrukujAkcyze");
  o.DrukujInfoKorZbiorcza = Liczba("DrukujInfoKorZbiorcza");
  o.DrukujProtokol = Liczba("DrukujProtokol");
  o.DrukujKodKreskowy = Liczba("DrukujKodKreskowy");
  o.DrukujFakturaDlaRachunku = Liczba("DrukujFakturaDlaRachunku");
  o.UkryjFormePlatnosci = Liczba("UkryjFormePlatnosci");
  o.UkryjKursDlaWalutowych = Liczba("UkryjKursDlaWalutowych");
  o.ZamienNapisPlatnik = Liczba("ZamienNapisPlatnik");
  o.CentrujNumer = Liczba("CentrujNumer");
  o.DrukujOpakowania = Liczba("DrukujOpakowania");
  // The same rule as in WczytajOpcjeFaktury, written out again; a change to the default has to be
  // made in both places and in the member's initialiser.
  o.MarginesBoczny = utf8::Clip(sulrun::WARTOSCPARAMETRU("MarginesBoczny")).empty() ? 10 : Liczba("MarginesBoczny");
  return o;
}

// MarginesBoczny is not among the keys read, so it stays 10 whatever the variant says. DrukujUwagi
// and BezPodpisow likewise stay 0.
OpcjeFaktury WczytajOpcjeFakturySzczegolnej() {
  OpcjeFaktury o;
  o.DrukujDM = Liczba("DrukujDM");
  o.DrukujNaleznosci = Liczba("DrukujNaleznosci");
  o.DrukujIKat = Liczba("DrukujIKat");
  o.DrukujPKW_SWW = Liczba("DrukujPKW_SWW");
  o.DrukujPracownika = Liczba("DrukujPracownika");
  o.NapisKopiaOrg = Liczba("NapisKopiaOrg");
  o.DrukujSpecZamKli = Liczba("DrukujSpecZamKli");
  o.DrukujSpecIlosci = Liczba("DrukujSpecIlosci");
  o.ZmianaSprzedawcyOdb = Liczba("ZmianaSprzedawcyOdb");
  o.DrukujIdKlienta = Liczba("DrukujIdKlienta");
  o.DrukujKodyEgz = Liczba("DrukujKodyEgz");
  o.Sortowanie = sulrun::WARTOSCPARAMETRU("Sortowanie");
  o.KolumnaBold = Liczba("KolumnaBold");
  o.PolaDodatkowe = sulrun::WARTOSCPARAMETRU("PolaDodatkowe");
  o.PrzedPoPozycjach = Liczba("PrzedPoPozycjach");
  o.DrukujOpisPozycji = Liczba("DrukujOpisPozycji");
  return o;
}

namespace {

// A key of a variant and the option it fills: a number, or one of the two texts (nullptr).
using Liczbowa = std::int32_t OpcjeFaktury::*;
using Klucz = std::pair<const char*, Liczbowa>;

// Reads the keys in their order: the numbers, and Sortowanie and PolaDodatkowe as texts.
template <std::size_t N>
OpcjeFaktury WczytajKlucze(const Klucz (&klucze)[N]) {
  // Keys absent from the table leave their fields at the defaults, so the table alone decides what
  // a printout can see.
  OpcjeFaktury o;
  for (const auto& [klucz, pole] : klucze) {
    // A null member pointer marks a text key, and the name then picks the field. Any null entry
    // other than "Sortowanie" lands in PolaDodatkowe, so a third text option needs its own branch.
    // For example, {"KolumnaBold", &OpcjeFaktury::KolumnaBold} stores a number, while
    // {"Sortowanie", nullptr} stores the text.
    if (pole != nullptr)
      o.*pole = Liczba(klucz);
    else if (std::string_view(klucz) == "Sortowanie")
      o.Sortowanie = sulrun::WARTOSCPARAMETRU(klucz);
    else
      o.PolaDodatkowe = sulrun::WARTOSCPARAMETRU(klucz);
  }
  return o;
}

}  // namespace

// PolaDodatkowe is the one text in this table. Sortowanie is not read and stays empty, and
// MarginesBoczny stays 10.
OpcjeFaktury WczytajOpcjeKorektyRR() {
  // Each pair must join a key to the member of the same meaning; a mismatched pair still compiles,
  // because the number members share one type.
  const Klucz klucze[] = {
      {"DrukujDM", &OpcjeFaktury::DrukujDM},
      {"DrukujNaleznosci", &OpcjeFaktury::DrukujNaleznosci},
      {"DrukujIKat", &OpcjeFaktury::DrukujIKat},
      {"DrukujOpakowania", &OpcjeFaktury::DrukujOpakowania},
      {"DrukujPKW_SWW", &OpcjeFaktury::DrukujPKW_SWW},
      {"DrukujPracownika", &OpcjeFaktury::DrukujPracownika},
      {"NapisKopiaOrg", &OpcjeFaktury::NapisKopiaOrg},
      {"DrukujSpecZamKli", &OpcjeFaktury::DrukujSpecZamKli},
      {"DrukujTylkoPozKor", &OpcjeFaktury::DrukujTylkoPozKor},
      {"ZmianaSprzedawcyOdb", &OpcjeFaktury::ZmianaSprzedawcyOdb},
      {"DrukujIdKlienta", &OpcjeFaktury::DrukujIdKlienta},
      {"DrukujKodyEgz", &OpcjeFaktury::DrukujKodyEgz},
      {"KolumnaBold", &OpcjeFaktury::KolumnaBold},
      {"PolaDodatkowe", nullptr},
      {"PrzedPoPozycjach", &OpcjeFaktury::PrzedPoPozycjach},
      {"DrukujUwagi", &OpcjeFaktury::DrukujUwagi},
      {"NrSeriiDataWaznosci", &OpcjeFaktury::NrSeriiDataWaznosci},
      {"DrukujOpisPozycji", &OpcjeFaktury::DrukujOpisPozycji},
      {"PozPrzedKorekta", &OpcjeFaktury::PozPrzedKorekta},
      {"PozPoKorekcie", &OpcjeFaktury::PozPoKorekcie},
  };
  // The table's length is deduced from the array, so adding or removing a row needs no other
  // change here.
  return WczytajKlucze(klucze);
}

// Reads both texts, with no default put in for an empty Sortowanie. NapisKopiaOrg is not in the
// table and stays 0, so the variant cannot switch on the fixed copy caption through this record.
OpcjeFaktury WczytajOpcjeFakturyWNT() {
  // The keys in the table's order; the two texts stand among the numbers.
  const Klucz klucze[] = {
      {"DrukujDM", &OpcjeFaktury::DrukujDM},
      {"DrukujIKat", &OpcjeFaktury::DrukujIKat},
      {"DrukujPKW_SWW", &OpcjeFaktury::DrukujPKW_SWW},
      {"DrukujPracownika", &OpcjeFaktury::DrukujPracownika},
      {"DrukujSpecZamKli", &OpcjeFaktury::DrukujSpecZamKli},
      {"DrukujSpecIlosci", &OpcjeFaktury::DrukujSpecIlosci},
      {"DrukujIdKlienta", &OpcjeFaktury::DrukujIdKlienta},
      {"DrukujKodyEgz", &OpcjeFaktury::DrukujKodyEgz},
      {"Sortowanie", nullptr},
      {"KolumnaBold", &OpcjeFaktury::KolumnaBold},
      {"PolaDodatkowe", nullptr},
      {"PrzedPoPozycjach", &OpcjeFaktury::PrzedPoPozycjach},
      {"DrukujOpisWyceny", &OpcjeFaktury::DrukujOpisWyceny},
      {"DrukujWage", &OpcjeFaktury::DrukujWage},
      {"DrukujInfCeneNB", &OpcjeFaktury::DrukujInfCeneNB},
      {"DrukujUwagi", &OpcjeFaktury::DrukujUwagi},
      {"NrSeriiDataWaznosci", &OpcjeFaktury::NrSeriiDataWaznosci},
      {"DrukujOpisPozycji", &OpcjeFaktury::DrukujOpisPozycji},
      {"NieDrukujNazwyCD", &OpcjeFaktury::NieDrukujNazwyCD},
      {"DrukujMomenty", &OpcjeFaktury::DrukujMomenty},
      {"NieDrukujDatyDostawy", &OpcjeFaktury::NieDrukujDatyDostawy},
  };
  return WczytajKlucze(klucze);
}

// On false the argument is left untouched, so a caller can set its own default beforehand and
// ignore the answer.
bool MarginesGornyWariantu(std::int32_t& milimetry) {
  if (utf8::Clip(sulrun::WARTOSCPARAMETRU("MarginesGorny")).empty()) return false;
  // Reached only with a non-empty text, so "0" is a real margin of 0 and answers true; a text that
  // is no number also gives 0 and true.
  milimetry = Liczba("MarginesGorny");
  return true;
}

}  // namespace kv
