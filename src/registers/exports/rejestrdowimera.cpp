// REJESTRDOWIMERA: the trade documents of a period as a tax-book exchange file. The run, in order:
// the save dialog "Zapisz plik jako" ("eksp2wim.wpm"), the variant's ten keys, the period
// (PYTAJOZAKRESDAT), the browses the variant asks for (group, contractor, warehouse), then the
// information window "Generuje plik wymiany ....." while the file is written, one TaxBookLine per
// document of the query, and "Zakończono generację pliku wymiany.". A cancelled dialog, period or
// browse ends the run silently with nothing written; a failure names the file and the reason and
// leaves no file (an earlier one of that name as it was). Nothing is marked in the database.
#include "registers/exports/rejestrdowimera.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "frame/kontrahent2_brw.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/db/connection.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/value.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/date_range.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/variants.h"
#include "registers/exports/plik_wymiany.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using kelda::GLO;

// The end of a period without one.
constexpr DayNumber kBezKonca = 99999;

double Liczba(std::string_view klucz) { return Value(sulrun::WARTOSCPARAMETRU(klucz)).toDouble(); }
std::uint8_t Bajt(std::string_view klucz) { return static_cast<std::uint8_t>(sulrun::LiczbaParametru(klucz)); }

Decimal Kwota(const std::string& t) { return Decimal::Parse(t).value_or(Decimal()); }
DayNumber Dzien(const std::string& t) { return static_cast<DayNumber>(Value(t).toDouble()); }

// The information window of the run, shown while the file is written (none in silent runs).
class OknoInformacji {
 public:
  OknoInformacji() {
    if (GLO.EXECRAPTRYBCICHY.get() == 1) return;
    try {
      okno_ = runtime::Window::FromLayout("kolva065", "Informacja");
      okno_->SetProcedure("REJESTRDOWIMERA");
      okno_->Open();
      okno_->Display();
    } catch (const std::exception&) {
      okno_.reset();  // the run goes on without it
    }
  }
  ~OknoInformacji() {
    if (okno_ && okno_->IsOpen()) okno_->Close();
  }

 private:
  std::unique_ptr<runtime::Window> okno_;
};

// A browse of the run: true with the chosen id, false when nothing was chosen.
bool Wybierz(const std::function<void()>& przegladarka, const std::function<double()>& wybrany, double& id) {
  kelda::GLOBALREQUEST = 4;
  przegladarka();
  if (kelda::GLOBALRESPONSE != 1) return false;
  id = wybrany();
  return true;
}

}  // namespace

OpcjeRejestruDoWimera CzytajOpcjeRejestruDoWimera() {
  OpcjeRejestruDoWimera o;
  o.ZAPYTAJOKONTRAHENTA = Bajt("ZapytajOKontrahenta");
  o.ZAPYTAJOGRUPE = Bajt("ZapytajOGrupe");
  o.DOSTAWCA = Bajt("Dostawca");
  o.IDKONTRAHENTA = Liczba("IdKontrahenta");
  o.IDGRUPY = Liczba("IdGrupy");
  o.MAGAZYNY = Bajt("Magazyny");
  o.IDMAGAZYNU = Liczba("IdMagazynu");
  o.ZAPYTAJOMAGAZYN = Bajt("ZapytajOMagazyn");
  o.KOREKTY = Bajt("KOREKTY");
  o.RODZAJDOKUMENTU = Bajt("RodzajDokumentu");
  return o;
}

