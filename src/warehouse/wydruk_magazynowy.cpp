#include "warehouse/wydruk_magazynowy.h"

#include <algorithm>

#include "frame/printout_helpers.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/units.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv::magazyn {

using namespace kelda;

const std::vector<KolumnaSortowania> kSortowanieWydania = {
    {kWgPorzadkuDodawania, "p.id_poz_dok_mag"},
    {"wg nazwy", "a.nazwa", kNazwaIndywidualna},
    {"wg indeksu katalogowego", "a.indeks_katalogowy", kIndeksIndywidualny},
    {"wg indeksu handlowego", "a.indeks_handlowy"},
    {"wg lokalizacji", "a.lokalizacja"},
    {"wg kodu kreskowego", "a.kod_kreskowy"},
};

std::string TerminSortowania(std::string_view sortowanie, std::span<const KolumnaSortowania> tabela,
                             std::string_view inaczej, bool indywidualne) {
  std::string_view tekst = utf8::Clip(sortowanie);
  if (tekst.empty()) tekst = kWgPorzadkuDodawania;
  for (const auto& w : tabela)
    if (w.sortowanie == tekst)
      return std::string(indywidualne && !w.kolumnaIndywidualna.empty() ? w.kolumnaIndywidualna : w.kolumna);
  return std::string(inaczej);
}

std::string Id(double id) { return RealToText(id); }

// --- Arithmetic.

Decimal RabatLaczny(const Decimal& a, const Decimal& b) { return (a + b + a * b / Decimal(100)).rounded(2); }

Decimal CzynnikRabatu(const Decimal& a, const Decimal& b) { return Decimal(1) + RabatLaczny(a, b) / Decimal(100); }

Decimal Podziel(const Decimal& x, const Decimal& y, int miejsca) {
  if (y.isZero()) return Decimal();
  return (x / y).rounded(miejsca);
}

std::optional<Decimal> PodstawaMarzy(const Decimal& czbMarza) {
  if (czbMarza.isZero()) return std::nullopt;
  return czbMarza;
}

WartosciPozycji Wartosci(std::string_view stronaDokumentu, const Decimal& cenaNetto, const Decimal& cenaBrutto,
                         const Decimal& ilosc, const Decimal& f, std::string_view kodVat, const Decimal& podstawaMarzy) {
  WartosciPozycji w;
  if (utf8::Clip(stronaDokumentu) == "Brutto") {
    w.cenaBrutto = (f * cenaBrutto).rounded(2);
    w.brutto = (w.cenaBrutto * ilosc).rounded(2);
    w.netto = sulrun::OBLICZNETTO(w.brutto, kodVat, PodstawaMarzy((podstawaMarzy * ilosc).rounded(2))).rounded(2);
    w.cenaNetto = sulrun::OBLICZNETTO(w.cenaBrutto, kodVat, PodstawaMarzy(podstawaMarzy)).rounded(2);
  } else {
    w.cenaNetto = (f * cenaNetto).rounded(2);
    w.netto = (w.cenaNetto * ilosc).rounded(2);
    w.brutto = sulrun::OBLICZBRUTTO(w.netto, kodVat).rounded(2);
    w.cenaBrutto = sulrun::OBLICZBRUTTO(w.cenaNetto, kodVat).rounded(2);
  }
  return w;
}

// --- Layout.

void TrybSzybki(report::Report& raport, bool czcionkiArial) {
  const auto kontrolki = raport.controls();
  int numer = 90001;
  for (const auto& c : kontrolki) {
    report::FontSpec f = c.font();
    if (czcionkiArial && c.kind() == report::ControlKind::Text) {
      const double rozmiar = f.size == 6 ? 7 : f.size == 10 ? 10 : f.size == 17 ? 16 : 8;
      f.family = rozmiar == 16 ? "Courier new" : "Arial";
      f.size = rozmiar;
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    } else if (f.size == 17) {
      f.family = "Courier new";
      f.size = 16;
      f.charset = 238;
      f.weight = report::kFontNormal;
      c.setFont(f);
    }
    switch (c.kind()) {
      case report::ControlKind::Line:
        c.hide();
        if (c.width() != 0) c.unhide();
        break;
      case report::ControlKind::Box: {
        if (!c.hidden() && utf8::Clip(c.label()) != "BOX7") {
          const auto pasmo = c.band();
          pasmo.createLine({c.x(), c.y(), c.width(), 0}, numer++);
          if (c.label() == "BOX1") pasmo.createLine({c.x(), c.y() + c.height(), c.width(), 0}, numer++);
        }
        c.hide();
        break;
      }
      default: break;
    }
  }
  raport.control("LINE16").hide();
}

