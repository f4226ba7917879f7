// The layout of the VAT invoice (KOLVA037$REPORT of module kolva037) while the report runs: the
// report opening (UstawUkladFaktury), the columns hidden and moved, the fast and plain-text modes,
// and the changes made before the header bands print.
#include <algorithm>
#include <string>

#include "platform/runtime/datetime.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "sales/fakturavat.h"
#include "sales/polozenie_kontrolek.h"
#include "shared/run_data.h"

namespace kv {

using namespace kelda;

namespace {

bool TrybSzybkiWydruku() { return GLO.DRUKUJTEKSTOWO == 1; }

// The boxes with a background fill.
constexpr std::string_view kPolaZTlem[] = {"BOX1",  "BOX1:2", "BOX1:4", "BOX1:5", "BOX5",       "BOX6",
                                            "BOX6:2", "BOX6:4", "BOX6:5", "BOX6:6", "BOX6:9", "BOX11:6:1",
                                            "BOXAKCYZA1", "BOXMOMENT"};

}  // namespace

void FakturaVAT::UsunTla() {
  for (auto k : kPolaZTlem) Raport.control(k).setFill(report::kNoColor);
}

// The report opening of the invoice, once, at the first record.
void FakturaVAT::UstawUkladFaktury() {
  const bool tekstowy = TrybTekstowyRaportu();
  UstawMarginesy("STOPKA", opcje_.CentrujNumer, opcje_.MarginesBoczny, opcje_.OdstepSprzNab, opcje_.ZmianaSprzedawcyOdb);

  // A bill shows gross figures without VAT columns. The frame and the rule are first cut back to
  // LINE3:5, and the gross total takes over the place of the net one, before the columns are
  // shifted.
  if (trybRachunku_) {
    Napis("CENAJEDN2_STR", "brutto");
    Napis("WARTOSCN2_STR", "brutto");
    Napis("CENANETTOBR_STR", "Cena jedn.");
    auto ramka = Raport.control("BOX1:4");
    ramka.setWidth(Raport.control("LINE3:5").x() + 1);
    Raport.control("LINE25").setWidth(ramka.width());
    Ukryj({"LINE3:5"});
    Raport.control("SUMA_BRUTTO").setX(Raport.control("SUMA_NETTO").x());
    Ukryj({"SUMA_NETTO"});
    Pokaz({"SUMA_BRUTTO"});
    Ukryj({"DATAODB_STR", "LINEDATY", "DOODBIORU_STR"});
    Napis("PODPISODB_STR", "podpis osoby wpłacającej");
    Napis("WYSTAWIL_STR", "      podpis i pieczęć wystawcy");
    Ukryj({"KWOTA_STR", "PODATKU_STR", "STAWKA_STR", "WARTOSCB_STR", "BRUTTO_STR", "WALUTA_VAT", "WALUTA_NAW:4",
           "VATSTAWKA", "VATKWOTA", "BRUTTO", "LINE3:10", "LINE3:11", "LINEK3:5", "LINEK3:10", "LINEK3:11", "LINEI3:5",
           "LINEI3:10", "LINEI3:11"});
    Pokaz({"LINE28:2"});
    // The widths of three headings just hidden add up to the space set free. The frame, the rule
    // and the three PrzesunKolumny calls use that same amount, so they stay in step.
    const std::int32_t w = Raport.control("KWOTA_STR").width() + Raport.control("STAWKA_STR").width() +
                           Raport.control("WARTOSCB_STR").width();
    Poszerz({"BOX1:4", "LINE25"}, w);
    PrzesunKolumny(1, w);
    PrzesunKolumny(2, w);
    PrzesunKolumny(3, w);
  }

  UstawLogoFirmy();

  // The page footer: none in a fast print without graphics.
  StopkaTrybuSzybkiego();

  // The name width is a running figure and the order of the steps below counts: hiding the
  // discount replaces it by 40 outside text mode, so the additions for a bill and for a hidden
  // symbol have to follow. A graphic bill with both columns hidden ends at 40 + 16 + 12 = 68.
  szerokoscNazwy_ = tekstowy && opcje_.DlugoscNazwyTxt != 0 ? opcje_.DlugoscNazwyTxt : 26;
  if (opcje_.DrukujInfCeneNB == 1) Napis("CENAJEDN2_STR", "netto/brutto");
  if (opcje_.UkryjRabat == 1) {
    UkryjKolumnyRabatu();
    szerokoscNazwy_ = tekstowy ? szerokoscNazwy_ + 6 : 40;
  }
  if (trybRachunku_) szerokoscNazwy_ += 16;
  // These headings stand over the discount columns, so nothing is renamed when those are hidden.
  if (opcje_.DrukujMarzaUrzedowa == 1 && opcje_.UkryjRabat == 0) {
    Napis("NARZUT_STR", "Marża");
    if (tekstowy) {
      Napis("RABAT_STR", "urzęd");
    } else {
      auto rabat = Raport.control("RABAT_STR");
      rabat.setText("urzędowa");
      auto f = rabat.font();
      f.size = 6;
      rabat.setFont(f);
      rabat.setY(rabat.y() + 17);
    }
  }
  if (opcje_.DrukujPKW_SWW == 3) {
    UkryjKolumneSymbolu();
    szerokoscNazwy_ += tekstowy ? 16 : 12;
  }
  // The caption is 23 characters long, so a width of 26 puts 3 spaces before it. The max keeps a
  // width below 23 from turning into a huge unsigned count.
  if (tekstowy)
    Napis("NAZWA_STR", std::string(static_cast<std::size_t>(std::max(0, szerokoscNazwy_ - 23)), ' ') +
                           "Nazwa towaru lub usługi");
  cenyKGO_ = DOKHRAP.ID_FZAL_ORG > 0 ? std::string("NETTO") : DOKHRAP.OBLICZANIE_WG_CEN.clip();

  const bool od2013 = DOKHRAP.DATA_WYSTAWIENIA >= DateToDay(2013, 1, 1);
  if (od2013) Napis("DATASPRZ_STR", "Data dostawy/wykonania usługi");
  // Runs after the 2013 caption is set, so that an advance invoice can overwrite it or drop the
  // date.
  if (DOKHRAP.TRYBREJESTRACJI == 3) {
    if (DOKHRAP.ZALICZKA_ZAPLACONA == 1 && !DOKHRAP.KWOTA_ZALICZKI.value().isZero())
      Ukryj({"DOKHRAP:DATA_SPRZEDAZY", "DATASPRZ_STR"});
    else if (od2013)
      Napis("DATASPRZ_STR", "Data otrzymania należności ");
    else
      Napis("DATASPRZ_STR", std::string("Data przyjęcia ") + (opcje_.ZaliczkaZadatek == 1 ? "zadatku" : "zaliczki"));
  }
  if (DOKHRAP.TRYBREJESTRACJI == 2) Napis("STRINGDOKMAG", "Faktura nieobrotowa wystawiona do paragonów");
  if (opcje_.DataSprzedazyCiagla == 1 && DOKHRAP.TRYBREJESTRACJI != 3)
    Raport.control("DOKHRAP:DATA_SPRZEDAZY").setPicture("@D14-");
  KOL.clear();
}

// The layout changes of the record loop, before the header bands print.
void FakturaVAT::UkladPrzedNaglowkiem() {
  // The guarded steps run at the first call only; the short buyer block and RamkiNazw below are
  // reached on every call.
  if (!ukladGotowy_) {
    ukladGotowy_ = true;
    if (opcje_.ZmianaSprzedawcyOdb == 1) ZamienSprzedawceZNabywca();
    // szybkiGotowy_ is tested apart from ukladGotowy_, so a fast mode already applied is not
    // applied again.
    if (TrybSzybkiWydruku() && !szybkiGotowy_) {
      szybkiGotowy_ = true;
      TrybSzybki(opcje_.DrukujPKW_SWW, 120);
      if (trybRachunku_) Ukryj({"LINEDATY"});
    }
    if (TrybTekstowyRaportu()) {
      Napis("SYMBOL_STR", "        Symbol");
      Napis("ILOSC_STR", "    Ilość");
      Napis("WARTOSCN_STR", "    Wartość");
      Napis("KWOTA_STR", "     Kwota");
      Napis("WARTOSCB_STR", "    Wartość");
    }
    if (opcje_.PozycjeRozdzielajLinia == 0) Ukryj({"LINEPOZYCJI"});
  }
  if (DOKHRAP.NABYWCA_SKROCONY == 1) {
    // The tax number moves to the line of the full name. The height is read from a control that is
    // hidden here but not moved, so repeating this for further records gives the same place.
    const int y = Raport.control("KON:NAZWA_PELNA").y();
    Raport.control("NIPK_STR").setY(y);
    Raport.control("KON:NIP").setY(y);
    Ukryj({"KON:NAZWA_PELNA", "ADRESNABYWCY", "KON:MIEJSCOWOSC"});
  }
  RamkiNazw();
}

}  // namespace kv