std::string WarunkiRejestruDoWimera(const OpcjeRejestruDoWimera& o, double firma, double biezacyMagazyn) {
  std::string w;
  switch (o.DOSTAWCA) {
    case 1: w += " and a.ID_KONTRAHENTA=" + RealToText(o.IDKONTRAHENTA); break;
    case 2: w += " and kon.ID_KLASYFIKACJI=" + RealToText(o.IDGRUPY); break;
    case 3: w += " and kon.ID_GRUPY=" + RealToText(o.IDGRUPY); break;
    default: break;
  }
  if (o.MAGAZYNY == 0) w += " and a.ID_MAGAZYNU=" + RealToText(biezacyMagazyn);
  else if (o.MAGAZYNY == 2) w += " and a.ID_MAGAZYNU=" + RealToText(o.IDMAGAZYNU);
  // Sales are "s" and their corrections "ks", purchases "z" and "kz".
  switch (o.RODZAJDOKUMENTU) {
    case 1: w += " and a.TYP_DOKUMENTU in ('z','kz')"; break;
    case 2: w += " and a.TYP_DOKUMENTU in ('s','ks')"; break;
    default: w += " and 1=1"; break;
  }
  if (o.KOREKTY == 1) w += " and isnull(a.DOK_KOREKTY,0)=0";
  w += " and a.id_firmy=" + RealToText(firma);
  return w;
}

std::string ZapytanieRejestruDoWimera(const OpcjeRejestruDoWimera& o, DayNumber od, DayNumber doDnia, double firma,
                                      double biezacyMagazyn) {
  return "select a.ID_DOKUMENTU_HANDLOWEGO, a.NUMER, a.DATA_WYSTAWIENIA, a.DATA_SPRZEDAZY, kon.NAZWA_PELNA, kon.NIP, "
         "kon.KOD_POCZTOWY, kon.ULICA_LOKAL, kon.MIEJSCOWOSC, a.WARTOSC_BRUTTO, a.WARTOSC_NETTO, iv.KOD_VAT, "
         "iv.NETTO, iv.VAT, a.TYP_DOKUMENTU, a.DOK_KOREKTY, a.MP, kon.sym_kraju, kon.NAZWA "
         "from DOKUMENT_HANDLOWY a, KONTRAHENT kon, INTER_DOKH_VAT iv "
         "where a.ID_PLATNIKA = kon.ID_KONTRAHENTA and   a.ID_DOKUMENTU_HANDLOWEGO = iv.ID_DOKUMENTU_HANDLOWEGO "
         "and   a.DATA_WYSTAWIENIA between " +
         std::to_string(od) + " and " + std::to_string(doDnia > 0 ? doDnia : kBezKonca) +
         " and   a.DOK_HANDLOWY=1 and   a.TRYBREJESTRACJI=0" + WarunkiRejestruDoWimera(o, firma, biezacyMagazyn) +
         " order by a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
}

WynikRejestruDoWimera ZapiszRejestrDoWimera(const std::string& plik, const OpcjeRejestruDoWimera& o, DayNumber od,
                                            DayNumber doDnia, std::string& blad) {
  WynikRejestruDoWimera wynik;
  wynik.plik = plik;
  auto polaczenie = db::DefaultConnection();
  if (!polaczenie) {
    blad = "Brak połączenia z bazą danych.";
    return wynik;
  }
  TaxBookExchangeFile f;
  if (!f.Utworz(plik)) {
    blad = f.Blad();
    return wynik;
  }
  // Codes of the documents that the line has no slot for, and how many documents carry each.
  std::map<std::string, std::int64_t> bezMiejsca;
  ZbieraczDokumentow zbieracz([&](DokumentWymiany& d) {
    for (const auto& [kod, kwoty] : d.kody)
      if (!KodMaMiejsce(kod, -1)) ++bezMiejsca[kod];
    return ZapiszLinieRejestru(f, d, blad);
  });
  try {
    auto rs = polaczenie->query(ZapytanieRejestruDoWimera(o, od, doDnia, GLO.ID_FIRMY, GLO.ID_MAGAZYNU));
    while (rs->next()) {
      const bool dalej = zbieracz.Wiersz(Value(rs->text(0)).toDouble(), [&](DokumentWymiany& d) {
        d.numer = rs->text(1);
        d.dataWystawienia = Dzien(rs->text(2));
        d.dataSprzedazy = Dzien(rs->text(3));
        // A contractor without a full name is written with its short one.
        d.nazwa = rs->text(4).empty() ? rs->text(18) : rs->text(4);
        d.nip = rs->text(5);
        d.kodPocztowy = rs->text(6);
        d.ulica = rs->text(7);
        d.miejscowosc = rs->text(8);
        d.wartoscNetto = Kwota(rs->text(10));
        d.typDokumentu = rs->text(14);
        d.korekta = Value(rs->text(15)).toDouble() == 1;
        d.mp = Value(rs->text(16)).toDouble() == 1 ? 1 : 0;
        d.symbolKraju = rs->text(17);
      });
      if (!dalej) break;
      zbieracz.Biezacy().DodajKod(rs->text(11), Kwota(rs->text(12)), Kwota(rs->text(13)));
    }
  } catch (const db::DbError& e) {
    f.Porzuc();
    blad = std::string("Błąd odczytu dokumentów: ") + e.what();
    return wynik;
  }
  if (!blad.empty() || !zbieracz.Koniec()) {
    f.Porzuc();
    return wynik;
  }
  if (!f.Zakoncz()) {
    blad = f.Blad();
    return wynik;
  }
  wynik.zapisano = true;
  wynik.dokumenty = zbieracz.Dokumenty();
  for (const auto& [kod, ile] : bezMiejsca) {
    if (!wynik.bezMiejsca.empty()) wynik.bezMiejsca += ", ";
    wynik.bezMiejsca += kod + " (dokumentów: " + std::to_string(ile) + ")";
  }
  NAZWAPLIKUEKSPORTU = plik;
  return wynik;
}