void ZakresKolumn::Ukryj(int od, int do_) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() >= od && c.x() < do_) c.hide();
}

void ZakresKolumn::Przesun(int od, int do_, int o) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() >= od && c.x() < do_) c.setX(c.x() + o);
}

void ZakresKolumn::PrzesunKrawedz(int x, int o) const {
  for (const auto& p : pasma_)
    for (const auto& c : raport_.band(p).controls())
      if (c.x() == x) c.setX(c.x() + o);
}

void UstawMarginesy(report::Report& raport, std::int32_t gorny, std::int32_t boczny, std::string_view stopka) {
  raport.setUnits(report::Units::Millimetres);
  raport.setLeft(boczny);
  raport.setTop(gorny);
  auto s = raport.band(stopka);
  s.setX(boczny);
  s.setY(s.y() + gorny);
  raport.setUnits(report::Units::Thousandths);
}

// --- The report class.

WydrukMagazynowy::WydrukMagazynowy(const OpisRaportu& opis, std::uint8_t podglad, double id)
    : RamaRaportu(opis, podglad, id), SekcjeDokumentu(Raport) {
  auto& r = Raport;
  r.bind("LINIAOPISU", LINIAOPISU);
  r.bind("VAT_STAWKA", VAT_STAWKA);
  r.bind("VAT_NETTO", VAT_NETTO);
  r.bind("VAT_VAT", VAT_VAT);
  r.bind("VAT_BRUTTO", VAT_BRUTTO);
  r.bind("SUMA_VATNETTO", SUMA_VATNETTO);
  r.bind("SUMA_VAT_VAT", SUMA_VAT_VAT);
  r.bind("SUMA_VATBRUTTO", SUMA_VATBRUTTO);
}

void WydrukMagazynowy::DrukujPasmoSekcji(std::string_view pasmo, wydruk::PasmoSekcji rodzaj) {
  DrukujPasmo(pasmo, rodzaj == wydruk::PasmoSekcji::SamaSumaWagi ? Linia::SumaWagi : Linia::Zwykla);
}

OpcjeTekstowe WydrukMagazynowy::OpcjePasma(std::string_view pasmo, Linia uzycie) const {
  if (pasmo == "ZAMOWIENIA") {
    switch (uzycie) {
      case Linia::Zaliczki:
      case Linia::Kody:
      case Linia::PrzedVat: return {100, 0, -1};
      default: return {100, 1, -1};
    }
  }
  if (pasmo == "SPECWAGAPODSUMOWANIE") return uzycie == Linia::SumaWagi ? OpcjeTekstowe{100, 0, 0} : OpcjeTekstowe{100, 0, 1};
  if (pasmo == "NAGLOWEKSTRONY" || pasmo == "NAGLOWEKVAT" || pasmo == "SPECILOSCNAGLOWEK" || pasmo == "SPECWAGANAGLOWEK")
    return {100, 1, 1};
  if (pasmo == "POZYCJE" || pasmo == "POZYCJA2" || pasmo == "POZYCJA3" || pasmo == "PODSUMOWANIE" || pasmo == "SEKCJAVAT" ||
      pasmo == "PODSUMOWANIEVAT" || pasmo == "SPECILOSCPOZYCJE" || pasmo == "SPECILOSCPODSUMOWANIE" ||
      pasmo == "SPECWAGAPOZYCJE")
    return {100, 0, 1};
  if (pasmo == "PODPISY") return {100, 0, -1};
  // NAGLOWEKFIRMY, NAGLOWEK, POLADODATKOWE, BARDZODUZYTEKST, KODY_EGZEMPLARZOWE.
  return {100, 1, -1};
}

