// REJESTRDOWIMERA: the trade documents of a period as a tax-book exchange file. The run, in order:
// the save dialog "Zapisz plik jako" ("eksp2wim.wpm"), the variant's ten keys, the period
// (PYTAJOZAKRESDAT), the browses the variant asks for (group, contractor, warehouse), then the
// information window "Generuje plik wymiany ....." while the file is written, one TaxBookLine per
// document of the query, and "Zakończono generację pliku wymiany.". A cancelled dialog, period or
// browse ends the run silently with nothing written; a failure names the file and the reason and
// leaves no file (an earlier one of that name as it was). Nothing is marked in the database.
#include "registers/exports/rejestrdowimera.h"

#include <map>
#include <string>

#include "frame/kontrahent2_brw.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/bormesta/bormesta.h"
#include "platform/db/connection.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/value.h"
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

std::string WarunkiKontrahentaIMagazynu(const OpcjeRejestruDoWimera& o, double biezacyMagazyn) {
  std::string w;
  switch (o.DOSTAWCA) {
    case 1: w += " and a.ID_KONTRAHENTA=" + RealToText(o.IDKONTRAHENTA); break;
    case 2: w += " and kon.ID_KLASYFIKACJI=" + RealToText(o.IDGRUPY); break;
    case 3: w += " and kon.ID_GRUPY=" + RealToText(o.IDGRUPY); break;
    default: break;
  }
  if (o.MAGAZYNY == 0) w += " and a.ID_MAGAZYNU=" + RealToText(biezacyMagazyn);
  else if (o.MAGAZYNY == 2) w += " and a.ID_MAGAZYNU=" + RealToText(o.IDMAGAZYNU);
  return w;
}

bool ZapytajOKontrahentaIMagazyn(OpcjeRejestruDoWimera& o) {
  if (o.ZAPYTAJOGRUPE == 1) {
    if (o.DOSTAWCA == 2 &&
        !Wybierz([] { dirvak::TYP_KONTRAHENTA_BRW(RealToText(GLO.ID_FIRMY)); },
                 [] { return static_cast<double>(kelda::KLASKON.ID_KLASYFIKACJI); }, o.IDGRUPY))
      return false;
    if (o.DOSTAWCA == 3 && !Wybierz([] { bormesta::GRUPA_KONTRAHENTA_BRW(GLO.ID_FIRMY); },
                                    [] { return static_cast<double>(kelda::GRUPKON.ID_GRUPY); }, o.IDGRUPY))
      return false;
  }
  if (o.ZAPYTAJOKONTRAHENTA == 1 &&
      !Wybierz([] { Kontrahent2_Brw(); }, [] { return static_cast<double>(kelda::KON.ID_KONTRAHENTA); },
               o.IDKONTRAHENTA))
    return false;
  return o.ZAPYTAJOMAGAZYN != 1 || Wybierz([] { dirvak::MAGAZYN_BRW(GLO.ID_FIRMY); },
                                           [] { return static_cast<double>(kelda::MAG.ID_MAGAZYNU); }, o.IDMAGAZYNU);
}

std::string WarunkiRejestruDoWimera(const OpcjeRejestruDoWimera& o, double firma, double biezacyMagazyn) {
  std::string w = WarunkiKontrahentaIMagazynu(o, biezacyMagazyn);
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
  // Codes of the documents that the line has no slot for, and how many documents carry each.
  std::map<std::string, std::int64_t> bezMiejsca;
  const ZapisPlikuWymiany zapis = ZapiszPlikWymiany(
      plik, ZapytanieRejestruDoWimera(o, od, doDnia, GLO.ID_FIRMY, GLO.ID_MAGAZYNU),
      [](const db::ResultSet& r, DokumentWymiany& d) {
        d.numer = r.text(1);
        d.dataWystawienia = Dzien(r.text(2));
        d.dataSprzedazy = Dzien(r.text(3));
        // A contractor without a full name is written with its short one.
        d.nazwa = r.text(4).empty() ? r.text(18) : r.text(4);
        d.nip = r.text(5);
        d.kodPocztowy = r.text(6);
        d.ulica = r.text(7);
        d.miejscowosc = r.text(8);
        d.wartoscNetto = Kwota(r.text(10));
        d.typDokumentu = r.text(14);
        d.korekta = Value(r.text(15)).toDouble() == 1;
        d.mp = Value(r.text(16)).toDouble() == 1 ? 1 : 0;
        d.symbolKraju = r.text(17);
      },
      [](const db::ResultSet& r, DokumentWymiany& d) { d.DodajKod(r.text(11), Kwota(r.text(12)), Kwota(r.text(13))); },
      [&](TaxBookExchangeFile& f, const DokumentWymiany& d, std::string& b) {
        for (const auto& [kod, kwoty] : d.kody)
          if (!KodMaMiejsce(kod, -1)) ++bezMiejsca[kod];
        return ZapiszLinieRejestru(f, d, b);
      },
      true);
  if (!zapis.zapisano) {
    blad = zapis.blad;
    return wynik;
  }
  wynik.zapisano = true;
  wynik.dokumenty = zapis.dokumenty;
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
  if (!ZapytajOKontrahentaIMagazyn(o)) return;

  std::string blad;
  WynikRejestruDoWimera wynik;
  {
    OknoGenerowaniaPliku informacja;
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