void REJESTRDOWIMERA(std::uint8_t /*podglad*/) {
  kelda::GLOBALRESPONSE = 2;
  std::string plik(kDomyslnyPlikWymiany);
  if (!FILEDIALOG("Zapisz plik jako", plik, kFiltrPlikowWymiany, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME)) return;
  OpcjeRejestruDoWimera o = CzytajOpcjeRejestruDoWimera();
  if (!sulrun::PYTAJOZAKRESDAT()) return;
  if (o.ZAPYTAJOGRUPE == 1) {
    if (o.DOSTAWCA == 2 &&
        !Wybierz([] { dirvak::TYP_KONTRAHENTA_BRW(RealToText(GLO.ID_FIRMY)); },
                 [] { return static_cast<double>(kelda::KLASKON.ID_KLASYFIKACJI); }, o.IDGRUPY))
      return;
    if (o.DOSTAWCA == 3 && !Wybierz([] { bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY); },
                                    [] { return static_cast<double>(kelda::GRUPKON.ID_GRUPY); }, o.IDGRUPY))
      return;
  }
  if (o.ZAPYTAJOKONTRAHENTA == 1 &&
      !Wybierz([] { Kontrahent2_Brw(); }, [] { return static_cast<double>(kelda::KON.ID_KONTRAHENTA); },
               o.IDKONTRAHENTA))
    return;
  if (o.ZAPYTAJOMAGAZYN == 1 && !Wybierz([] { dirvak::MAGAZYN_BRW(GLO.ID_FIRMY); },
                                         [] { return static_cast<double>(kelda::MAG.ID_MAGAZYNU); }, o.IDMAGAZYNU))
    return;

  std::string blad;
  WynikRejestruDoWimera wynik;
  {
    OknoInformacji informacja;
    wynik = ZapiszRejestrDoWimera(plik, o, GLO.DATA_OD_LOC.get(), GLO.DATA_DO_LOC.get(), blad);
  }
  if (!wynik.zapisano) {
    sulrun::MSG_OSTRZEZENIE("Nie zapisano pliku wymiany „" + plik + "”.|" + blad);
    return;
  }
  std::string tekst = "Zakończono generację pliku wymiany.";
  if (!wynik.bezMiejsca.empty())
    tekst += "|Kwoty stawek VAT, dla których plik nie ma pól, nie zostały przekazane: " + wynik.bezMiejsca + ".";
  sulrun::MSG_INFORMACJA(tekst);
  kelda::GLOBALRESPONSE = 1;
}

KV_PROCEDURA_RAPORTU(REJESTRDOWIMERA);

}  // namespace kv
