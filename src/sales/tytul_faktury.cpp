/*
 * Composes the heading and the kind caption of invoices and corrections. Both functions first
 * build the title from signature, currency and flags. For documents issued from 1 January 2013 the
 * caption is then replaced by the database function's answer and " VAT" is taken out of the
 * heading. The parentheses come last, round whatever caption is left.
 */
#include "sales/tytul_faktury.h"

#include "platform/runtime/utf8.h"
#include "platform/sulrun/text.h"

namespace kv {

namespace {

std::string Clip(std::string_view s) { return std::string(utf8::Clip(s)); }

}  // namespace

TytulFaktury UstalTytulFaktury(const DaneTytuluFaktury& d, const std::function<std::string(const char*)>& opisFaktury) {
  TytulFaktury t;
  const bool fvFw = d.sygnatura == "FV" || d.sygnatura == "FW";
  std::string rodzaj;
  // The first matching case wins. FUE stands before the currency cases, so a currency does not
  // change its heading; it only keeps the caption from being asked for here.
  if (d.sygnatura == "FUE") {
    rodzaj = d.dopisekWDT == 1 ? "Faktura VAT WDT" : "Faktura VAT WE";
    if (!d.walutowy) t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury");
  } else if (fvFw && d.walutowy && d.krajowyWWalucie) {
    rodzaj = std::string("Faktura") + (d.wewnetrzny ? " wewnętrzna" : "") + " VAT";
    t.opisTypu = "krajowa wystawiona w walucie";
  } else if (fvFw && d.walutowy) {
    rodzaj = std::string("Faktura") + (d.wewnetrzny ? " wewnętrzna" : "") + " VAT walutowa";
  } else if (d.walutowy) {
    // Other kinds in a currency have no heading of their own: the general one.
    rodzaj = "Faktura VAT";
  } else {
    if (d.wewnetrzny)
      rodzaj = d.dataWystawienia < DateToDay(2014, 1, 1) ? "Faktura wewnętrzna" : "Dokument wewnętrzny";
    else
      rodzaj = "Faktura";
    rodzaj += " VAT";
    const std::string powiazany = Clip(d.numerPowiazany);
    // A related number that is blank or equal to the document's own gives no receipt caption.
    if (!powiazany.empty() && powiazany != Clip(d.numer)) t.opisTypu = "do paragonu nr " + powiazany;
  }
  if (d.metodaKasowa) rodzaj += "-MP";
  t.naglowek = rodzaj + " nr " + Clip(d.numer);
  if (d.sygnatura == "FUE" && d.uproszczonaWE)
    t.notaWE = "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu";
  if (d.dataWystawienia >= DateToDay(2013, 1, 1)) {
    t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury2013");
    // "Faktura VAT-MP nr 5" becomes "Faktura-MP nr 5" and then "Faktura nr 5". The caption set
    // above, such as the receipt's number, is lost at this point.
    t.naglowek = sulrun::REPLACEPROC2(t.naglowek, " VAT", "");
    if (d.metodaKasowa) t.naglowek = sulrun::REPLACEPROC2(t.naglowek, "-MP", "");
  }
  // The bill's heading replaces the whole one built so far, while the caption and the note stay.
  if (d.trybRachunku) t.naglowek = (d.drukujFaktureDlaRachunku == 1 ? "Faktura nr " : "Rachunek nr ") + Clip(d.numer);
  // The advance word goes in front of the caption, so this must follow the 2013 replacement and
  // precede the parentheses. With zaliczkaZadatek 0, trybRejestracji 0 and no caption, the result
  // is "(zaliczkowa końcowa)".
  if (d.idLancuchaZaliczek > 0 && d.zaliczkaZadatek != 2) {
    std::string slowo = d.zaliczkaZadatek == 1 ? "zadatkowa" : "zaliczkowa";
    if (d.trybRejestracji == 0) slowo += " końcowa";
    const std::string opis = Clip(t.opisTypu);
    t.opisTypu = opis.empty() ? slowo : slowo + ", " + opis;
  }
  if (!Clip(t.opisTypu).empty()) t.opisTypu = "(" + Clip(t.opisTypu) + ")";
  return t;
}

TytulFaktury UstalTytulKorekty(const DaneTytuluKorekty& d, const std::function<std::string(const char*)>& opisFaktury) {
  TytulFaktury t;
  const std::string numer = Clip(d.numer);
  const std::string s = d.sygnaturaKorygowanego;
  // A receipt return skips the cases by type, but the date rule below still sets its caption.
  if (d.zwrotParagonu) {
    t.naglowek = (d.protokol ? "Protokół zwrotu do paragonu nr " : "Zwrot do paragonu nr ") + numer;
  } else {
    t.naglowek = std::string("Faktura") + (d.wewnetrzny ? " wewnętrzna" : "") + (d.zbiorcza ? " zbiorcza" : "") +
                 " VAT korygująca nr " + numer;
    // The cases from here on replace the whole heading, so "wewnętrzna" and "zbiorcza" drop out.
    // Types not named, and FV, FW or FUE outside a foreign currency, keep the general heading.
    if (d.walutowy && (s == "FV" || s == "FW")) {
      if (d.krajowyWWalucie) {
        t.naglowek = "Faktura VAT korygująca nr " + numer;
        t.opisTypu = "krajowa wystawiona w walucie";
      } else {
        t.naglowek = "Faktura walutowa korygująca nr " + numer;
      }
    } else if (d.walutowy && s == "RZ") {
      t.naglowek = (d.drukujFaktureDlaRachunku == 1 ? "Faktura walutowa korygująca nr " : "Rachunek walutowy korygujący nr ") +
                   numer;
    } else if (d.walutowy && s == "FUE") {
      t.naglowek = "Faktura VAT WE korygująca nr " + numer;
      t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury");
      if (d.uproszczonaWE) t.notaWE = "VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu";
    } else if (!d.walutowy && s == "RZ") {
      t.naglowek = (d.drukujFaktureDlaRachunku == 1 ? "Faktura korygująca nr " : "Rachunek korygujący nr ") + numer;
    }
  }
  if (d.dataWystawienia >= DateToDay(2013, 1, 1)) {
    t.opisTypu = opisFaktury("VN_Func_UstalOpisFaktury2013");
    t.naglowek = sulrun::REPLACEPROC2(t.naglowek, " VAT", "");
    if (d.oznaczenieMP) t.naglowek = sulrun::REPLACEPROC2(t.naglowek, "-MP", "");
  }
  if (!Clip(t.opisTypu).empty()) t.opisTypu = "(" + Clip(t.opisTypu) + ")";
  return t;
}

}  // namespace kv
