// The payer and the issuer of the financial-document printouts (cashbank/wydruk_finansowy.h).
#include "cashbank/wydruk_finansowy.h"

#include <algorithm>
#include <cstdlib>

#include "frame/printout_helpers.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/session.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"

namespace kv::finanse {

using namespace kelda;

namespace {

// Line breaks are replaced before the clip, so a break at the end of the text becomes a blank and
// is cut off too.
std::string Linia(std::string_view tekst) { return std::string(utf8::Clip(sulrun::REPLACEPROC2(tekst, "\r\n", " "))); }

// Reads the row of `id` of a table into its record buffer; false when there is none.
template <class Tabela, class Klucz>
bool Wczytaj(const Klucz& klucz) {
  // The caller must set the key field in the record buffer first. The fields remain readable after
  // Close, but only when the result is true.
  FileManager& plik = Access<Tabela>();
  plik.Open();
  const bool jest = plik.TryFetch(klucz) == 0;
  plik.Close();
  return jest;
}

}  // namespace

std::optional<PlatnikDokumentu> CzytajPlatnika(std::string_view typ, double id, std::int32_t dzien,
                                               NazwaKontrahenta nazwa) {
  PlatnikDokumentu p;
  if (typ == "k") {
    KON.ID_KONTRAHENTA = id;
    if (!Wczytaj<KONTRAHENT>(PK_KONTRAHENT)) return p;
    // Both names are copied before PobierzDaneKontrahenta runs, because that call puts the data
    // valid on the day into the same KON buffer.
    const std::string zapisana = Linia(KON.NAZWA_PELNA.str());
    const std::string skrocona = KON.NAZWA.clip();
    if (PobierzDaneKontrahenta(dzien, id) != 0) return std::nullopt;
    p.znaleziony = true;
    // For NaDzien KON is read again after the call, while Zapisana uses the copy made before it.
    // An empty result of either falls back to the short name.
    p.nazwa = nazwa == NazwaKontrahenta::NaDzien ? Linia(KON.NAZWA_PELNA.str()) : zapisana;
    if (p.nazwa.empty()) p.nazwa = skrocona;
    p.linia1 = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
    p.linia2 = KON.ULICA_LOKAL.clip();
    if (KON.CZY_FIRMA == 1 && !KON.NIP.empty()) p.nip = "NIP: " + KON.NIP.clip();
  } else if (typ == "p") {
    PRA.ID_PRACOWNIKA = id;
    if (!Wczytaj<PRACOWNIK>(PK_PRACOWNIK)) return p;
    p.znaleziony = true;
    // The address lines stay empty for an employee; a printout that needs them calls
    // CzytajAdresPracownika.
    p.nazwa = PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip();
  } else if (typ == "u") {
    URZ.ID_URZEDU = id;
    if (!Wczytaj<URZEDY>(PK_URZEDY)) return p;
    p.znaleziony = true;
    p.nazwa = Linia(URZ.NAZWA.str());
    p.linia1 = URZ.KOD_POCZTOWY.clip() + " " + URZ.MIEJSCOWOSC.clip();
    p.linia2 = URZ.ULICA_LOKAL.clip();
  }
  return p;
}

// Reads one row for each call and does not apply the data valid on a day. Unlike CzytajPlatnika it
// keeps line breaks inside a name.
std::string NazwaPlatnika(std::string_view typ, double id, bool pelna) {
  if (typ == "k") {
    KON.ID_KONTRAHENTA = id;
    if (!Wczytaj<KONTRAHENT>(PK_KONTRAHENT)) return {};
    if (pelna && !KON.NAZWA_PELNA.clip().empty()) return KON.NAZWA_PELNA.clip();
    return KON.NAZWA.clip();
  }
  if (typ == "p") {
    PRA.ID_PRACOWNIKA = id;
    if (!Wczytaj<PRACOWNIK>(PK_PRACOWNIK)) return {};
    return PRA.IMIE_1.clip() + " " + PRA.NAZWISKO.clip();
  }
  if (typ == "u") {
    URZ.ID_URZEDU = id;
    if (!Wczytaj<URZEDY>(PK_URZEDY)) return {};
    return URZ.NAZWA.clip();
  }
  return {};
}

void NazwyPlatnikow::WczytajRaport(double idRaportu) {
  // One row a document: its payer id with the contractor, employee and office of that id, each
  // with its own id when such a row exists (NULL texts of an existing row read as empty texts).
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  // The statement does not select the payer's kind, so an id present in several tables fills
  // several maps: id 12 may be both a contractor and an employee. Nazwa later picks the map by the
  // kind.
  if (vax.SetSql("select d.ID_PLATNIKA, k.ID_KONTRAHENTA, k.NAZWA, k.NAZWA_PELNA, p.ID_PRACOWNIKA, p.IMIE_1, "
                 "p.NAZWISKO, u.ID_URZEDU, u.NAZWA from DOKUMENT_FINANSOWY d "
                 "left join KONTRAHENT k on k.ID_KONTRAHENTA = d.ID_PLATNIKA "
                 "left join PRACOWNIK p on p.ID_PRACOWNIKA = d.ID_PLATNIKA "
                 "left join URZEDY u on u.ID_URZEDU = d.ID_PLATNIKA where d.ID_RAP = " +
                 sulrun::IdText(idRaportu)) == 0) {
    const ResultRecord& r = vax.record();
    while (vax.Next() == 0) {
      // The id becomes the map key as a double, and Nazwa finds it by exact equality.
      const double id = std::strtod(r.P1.clip().c_str(), nullptr);
      // An empty P2 means that the join found no contractor. A payer with several documents comes
      // back in several rows, and try_emplace keeps the first.
      if (!r.P2.empty()) kontrahenci_.try_emplace(id, Kontrahent{r.P3.str(), r.P4.str()});
      // The record buffer's fields: a text longer than the field is cut as a read cuts it.
      if (!r.P5.empty())
        pracownicy_.try_emplace(id, decltype(PRACOWNIK::IMIE_1)(r.P6.str()).clip() + " " +
                                        decltype(PRACOWNIK::NAZWISKO)(r.P7.str()).clip());
      if (!r.P8.empty()) urzedy_.try_emplace(id, decltype(URZEDY::NAZWA)(r.P9.str()).clip());
    }
    vax.Release();
  }
  // A failed read is not reported: payers missing from the maps are read one by one in Nazwa, so
  // the printout can go on.
  ClearError();
}

std::string NazwyPlatnikow::Nazwa(std::string_view typ, double id, bool pelna) {
  if (typ == "k") {
    if (auto it = kontrahenci_.find(id); it != kontrahenci_.end()) {
      // The stored texts pass through the field types here, so they are cut to the same length as
      // in a record read by NazwaPlatnika.
      const decltype(KONTRAHENT::NAZWA_PELNA) pelnaNazwa(it->second.pelna);
      if (pelna && !pelnaNazwa.clip().empty()) return pelnaNazwa.clip();
      return decltype(KONTRAHENT::NAZWA)(it->second.nazwa).clip();
    }
  } else if (typ == "p") {
    if (auto it = pracownicy_.find(id); it != pracownicy_.end()) return it->second;
  } else if (typ == "u") {
    if (auto it = urzedy_.find(id); it != urzedy_.end()) return it->second;
  }
  // Reached when the report's maps lack the payer. The key joins kind, id and the full-name flag,
  // as in "k 12 1", so the short and full names of one contractor are kept apart.
  auto [it, nowy] = odczytane_.try_emplace(std::string(typ) + " " + sulrun::IdText(id) + (pelna ? " 1" : " 0"));
  // An empty name is kept as well, so a payer without a row is looked up only once.
  if (nowy) it->second = NazwaPlatnika(typ, id, pelna);
  return it->second;
}

bool RodzajKasowy(std::string_view litera) {
  // Only the first character counts, so a longer launch text starting with "k" is still a cash
  // desk.
  const std::string_view t = utf8::Left(litera, 1);
  return t == "k" || t == "K";
}

Kierunek KierunekDokumentu(std::string_view litera) {
  // Here the whole text is compared once its trailing blanks are cut: "w " is a receipt, but "wx"
  // is Inny.
  const std::string t(utf8::Clip(litera));
  if (t == "w" || t == "W") return Kierunek::Wplata;
  if (t == "y" || t == "Y") return Kierunek::Wyplata;
  if (t == "k" || t == "K") return Kierunek::Zaden;
  return Kierunek::Inny;
}

std::string TekstKasy(double id) {
  FileManager& plik = Access<KASY_FIRMY>();
  plik.Open();
  KASY.ID_KASY = id;
  std::string tekst;
  // On failure the warning is raised before Close, while ERROR() still describes this fetch.
  if (plik.TryFetch(PK_KASY_FIRMY) == 0)
    tekst = KASY.NAZWA.clip();
  else
    sulrun::MSG_OSTRZEZENIE(ERROR());
  plik.Close();
  return tekst;
}

std::string TekstRachunku(double id) {
  FileManager& plik = Access<RACHUNEK_FIRMY>();
  plik.Open();
  RACHFIR.ID_RACHUNKU = id;
  std::string tekst;
  // The number and its check digits are formatted while RACHFIR holds the fetched account; a
  // failed fetch leaves the text empty.
  if (plik.TryFetch(PK_RACHUNEK_FIRMY) == 0)
    tekst = PodajRachunekBankowy(RACHFIR.NUMER_RACHUNKU.clip(), RACHFIR.LK.clip(), 0, 1);
  else
    sulrun::MSG_OSTRZEZENIE(ERROR());
  plik.Close();
  return tekst;
}

std::string WalutaBazowa() { return GLO.WAL_BAZOWA.clip().empty() ? std::string("PLN") : GLO.WAL_BAZOWA.clip(); }

bool WalutaObca(std::string_view symbol, std::string_view bazowa) {
  const std::string s(sulrun::Trimmed(symbol));
  // Both sides are trimmed, so padding makes no difference, but letter case does.
  return !s.empty() && s != sulrun::Trimmed(bazowa);
}

bool KwotaWWalucie(std::string_view walutaDokumentu, std::string_view walutaRaportu, std::string_view bazowa) {
  // Each currency is compared with the base one, not with the other: with base PLN, a EUR document
  // in a PLN report gives false, and in a EUR report true.
  return WalutaObca(walutaDokumentu, bazowa) && WalutaObca(walutaRaportu, bazowa);
}

std::string WarunekDodatkowy(std::string_view filtrSql) {
  std::string_view t = sulrun::Trimmed(filtrSql);
  // One leading plus is removed, then the blanks behind it: " + X=1" becomes "X=1", and a lone "+"
  // becomes empty.
  if (!t.empty() && t.front() == '+') t = sulrun::Trimmed(t.substr(1));
  return std::string(t);
}

std::vector<std::string> KawalkiTekstu(const std::string& tekst, std::int32_t szerokosc) {
  std::vector<std::string> kawalki;
  std::int32_t pozycja = 1;
  kawalki.push_back(sulrun::PODZIELLINIE(tekst, pozycja, szerokosc));
  // PODZIELLINIE updates `pozycja` as it cuts a piece; a value of 0 or less ends the loop.
  // Otherwise the next piece starts one past the reported position.
  while (pozycja > 0) {
    ++pozycja;
    kawalki.push_back(sulrun::PODZIELLINIE(tekst, pozycja, szerokosc));
  }
  return kawalki;
}

void ZachowajRazem(report::Report& raport, bool tekstowy, std::initializer_list<const char*> pasma) {
  if (tekstowy) return;
  int wysokosc = 0;
  for (auto p : pasma) wysokosc += raport.band(p).height();
  // Must be called before the first of the bands is printed. An exact fit stays on the page:
  // heights 30 and 20 with 50 left do not break, with 49 left they do.
  if (wysokosc > raport.spaceLeft()) raport.endPage();
}

std::string StopkaWydruku() {
  return GLO.WYDRUKOWANOZPROGRAMU.clip().empty() ? STOPKADOMYSLNA.clip() : GLO.WYDRUKOWANOZPROGRAMU.clip();
}

std::string WarunekDostepuDokumentow() {
  return std::string(sulrun::Trimmed(FILTRYDOSTEPU.DOKUMENTY_FINANSOWE.str()));
}

std::string OgraniczenieDostepu(std::string_view kolumna, std::string_view warunek) {
  // `warunek` must not be empty, or the subquery would end in a bare "where". Its columns may use
  // the alias "a", which belongs to this subquery.
  return std::string(kolumna) + " in (select a.id_dokumentu_finansowego from dokument_finansowy a where " +
         std::string(warunek) + ")";
}

AdresPracownika CzytajAdresPracownika(double id, std::int32_t dzien, PlatnikDokumentu& platnik) {
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  // The newest start comes first, so one read is enough: with starts on days 100, 200 and 300 and
  // day 250, the first row is the one of day 200.
  sulrun::EXECSQL("select KOD_POCZTOWY,MIEJSCOWOSC,ULICA,NR_DOMU,NR_LOKALU from ADRESY_PRACOWNIKA where ID_PRACOWNIKA=" +
                  sulrun::IdText(id) + " and DATA_OD<=" + std::to_string(dzien) + " order by data_od desc");
  // Returns before the payer's lines are touched, leaving the error status for the caller.
  if (ERRORCODE() != 0) return AdresPracownika::BladZapytania;
  AdresPracownika wynik = AdresPracownika::Brak;
  if (vax.Next() == 0) {
    const auto& r = vax.record();
    platnik.linia1 = r.P1.clip() + " " + r.P2.clip();
    platnik.linia2 = r.P3.clip() + " " + r.P4.clip();
    // The slash is added only with a flat number: house 5 and flat 3 give "5/3", house 5 alone
    // gives "5".
    if (!r.P5.empty()) platnik.linia2 += "/" + r.P5.clip();
    wynik = AdresPracownika::Znaleziony;
  }
  // VAX is a shared result file that WczytajRaport uses too, so it is closed once the values have
  // been copied out.
  sulrun::CLOSESQL();
  return wynik;
}

std::string BlokOdbiorcy(const PlatnikDokumentu& platnik) {
  return std::string(utf8::Clip(platnik.nazwa)) + "\r\n" + platnik.linia1 + "\r\n" + platnik.linia2;
}

// The caller must have loaded the company into FIR; only the address is looked up here.
std::string BlokWystawcy(std::int32_t dzien) {
  std::string nazwa = FIR.NAZWA_PELNA.clip();
  if (nazwa.empty()) nazwa = FIR.NAZWA.clip();
  // This call must come before PODAJADRESFIRMY2, which takes no day and relies on the address left
  // in ADRFIR. Separate statements fix the order, which operands of one expression would not.
  const std::string ulica(utf8::Clip(PODAJADRESFIRMY(dzien)));
  const std::string pocztowa(utf8::Left(PODAJADRESFIRMY2(), 40));
  return nazwa + "\r\n" + ulica + "\r\n" + pocztowa + "\r\n" + "NIP:" + FIR.NIP.clip();
}

WydrukDokumentu::WydrukDokumentu(const OpisRaportu& opis, std::uint8_t podglad, double id)
    : RamaRaportu(opis, podglad, id), IDFIN(id) {}

// The view's filter refers to this name, and BIND gets the member's address, so the object must
// outlive the use of the view.
void WydrukDokumentu::PowiazZmienne() { BIND("IDFIN", &IDFIN); }

bool WydrukDokumentu::UstawWidok() {
  widok_.SetFilter("DOKF:ID_DOKUMENTU_FINANSOWEGO = IDFIN");
  return true;
}

bool WydrukDokumentu::OtworzWidok() {
  if (widok_.Open() != 0) return false;
  // Sent after opening and before Set, so that it applies when the rows are read; ZamknijWidok
  // turns it off again.
  widok_.Send("QUICKSCAN=on");
  return widok_.Set() == 0;
}

std::int32_t WydrukDokumentu::LiczbaRekordow() {
  // A negative record count is reported as 0.
  return static_cast<std::int32_t>(std::max<long long>(0, widok_.Records()));
}

int WydrukDokumentu::CzytajWidok() { return widok_.Next(); }

void WydrukDokumentu::ZamknijWidok() {
  // Makes closing harmless after a failed open. If Open succeeded but Set failed, the view is
  // still open and is closed here.
  if (!widok_.IsOpen()) return;
  widok_.Send("QUICKSCAN=off");
  widok_.Close();
}

}  // namespace kv::finanse