void WydrukMagazynowy::DrukujPasmo(std::string_view pasmo, Linia uzycie) {
  if (uzycie == Linia::ZaliczkiOstatnia) {  // printed without being announced to the plain-text library
    Raport.print(pasmo);
    return;
  }
  const OpcjeTekstowe o = OpcjePasma(pasmo, uzycie);
  Drukuj(pasmo, o.szerokosc, o.opcja1, o.opcja2);
}

void WydrukMagazynowy::LiniaWolna(std::string_view tekst, Linia uzycie, int styl) {
  auto linia = Raport.control("LINIAOPISU:2");
  report::FontSpec f = linia.font();
  const int zwykly = f.style();
  LINIAOPISU = tekst;
  if (styl != zwykly) {
    f.setStyle(styl);
    linia.setFont(f);
  }
  DrukujPasmo("ZAMOWIENIA", uzycie);
  if (styl != zwykly) {
    f.setStyle(zwykly);
    linia.setFont(f);
  }
  LINIAOPISU = "";
}

void WydrukMagazynowy::DrukujLinie(std::string_view tekst, std::int32_t szerokosc, std::string_view pasmo) {
  for (const auto& linia : LinieTekstu(tekst, szerokosc)) {
    LINIAOPISU = linia;
    DrukujPasmo(pasmo);
  }
  LINIAOPISU = "";
}

void WydrukMagazynowy::WierszTabeli(int wysokosc, std::string_view naglowek) {
  if (TrybTekstowyRaportu() || wysokosc <= Raport.spaceLeft()) return;
  if (wysokosc + Raport.band(naglowek).height() > Raport.height()) return;
  Raport.endPage();
  DrukujPasmo(naglowek);
}

namespace {
std::string Kolumna(ResultFileId plik, int n) {
  const auto* pole = ResultFileOf(plik).Field(n);
  return pole ? pole->clip() : std::string();
}
}  // namespace

void WydrukMagazynowy::DrukujSpecyfikacjeVat(double idDokumentu, std::string_view trybObliczania) {
  LiniaWolna("", Linia::PrzedVat);
  DrukujPasmo("NAGLOWEKVAT");
  SUMA_VATNETTO = Decimal();
  SUMA_VAT_VAT = Decimal();
  SUMA_VATBRUTTO = Decimal();
  sulrun::EXECSQL("select * from dbo.VN_Func_PodajTabVatuMag(" + Id(idDokumentu) + ",'" +
                  PodwojApostrofy(trybObliczania) + "')");
  // Without its VAT lines the specification would not add up to the document: the run ends.
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) {
    VAT_STAWKA = Kolumna(ResultFileId::VAX, 1);
    VAT_NETTO = Liczba(Kolumna(ResultFileId::VAX, 2));
    VAT_VAT = Liczba(Kolumna(ResultFileId::VAX, 3));
    VAT_BRUTTO = VAT_NETTO.value() + VAT_VAT.value();
    DrukujPasmo("SEKCJAVAT");
    SUMA_VATNETTO += VAT_NETTO.value();
    SUMA_VAT_VAT += VAT_VAT.value();
    SUMA_VATBRUTTO += VAT_BRUTTO.value();
  }
  sulrun::CLOSESQL();
  DrukujPasmo("PODSUMOWANIEVAT");
}

