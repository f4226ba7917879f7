// KPKW_Rap: the cash voucher of one financial document, "DOWÓD WPŁATY" for KP and IW documents,
// "DOWÓD WYPŁATY" for KW and IY: company header (optionally with the logo), title, date and cash
// desk, the payer or payee with address, optionally the document's positions, the total with the
// amount in words, the payment's title, additional fields and the signature boxes. A document of
// any other type is refused with a message and ends the run as not completed. Layout P1$REPORT of
// module kolva082; reports 110 and 111.
#include <cstdint>
#include <string>

#include "cashbank/kpkw_rap.h"
#include "cashbank/wydruk_finansowy.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_frame.h"
#include "frame/report_registry.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/message.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
#include "shared/run_data.h"

namespace kv {

namespace {

using namespace kelda;

constexpr OpisRaportu kOpis{"KPKW_Rap", "kolva082", "P1$REPORT", "P1$PROGRESSWINDOW", "DOKUMENT_FINANSOWY",
                            25, /*tekstowy*/ true, /*trybCichy*/ true, /*trybRoboczy*/ false};

// The parameter's text becomes a number and is cut to one byte. The options are tested against
// exactly 1, except that the employee's name also asks for BezPodpisow to be exactly 0, so any
// other number switches neither side on.
std::uint8_t Flaga(std::string_view klucz) {
  return static_cast<std::uint8_t>(Value(sulrun::WARTOSCPARAMETRU(klucz)).toInt());
}

// Ids are kept as doubles; this gives the bare text that the SQL statements here append without
// quotes.
std::string Liczba(double id) { return RealToText(id); }

// The hooks hand data on through the fields: PoczatekRaportu reads the options, UkladRaportu
// derives the title, captions and print currency from the document, PrzetworzRekord prints the
// bands from these, and KoniecDanych uses the payer and number kept by PrzetworzRekord. A value
// moved to a later hook would still be blank when it is needed.
class DowodKasowy : public finanse::WydrukDokumentu {
 public:
  DowodKasowy(std::uint8_t podglad, double id) : WydrukDokumentu(kOpis, podglad, id) {
    Raport.bind("NAGLOWEKFIRMOWY", NAGLOWEKFIRMOWY);
    Raport.bind("NAPIS_ZM", NAPIS_ZM);
    Raport.bind("OPIS_NAGLOWKA", OPIS_NAGLOWKA);
    // Bound to a field of its own and not to DOKF.NUMER, because the NAGLOWEK band prints a second
    // time over the positions, where the number has to be blank.
    Raport.bind("DOKF:NUMER", NumerNaglowka);
    Raport.bind("NAZWA_PLATNIK", NAZWA_PLATNIK);
    Raport.bind("KOLUMNA_PLATNIK", KOLUMNA_PLATNIK);
    Raport.bind("POZ_OPIS", POZ_OPIS);
    Raport.bind("POZ_KWOTA", POZ_KWOTA);
    Raport.bind("POZ_OPIS_CD", POZ_OPIS_CD);
    Raport.bind("KW_PUSTA", KW_PUSTA);
    Raport.bind("KWOTA", KWOTA);
    Raport.bind("SLOWNIE_TEKST", SLOWNIE_TEKST);
    Raport.bind("DOKF:TYTULEM", [] { return Value(DOKF.TYTULEM.str()); });
    Raport.bind("DANEPRACOWNIKA", DANEPRACOWNIKA);
    Raport.bind("GLO:WYDRUKOWANOZPROGRAMU", [] { return Value(GLO.WYDRUKOWANOZPROGRAMU.str()); });
  }

 protected:
  void PoczatekRaportu() override {
    PolaDodatkowe = sulrun::WARTOSCPARAMETRU("PolaDodatkowe");
    DrukujPozycjeKPKW = Flaga("DrukujPozycjeKPKW");
    DrukujWWalucie = Flaga("DrukujWWalucie");
    DrukujPracownika = Flaga("DrukujPracownika");
    BezPodpisow = Flaga("BezPodpisow");
    DrukujLogo = Flaga("DrukujLogo");
    // Width at which PODZIELLINIE breaks the position descriptions, narrower in text mode.
    szerokosc_ = TrybTekstowyRaportu() ? 59 : 70;
  }

