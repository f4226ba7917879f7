// The payer block and the company account of the payment demand and the interest note.
#include "receivables/wezwania.h"

#include "cashbank/wydruk_finansowy.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/variants.h"
#include "platform/runtime/value.h"
#include <vector>

namespace kv::wezwania {

using namespace kelda;

std::string Id(double id) { return sulrun::IdText(id); }

std::int64_t Liczba(std::string_view klucz) { return Value(sulrun::WARTOSCPARAMETRU(klucz)).toInt(); }
Decimal Kwota(const std::string& tekst) { return Value(tekst).toDecimal(); }
std::int32_t Dzien(const std::string& tekst) { return static_cast<std::int32_t>(Value(tekst).toInt()); }

namespace {

std::vector<FileManager*> Pliki() {
  // One list serves both OtworzPliki and ZamknijPliki, so a file added here is opened and closed
  // with the rest. FIRMA, which RachunekFirmy also fetches, is not in it.
  return {&Access<ROZRACHUNEK>(), &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<URZEDY>(),
          &Access<RACHUNEK_FIRMY>(), &Access<BANKI>(), &Access<TABELA_ODSETEK>()};
}

}  // namespace

void WydrukRozrachunku::OtworzPliki() {
  // The base class opens first and, in ZamknijPliki, closes last, so its files enclose those of
  // the list.
  RaportFirmy::OtworzPliki();
  for (auto* f : Pliki()) f->Open();
}

void WydrukRozrachunku::ZamknijPliki() {
  // CzytajPlatnikaRozrachunku returns on a failed statement before its CLOSESQL, so the result
  // files are closed here whatever way the run took.
  ResultFileOf(ResultFileId::VAX).Close();
  ResultFileOf(ResultFileId::VAX2).Close();
  for (auto* f : Pliki()) f->Close();
  RaportFirmy::ZamknijPliki();
}

void WydrukRozrachunku::CzytajRozrachunek() {
  // The key goes into the record buffer first: Fetch looks the record up by it and fills the rest
  // of ROZ.
  ROZ.ID_ROZRACHUNKU = IdDokumentu();
  if (Access<ROZRACHUNEK>().Fetch(PK_ROZRACHUNEK) != 0)
    PrzerwijBledem("Nie znaleziono rozrachunku o identyfikatorze " + Id(IdDokumentu()) + ".");
}

void WydrukRozrachunku::PrzesunPlatnika(std::int32_t mm) {
  if (mm <= 0) return;
  // The shift is in millimetres, so the position must be read and written in them too: a block at
  // 110 with mm 15 moves to 125.
  Raport.setUnits(report::Units::Millimetres);
  const auto c = Raport.control("NAZWA_PLATNIK");
  c.setX(c.x() + mm);
  // A fixed unit is set, not the earlier one: callers must work in thousandths.
  Raport.setUnits(report::Units::Thousandths);
}

namespace {

// The space appears only between two non-empty parts: "Jan", "" and "Kowalski" give "Jan Kowalski"
// with a single space.
std::string Polacz(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

}  // namespace

// Each kind fetches its record by id and fills the text lines from the buffer; an unknown kind or
// a missing record returns with `znaleziony` false. `adres` matters only for a contractor and
// `dzien` only for an employee. The demand reads KON.ID_TAB_ODS after this call, so the
// contractor's record must stay in KON.
PlatnikRozrachunku CzytajPlatnikaRozrachunku(std::string_view typ, double id, std::int32_t dzien,
                                             AdresKontrahenta adres) {
  PlatnikRozrachunku p;
  if (typ == "k") {
    KON.ID_KONTRAHENTA = id;
    if (Access<KONTRAHENT>().Fetch(PK_KONTRAHENT) != 0) return p;
    p.znaleziony = true;
    p.nazwa = KON.NAZWA_PELNA.clip();
    if (p.nazwa.empty()) p.nazwa = KON.NAZWA.clip();
    p.identyfikator = KON.PLATNIK_VAT == 1 ? "NIP: " + KON.NIP.clip() : "PESEL: " + KON.PESEL.clip();
    switch (adres) {
      case AdresKontrahenta::Glowny:
        p.ulica = KON.ULICA_LOKAL.clip();
        p.miejscowosc = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
        break;
      case AdresKontrahenta::Korespondencyjny:
        p.ulica = KON.ULICA_LOKAL_KOR.clip();
        p.miejscowosc = KON.KOD_POCZTOWY_KOR.clip() + " " + KON.MIEJSCOWOSC_KOR.clip();
        break;
      case AdresKontrahenta::Dostawy: {
        ResultFile& vax = ResultFileOf(ResultFileId::VAX);
        // The default delivery place is found through the contractor's ID_MIEJSCA_DOSTAWY_DOM. The
        // columns arrive as P1, P2 and P3 in select order, so changing the list means changing the
        // reads below.
        sulrun::EXECSQL(
            "select top 1 m.KOD_POCZTOWY,m.MIEJSCOWOSC,m.ULICA_LOKAL  from MIEJSCE_DOSTAWY m with (nolock) inner join "
            "KONTRAHENT k with (nolock) on (m.ID_KONTRAHENTA=k.ID_KONTRAHENTA and "
            "k.ID_MIEJSCA_DOSTAWY_DOM=m.ID_MIEJSCA_DOSTAWY)  where k.ID_KONTRAHENTA=" + Id(id));
        // `znaleziony` is already true here, so a caller has to test `bladZapytania` as well
        // before using the address.
        if (ERRORCODE() != 0) {
          p.bladZapytania = true;
          return p;
        }
        if (vax.Next() == 0) {
          p.miejscowosc = vax.record().P1.clip() + " " + vax.record().P2.clip();
          p.ulica = vax.record().P3.clip();
        } else {
          p.brakMiejscaDostawy = true;
        }
        sulrun::CLOSESQL();
        break;
      }
    }
  } else if (typ == "p") {
    PRA.ID_PRACOWNIKA = id;
    if (Access<PRACOWNIK>().Fetch(PK_PRACOWNIK) != 0) return p;
    p.znaleziony = true;
    p.nazwa = Polacz(Polacz(PRA.IMIE_1.clip(), PRA.IMIE_2.clip()), PRA.NAZWISKO.clip());
    finanse::PlatnikDokumentu adresy;
    switch (finanse::CzytajAdresPracownika(id, dzien, adresy)) {
      case finanse::AdresPracownika::Znaleziony:
        p.miejscowosc = adresy.linia1;
        p.ulica = adresy.linia2;
        break;
      case finanse::AdresPracownika::Brak: p.brakAdresuPracownika = true; break;
      case finanse::AdresPracownika::BladZapytania: p.bladZapytania = true; break;
    }
  } else if (typ == "u") {
    URZ.ID_URZEDU = id;
    if (Access<URZEDY>().Fetch(PK_URZEDY) != 0) return p;
    p.znaleziony = true;
    p.nazwa = URZ.NAZWA.clip();
    p.ulica = URZ.ULICA_LOKAL.clip();
    p.miejscowosc = URZ.KOD_POCZTOWY.clip() + " " + URZ.MIEJSCOWOSC.clip();
  }
  return p;
}

RachunekDoWplaty RachunekFirmy(double firma, double rachunek) {
  RachunekDoWplaty r;
  FIR.ID_FIRMY = firma;
  if (Access<FIRMA>().Fetch(PK_FIRMA) != 0) return r;
  // The company is read first because its record holds the default account: with ID_RACHUNKU_DOM
  // 3, `rachunek` 0 reads account 3 and `rachunek` 7 reads account 7.
  RACHFIR.ID_RACHUNKU = rachunek >= 1 ? rachunek : FIR.ID_RACHUNKU_DOM;
  if (Access<RACHUNEK_FIRMY>().Fetch(PK_RACHUNEK_FIRMY) != 0) return r;
  r.znaleziony = true;
  BAN.ID_BANKU = RACHFIR.ID_BANKU;
  if (Access<BANKI>().Fetch(PK_BANKI) == 0) r.nazwaBanku = BAN.NAZWA.clip();
  return r;
}

}  // namespace kv::wezwania