std::string WydrukMagazynowy::ZapytanieNumerowZamowien(std::uint8_t kolumny, std::string_view warunekPozycji) {
  const std::string lista = kolumny == 1 ? "z.nr_zamowienia_klienta,''" : kolumny == 2 ? "z.numer,''"
                                                                                      : "z.numer,z.nr_zamowienia_klienta";
  const std::string porzadek = kolumny == 1 ? "z.nr_zamowienia_klienta" : kolumny == 2 ? "z.numer"
                                                                                      : "z.numer,z.nr_zamowienia_klienta";
  return "select distinct " + lista + " " +
         "from zamowienie z,tabela_powiazan_zamowien tpz,pozycja_dokumentu_magazynowego pdm " +
         "where tpz.id_pozycji_zamowienia=pdm.id_poz_zam and " + "        z.id_zamowienia=tpz.id_zamowienia and   " +
         std::string(warunekPozycji) + " order by " + porzadek;
}

void WydrukMagazynowy::DrukujNumeryZamowien(std::string_view sql) {
  if (!ZapytanieSekcji(sql)) return;
  bool tytul = false;
  auto& vax2 = ResultFileOf(ResultFileId::VAX2);
  while (vax2.Next() == 0) {
    const std::string pierwsza = Kolumna(ResultFileId::VAX2, 1);
    if (pierwsza.empty()) continue;
    if (!tytul) {
      tytul = true;
      for (int i = 0; i < 3; ++i) LiniaWolna("", Linia::Zamowienia);
      LiniaWolna("Numery zamówień rozliczanych dokumentem: ", Linia::Zamowienia, 12988);
    }
    LiniaWolna(std::string(10, ' ') + pierwsza + "   " + Kolumna(ResultFileId::VAX2, 2), Linia::Zamowienia);
  }
  sulrun::CLOSESQL2();
}

std::string WydrukMagazynowy::ZapytanieSpecyfikacjiIlosciowej(std::string_view warunekPozycji) {
  return "select p.jednostka,sum(round(p.ilosc/case when p.przelicznik=0 then 1 else p.przelicznik end,4)) from "
         "pozycja_dokumentu_magazynowego p                  where " +
         std::string(warunekPozycji) + " " + "group by p.jednostka ";
}

void WydrukMagazynowy::DrukujSpecyfikacjeIlosciowa(std::string_view sql) {
  SekcjeDokumentu::DrukujSpecyfikacjeIlosciowa(sql, std::nullopt, [this] { LiniaWolna("", Linia::PrzedIlosciowa); });
}

void WydrukMagazynowy::DrukujKodyEgzemplarzowe(std::string_view tytul) {
  SekcjeDokumentu::DrukujKodyEgzemplarzowe("id_POZYCJI_dok_mag", [&] {
    LiniaWolna("", Linia::KodyPierwsza);
    LiniaWolna(tytul, Linia::Kody, 12988);
    LiniaWolna("", Linia::Kody);
  });
}

void WydrukMagazynowy::DrukujListeKorekt(std::string_view rodzaj, std::string_view numerOryginalu, double idOryginalu,
                                         double idDokumentu) {
  std::string tekst = "Wydruk dotyczy dokumentu " + std::string(rodzaj) + " " + std::string(utf8::Clip(numerOryginalu)) +
                      " po korektach:";
  sulrun::ESQL2("select dm.numer from dokument_magazynowy dm where dm.id_dok_oryginalnego= " + Id(idOryginalu) +
                " and dm.id_dok_magazynowego<=" + Id(idDokumentu) + " and dm.id_dok_magazynowego<> " + Id(idOryginalu) +
                " order by dm.id_dok_magazynowego");
  if (ERRORCODE() != 0) {
    sulrun::MSG_OSTRZEZENIE(TekstOstatniegoBledu());
    tekst.clear();
  } else {
    bool pierwsza = true;
    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    while (vax2.Next() == 0) {
      tekst += (pierwsza ? " " : ", ") + Kolumna(ResultFileId::VAX2, 1);
      pierwsza = false;
    }
  }
  sulrun::CLOSESQL2();
  DrukujDuzyTekst(tekst);
}

void WydrukMagazynowy::WczytajPolaDodatkowe(double idDokumentu) {
  SekcjeDokumentu::WczytajPolaDodatkowe("Dokument_magazynowy", "id_dok_magazynowego", idDokumentu);
}

}  // namespace kv::magazyn