  void OtworzPliki() override {
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<TYP_DOKUMENTU_FINANSOWEGO>(), &Access<FIRMA>(),
                    &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<URZEDY>()})
      f->Open();
  }
  // The table list has to stay the same as in OtworzPliki. VAX comes on top of it, since it holds
  // the rows of the positions query and is not opened there.
  void ZamknijPliki() override {
    ResultFileOf(ResultFileId::VAX).Close();
    for (auto* f : {&Access<DOKUMENT_FINANSOWY>(), &Access<TYP_DOKUMENTU_FINANSOWEGO>(), &Access<FIRMA>(),
                    &Access<KONTRAHENT>(), &Access<PRACOWNIK>(), &Access<URZEDY>()})
      f->Close();
  }
  // Opening the report, before the first record prints.
  void UkladRaportu() override {
    FIR.ID_FIRMY = GLO.ID_FIRMY;
    // A company that cannot be fetched does not end the run: the voucher then goes on without logo
    // and header text, and the footer keeps its layout form.
    if (Access<FIRMA>().Fetch(PK_FIRMA) == 0) {
      if (DrukujLogo == 1) UstawLogoFirmy();
      PODAJNAGLOWEKMAGAZYNU(GLO.ID_MAGAZYNU, NAGLOWEKFIRMOWY, 5000);
      Raport.control("LINIASTOPKI").hide();
      Raport.control("GLO:WYDRUKOWANOZPROGRAMU").hide();
      Raport.band("STOPKA").setHeight(177);
    }

    TYPDF.ID_TYPU = DOKF.ID_TYPU;
    // A type that is not found leaves the signature empty, which the test below refuses like any
    // foreign type.
    const bool typZnaleziony = Access<TYP_DOKUMENTU_FINANSOWEGO>().Fetch(PK_TYP_DOKUMENTU_FINANSOWEGO) == 0;
    const std::string sygnatura = typZnaleziony ? TYPDF.SYGNATURA.clip() : std::string();
    // Only a document of the cash desk has a voucher: any other (a bank document, a compensation)
    // would print as a voucher that says neither receipt nor payout, and would count as printed.
    if (sygnatura != "KP" && sygnatura != "KW" && sygnatura != "IW" && sygnatura != "IY")
      PrzerwijBledem("Dokument " + DOKF.NUMER.clip() +
                     " nie jest dokumentem kasowym (KP, KW, IW, IY).|Nie można go wydrukować jako dowodu wpłaty ani "
                     "wypłaty.");
    // The lines and their captions are separate controls, so both sets are hidden. The DETAIL4
    // band itself still prints.
    if (BezPodpisow == 1)
      for (auto etykieta : {"LINIA_WYSTAWIL", "LINIA_SPRAWDZIL", "LINIA_ZATWIERDZIL", "WYSTAWIL", "SPRAWDZIL", "ZATWIERDZIL"})
        Raport.control(etykieta).hide();
    // Stays empty for IW and IY, whose heading then ends after the date.
    std::string kasa;
    if (sygnatura == "KP" || sygnatura == "KW") {
      kasa = "Kasa:" + sulrun::FUNCSQL("select symbol from kasy_firmy where id_kasy=" + Liczba(DOKF.ID_KASY));
      SprawdzBlad();
    }
    const std::string data = FormatPicture(Value(static_cast<long long>(DOKF.DATA)), "@d17");
    // The layout's own PRZYJAL and WPLACIL texts serve a receipt; just the payout branch replaces
    // them. The signature is one of the four here, so no further branch is needed.
    if (sygnatura == "KP" || sygnatura == "IW") {
      NAPIS_ZM = "DOWÓD WPŁATY";
      KolumnaPlatnika = "Kwota wpłacana";
      OpisNaglowkaDokumentu = "  [Wpłacający]   Dnia: " + data + "  " + kasa;
    } else if (sygnatura == "KW" || sygnatura == "IY") {
      NAPIS_ZM = "DOWÓD WYPŁATY";
      KolumnaPlatnika = "Kwota wypłacana";
      Raport.control("PRZYJAL").setText("wypłacił");
      Raport.control("WPLACIL").setText("otrzymał");
      OpisNaglowkaDokumentu = "  [Dla]   Dnia: " + data + "  " + kasa;
    }
    // The currency the amounts print in: the base currency or the document's own.
    walutaBazowa_ = GLO.WAL_BAZOWA.clip().empty() ? std::string("PLN") : GLO.WAL_BAZOWA.clip();
    // A document with a currency prints in it when DrukujWWalucie is 1; otherwise the user
    // chooses. For EUR with base PLN the buttons are PLN and EUR: answer 1 gives PLN, any other
    // answer EUR.
    if (!DOKF.SYM_WAL.empty()) {
      if (DrukujWWalucie == 1) {
        WalutaWydruku = DOKF.SYM_WAL.clip();
      } else {
        const int odpowiedz = MESSAGE("W jakiej walucie drukować dokument?", "ORVANE: Pytanie", MessageIcon::Question,
                                      "&" + walutaBazowa_ + "|&" + DOKF.SYM_WAL.clip(), 1);
        WalutaWydruku = odpowiedz == 1 ? walutaBazowa_ : DOKF.SYM_WAL.clip();
      }
      OpisWaluty = "Waluta (" + std::string(utf8::Clip(WalutaWydruku.str())) + ")";
    } else {
      // Blanks mark a document without its own currency. They clip to an empty text that never
      // equals the base currency, so wBazowej is false for such a document and the amounts must
      // test walutowy as well.
      WalutaWydruku = "     ";
      OpisWaluty = "Waluta (" + walutaBazowa_ + ")";
    }
  }

  void PrzetworzRekord() override {
    // Needs NAPIS_ZM from UkladRaportu. The title keeps the number as it is, while the PDF name
    // cannot hold a slash: "DOWÓD WPŁATY 12/KP" becomes "DOWÓD WPŁATY 12_KP".
    const std::string tytul = std::string(utf8::Clip(NAPIS_ZM.str())) + " " + DOKF.NUMER.clip();
    Raport.setTitle(tytul);
    NAZWARAPORTUPDF = sulrun::REPLACEPROC2(tytul, "/", "_");
    // Copies for KoniecDanych, which reads these and not the DOKF record.
    typPlatnika_ = DOKF.TYP_PLATNIKA.clip();
    platnik_ = DOKF.ID_PLATNIKA;
    numer_ = DOKF.NUMER.clip();

    Drukuj("NAGLOWEKFIRMY", 100, 0, 0);
    Drukuj("NAPIS", 140, 0);

    // Without the payer's address the voucher is not printed at all.
    auto platnik = finanse::CzytajPlatnika(typPlatnika_, platnik_, DOKF.DATA, finanse::NazwaKontrahenta::NaDzien);
    if (!platnik) PrzerwijBledem("Nie znaleziony wpisów o odresie płatnika/odbiorcy.");
    // An employee's address is read in a second step. A failed query goes to SprawdzBlad, but an
    // address that is merely absent brings a warning and the voucher still prints.
    if (typPlatnika_ == "p" && platnik->znaleziony) {
      const auto adres = finanse::CzytajAdresPracownika(platnik_, DOKF.DATA, *platnik);
      if (adres == finanse::AdresPracownika::BladZapytania) SprawdzBlad();
      if (adres == finanse::AdresPracownika::Brak)
        sulrun::MSG_OSTRZEZENIE("Brak adresu lub data dokumentu jest wcześniejsza niż data zameldowania!");
    }
    const std::string& nip = platnik->nip;

    // OPIS_NAGLOWKA is what the band prints and is overwritten for the positions heading, hence
    // the prepared text in a separate field.
    OPIS_NAGLOWKA = OpisNaglowkaDokumentu;
    NumerNaglowka = DOKF.NUMER;
    Drukuj("NAGLOWEK", 100, 1, 1);
    // Each row pairs a line of the payer's block with a line of the amount column: name with
    // "Kwota wpłacana" or "Kwota wypłacana", first address line with the currency, second with
    // nothing. These three rows print even when blank; the tax number gets a row only if there is
    // one.
    for (const auto& [lewa, prawa] :
         {std::pair<std::string, std::string>{platnik->nazwa, KolumnaPlatnika.str()},
          {platnik->linia1, OpisWaluty.str()}, {platnik->linia2, ""}}) {
      NAZWA_PLATNIK = lewa;
      KOLUMNA_PLATNIK = prawa;
      Drukuj("DETAIL1", 100, 0, 1);
    }
    if (!nip.empty()) {
      NAZWA_PLATNIK = nip;
      KOLUMNA_PLATNIK = "";
      Drukuj("DETAIL1", 100, 0, 1);
    }

    const bool walutowy = !DOKF.SYM_WAL.empty();
    const bool wBazowej = utf8::Clip(WalutaWydruku.str()) == walutaBazowa_;
    if (DrukujPozycjeKPKW == 1) {
      OPIS_NAGLOWKA = "Pozycje dokumentu";
      NumerNaglowka = "";
      Drukuj("NAGLOWEK", 100, 0, 1);
      auto& vax = ResultFileOf(ResultFileId::VAX);
      // A position without a description comes back as empty text instead of NULL. The nolock hint
      // reads without waiting for writers, so uncommitted rows can appear.
      sulrun::EXECSQL("select isnull(opispozycji,''),kwota,kwota_wal from inter_fin_rozrach with (nolock) where "
                      "id_dokumentu_finansowego=" + Liczba(DOKF.ID_DOKUMENTU_FINANSOWEGO));
      SprawdzBlad();
      while (vax.Next() == 0) {
        const auto& r = vax.record();
        // Line breaks are taken out so that the width alone decides where the text is split.
        const std::string opis = sulrun::REPLACEPROC2(r.P1.clip(), "\r\n", "");
        const Decimal kwota = Value(r.P2.clip()).toDecimal();
        const Decimal kwotaWal = Value(r.P3.clip()).toDecimal();
        // PODZIELLINIE takes the line number and changes it: the loop below asks for the next line
        // as long as the number comes back above zero. The amount prints just once, on the POZYCJA
        // row; POZYCJA1 carries the rest of the description.
        std::int32_t pozycja = 1;
        POZ_OPIS = sulrun::PODZIELLINIE(opis, pozycja, szerokosc_);
        // In the base currency each position is converted and rounded by itself: three of 0.10 at
        // a rate of 4.3215 print as 0.43 each, 1.29 together, while 0.30 converts to 1.30. The
        // total below comes from the document, not from adding these rows.
        if (walutowy && wBazowej)
          POZ_KWOTA = (kwotaWal * DOKF.KURS_WAL.value()).rounded(2);
        else if (walutowy && utf8::Clip(WalutaWydruku.str()) == DOKF.SYM_WAL.clip())
          POZ_KWOTA = kwotaWal;
        else
          POZ_KWOTA = kwota;
        Drukuj("POZYCJA", 100, 0, 1);
        while (pozycja > 0) {
          ++pozycja;
          POZ_OPIS_CD = sulrun::PODZIELLINIE(opis, pozycja, szerokosc_);
          Drukuj("POZYCJA1", 100, 0, 1);
        }
      }
      sulrun::CLOSESQL();
    }

    // The stored base amount serves documents without a currency and those printed in the base
    // currency; KWOTA_WAL serves the rest. The words are made from KWOTA, so it has to be set
    // first.
    KWOTA = (!walutowy || wBazowej) ? DOKF.KWOTA.value() : DOKF.KWOTA_WAL.value();
    SLOWNIE_TEKST = "Słownie:" + (wBazowej ? sulrun::SLOWNIE(KWOTA.value()) : sulrun::SLOWNIE(KWOTA.value(), WalutaWydruku.str()));
    Drukuj("DETAIL3", 100, 0, 1);
    Drukuj("TYTULEM", 100, 1, 0);

    sulrun::AdditionalValues wartosci;
    // The values must be loaded before KLASYFIKATORY_RAPORT puts them into the band; a result
    // other than 0 leaves the band out.
    sulrun::KLASYFIKATORY_INITUSE("Dokument_finansowy", "id_dokumentu_finansowego", DOKF.ID_DOKUMENTU_FINANSOWEGO,
                                  wartosci);
    if (sulrun::KLASYFIKATORY_RAPORT("Dokument_finansowy", wartosci, Raport.band("POLADODATKOWE"), PolaDodatkowe.str()) == 0)
      Drukuj("POLADODATKOWE", 100, 1);

    DANEPRACOWNIKA = "";
    // The name belongs to the signature boxes, so it is left blank when these are switched off or
    // the document has no employee.
    if (DrukujPracownika == 1 && BezPodpisow == 0 && DOKF.ID_PRACOWNIKA > 0) {
      DANEPRACOWNIKA = sulrun::FUNCSQL("select imie_1+' '+nazwisko from pracownik where id_pracownika=" +
                                       Liczba(DOKF.ID_PRACOWNIKA));
      SprawdzBlad();
    }
    Drukuj("DETAIL4", 100, 2, 0);
  }

  void KoniecDanych() override {
    GLO.EMAILADRESS = AdresaciPlatnika(typPlatnika_, platnik_);
    GLO.SUBJECT = numer_;
    GLO.NUMERSTOPKI = numer_;
  }

 private:
  std::int32_t szerokosc_ = 70;
  std::string walutaBazowa_ = "PLN";
  std::string typPlatnika_;
  double platnik_ = 0;
  std::string numer_;

  // Variant keys.
  String<10> PolaDodatkowe;
  std::uint8_t DrukujPozycjeKPKW = 0, DrukujWWalucie = 0, DrukujPracownika = 0, BezPodpisow = 0, DrukujLogo = 0;

  // Report values.
  std::string NAGLOWEKFIRMOWY;
  String<19> NAPIS_ZM;
  String<100> OPIS_NAGLOWKA;
  String<100> OpisNaglowkaDokumentu;
  CString<31> NumerNaglowka;
  String<99> NAZWA_PLATNIK;
  String<20> KOLUMNA_PLATNIK;
  String<20> KolumnaPlatnika;
  String<5> WalutaWydruku;
  String<20> OpisWaluty;
  String<99> POZ_OPIS;
  String<99> POZ_OPIS_CD;
  String<20> KW_PUSTA;
  Dec<15, 2> POZ_KWOTA;
  Dec<15, 2> KWOTA;
  String<499> SLOWNIE_TEKST;
  String<49> DANEPRACOWNIKA;
};

}  // namespace

// A new object for each call, so no option or text carries over from the previous voucher.
void KPKW_Rap(std::uint8_t podglad, double id) { DowodKasowy(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(KPKW_Rap);

}  // namespace kv
