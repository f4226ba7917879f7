// WZ_Rap: the issue document of the warehouse: an external issue (WZ), an inter-warehouse transfer
// (MW) and their corrections, one warehouse document, every warehouse document of one trade document
// (launched from an invoice, a receipt or a bill), or the first not yet invoiced warehouse document of
// a service order. Each document prints whole: company header, recipient, warehouse, invoice number,
// remarks and bar code, the table of positions priced by the variant (sale prices, purchase values,
// the catalogue price or no prices), the summary, and the optional VAT summary, advance
// invoices, delivery address, order numbers, quantity and weight summaries, item copy codes,
// extra fields and signatures.
//
// Refused, with a warning, nothing printed and nothing locked: a service order without a warehouse
// document to invoice, an advance invoice (or a warehouse document of one), grouping with a sort by an
// identifier that does not print, a contractor that cannot be loaded, and a document valued at
// purchase prices printed at sale prices unless the user confirms.
//
// Layout KOLVA038$REPORT of module kolva038 ("Dokument WZ"); reports 3, 15 and 56.
#include "warehouse/wz_rap.h"

#include <string>

#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "shared/run_data.h"
#include "warehouse/dokument_wz.h"

namespace kv {

using namespace kelda;
using magazyn::Id;
using magazyn::Linia;

namespace {

constexpr OpisRaportu kOpis{"WZ_Rap", "kolva038", "KOLVA038$REPORT", "KOLVA038$PROGRESSWINDOW",
                            "DOKUMENT_MAGAZYNOWY_RAP", 1, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ true};

}  // namespace

DokumentWZ::DokumentWZ(std::uint8_t podglad, double id) : WydrukWydania(kOpis, podglad, id) {
  auto& r = Raport;
  r.bind("DOKMRAP:ODEBRAL", [] { return Value(DOKMRAP.ODEBRAL.str()); });
  r.bind("DOKHRAP:NUMER", [] { return Value(DOKHRAP.NUMER.str()); });
  r.bind("ADRESODBIORCYCD", ADRESODBIORCYCD);
  r.bind("KODKRESKOWY", KODKRESKOWY);
  r.bind("WYDANO", WYDANO);
  r.bind("CSUMA_ILOSCI", CSUMA_ILOSCI);
}

[[noreturn]] void DokumentWZ::Odmowa(std::string_view tekst) {
  sulrun::MSG_OSTRZEZENIE(tekst);
  OdpowiedzRaportu = 2;
  ZakonczRaport();
}

// --- Start of the run: the keys, the documents and the query pieces.

void DokumentWZ::PoczatekRaportu() {
  GODZINA = "Data i godzina wydruku: " + magazyn::TekstDaty(TODAY()) + " " +
            FormatPicture(Value(static_cast<long long>(CLOCK())), "@t1");
  opcje_ = WczytajOpcjeWZ();
  if (utf8::Clip(opcje_.Sortowanie).empty()) opcje_.Sortowanie = std::string(magazyn::kWgPorzadkuDodawania);
  indywidualne_ = sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak";
  klucze_ = KluczeZapytaniaWZ::Z(opcje_, indywidualne_, opcje_.GrupujIdentycznePozycje == 1);

  WyborDokumentow();

  wycena_ = CzesciWyceny(klucze_);
  OPISWYCENY = opcje_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + wycena_.opisWyceny : std::string();
  // The characters of a name line; the layout set-up changes it further.
  if (TrybTekstowyRaportu()) {
    szerokoscNazwy_ = static_cast<std::uint8_t>(opcje_.DlugoscNazwyTxt);
    if (szerokoscNazwy_ == 0) szerokoscNazwy_ = opcje_.DrukujPKW_SWW == 4 ? 29 : 21;
    if (opcje_.DrukujIndeks == 3) szerokoscNazwy_ = 40;
  } else {
    szerokoscNazwy_ = opcje_.Identw2Linii == 1 ? 32 : opcje_.DrukujIndeks == 3 ? 40 : 22;
  }
}

// What the id is: a warehouse document, a trade document whose warehouse documents all print, or a
// service order whose first warehouse document not yet invoiced prints.
void DokumentWZ::WyborDokumentow() {
  const std::string kontekst(utf8::Clip(PRL.KONTEKST.str()));
  if (kontekst == "VN_SerwisZlecenie") {
    const double wydanie = magazyn::Liczba(sulrun::FUNCSQL(
                                               "select top 1 ID_DOK_MAGAZYNOWEGO from SERWIS_POZYCJA_KOSZTORYSU_V where "
                                               "ID_SERWIS_ZLECENIE=" +
                                               Id(id_dokumentu) + " and ID_POZ_DOK_MAG>0 and FAKTUROWANA=0"))
                               .toDouble();
    SprawdzBlad();
    if (wydanie == 0)
      Odmowa("Wybrany dokument zlecenia serwisowego nie jest powiązany z żadnym niezafakturowanym dokumentem "
             "magazynowym!");
    id_dokumentu = wydanie;
    // The output step and the lock after the print take the warehouse document, not the order.
    UstawIdDokumentu(wydanie);
    FiltrDokumentuMagazynowego(wydanie);
  } else if (magazyn::KontekstDokumentuHandlowego(kontekst)) {
    FiltrDokumentuHandlowego(id_dokumentu);
    const std::string zaliczkowa = sulrun::FUNCSQL("select 1 from dokument_handlowy where id_dokumentu_handlowego=" +
                                                   Id(id_dokumentu) + " and trybrejestracji=3");
    SprawdzBlad();
    if (utf8::Clip(zaliczkowa) == "1") Odmowa("Do faktury zaliczkowej nie można drukować dokumentu WZ!");
  } else {
    FiltrDokumentuMagazynowego(id_dokumentu);
  }
}

// --- One record: one whole document.

void DokumentWZ::PrzetworzRekord() {
  NowyDokument();
  NaglowekDokumentu();
  DrukujPozycje(ZapytaniePozycjiWZ(klucze_, DOKMRAP.ID_DOK_MAGAZYNOWEGO, DOKMRAP.ID_KONTRAHENTA, KON.ID_GRUPY));
  Podsumowanie();
  Zakonczenie();
}

void DokumentWZ::NaglowekDokumentu() {
  if (DOKMRAP.TRYBREJESTRACJI_DH == 3) Odmowa("Nie można wydrukować dokumentu magazynowego do faktury zaliczkowej!");
  if (opcje_.GrupujIdentycznePozycje == 1) {
    const std::string_view sort = utf8::Clip(opcje_.Sortowanie);
    if (opcje_.DrukujIndeks != 0 && sort == "wg indeksu katalogowego")
      Odmowa("Włączono opcję grupowania i braku indeksu katalogowego. Nie można drukować pozycji posortowanych po "
             "indeksie katalogowym!");
    if (opcje_.DrukujIndeks != 1 && sort == "wg indeksu handlowego")
      Odmowa("Włączono opcję grupowania i braku indeksu handlowego. Nie można drukować pozycji posortowanych po "
             "indeksie handlowym!");
    if (opcje_.DrukujIndeks != 2 && sort == "wg kodu kreskowego")
      Odmowa("Włączono opcję grupowania i braku kodu kreskowegoo. Nie można drukować pozycji posortowanych po "
             "kodzie kreskowym!");
  }
  KontrahentDokumentu();

  // Header texts and the title.
  NAZWA_ODBIORCY = mw_ && DOKMRAP.ID_KONTRAHENTA == 0 ? magazynDocelowy_ : KON.NAZWA_PELNA.clip();
  ADRESODBIORCYCD = KON.KOD_POCZTOWY.clip() + " " + KON.MIEJSCOWOSC.clip();
  NAGLOWEKDOKUMENTU = TYPDM.NUMER_TYPU == 1 ? "DOKUMENT WYDANIA nr " + DOKMRAP.NUMER.clip()
                                            : TYPDM.NAZWA.clip() + " nr " + DOKMRAP.NUMER.clip();
  DaneNaglowka(opcje_.DrukujIdKlienta == 1, opcje_.DrukujUwagi != 0);

  // The document's bar code: the text the EAN-13 bar code is drawn from; a text that is none prints
  // no bar code.
  KODKRESKOWY = opcje_.DrukujKodKreskowy == 1 ? KodKreskowyDokumentu(DOKMRAP.KOD_KRESKOWY.str()) : std::string();
  Raport.control("KODKRESKOWY").setHidden(KODKRESKOWY.empty());

  if (opcje_.Wycena == 0 && utf8::Clip(DOKMRAP.RODZAJ_CEN.str()) == "Z" &&
      sulrun::MSG_PYTANIE("Dokument wyceniany jest w cenach zakupu, natomiast w wariancie wydruku parametr Wycena "
                          "ustawiony jest na Ceny sprzedaży.|Czy kontynuować?") != sulrun::kYes) {
    OdpowiedzRaportu = 2;
    ZakonczRaport();
  }
  TytulDokumentu(NAGLOWEKDOKUMENTU.str());
  TrybSzybkiRaz(/*czcionkiArial*/ false);
  if (DOKMRAP.ID_DOKUMENTU_HANDLOWEGO > 0 && DOKHRAP.NUMER.empty()) Raport.control("NRFAKTURY_STR").hide();
  if (TrybTekstowyRaportu()) NapisyTekstowe();
  if (opcje_.PozycjeRozdzielajLinia == 0) Raport.control("LINEPOZYCJI").hide();

  DrukujPasmo("NAGLOWEKFIRMY");
  DrukujPasmo("NAGLOWEK");
  sumaNetto_ = sumaBrutto_ = Decimal();

  FakturyZaliczkowe();
  if (opcje_.DrukujMiejsceDostawy == 1) {
    std::string adres = sulrun::FUNCSQL("select  dbo.VN_Func_PodajAdresDostawy(" + Id(DOKMRAP.ID_DOK_MAGAZYNOWEGO) + ",1)");
    SprawdzBlad();
    if (!utf8::Clip(adres).empty()) DrukujDuzyTekst(std::move(adres));
  }
  PolaDodatkoweNaglowka(opcje_.PrzedPoPozycjach != 0, opcje_.PolaDodatkowe);

  // A correction names the document it corrects and the corrections of it up to this one.
  numerKorygowanego_.clear();
  if (DOKMRAP.ID_DOK_ORYGINALNEGO != static_cast<std::int32_t>(DOKMRAP.ID_DOK_MAGAZYNOWEGO)) {
    numerKorygowanego_ = utf8::Left(utf8::Clip(sulrun::FUNCSQL(
                                        "select numer from dokument_magazynowy with (nolock) where id_dok_magazynowego=" +
                                        Id(DOKMRAP.ID_DOK_ORYGINALNEGO))),
                                    30);
    SprawdzBlad();
    if (!numerKorygowanego_.empty())
      DrukujListeKorekt("wydania", numerKorygowanego_, DOKMRAP.ID_DOK_ORYGINALNEGO, DOKMRAP.ID_DOK_MAGAZYNOWEGO);
  }

  NaglowekTabeli();
  sumaIlosci_ = sumaStanu_ = Decimal();
}

// The advance invoices settled by the document's trade document (a final invoice): three to a line
// under their title, then a blank line.
void DokumentWZ::FakturyZaliczkowe() {
  if (DOKMRAP.ID_DOKUMENTU_HANDLOWEGO <= 0) return;
  const std::string id = Id(DOKMRAP.ID_DOKUMENTU_HANDLOWEGO);
  if (ZapytanieSekcji("select numer+' z dnia '+convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),120) "
                      "from dokument_handlowy dh where dh.trybrejestracji=3 and (dh.id_fzal_ost=" +
                      id + " or dh.id_fzal_org=(select h.id_fzal_org from dokument_handlowy h where "
                           "h.id_dokumentu_handlowego=" +
                      id + " and h.id_fzal_org>0 and h.trybrejestracji<>3)) order by dh.id_dokumentu_handlowego asc ")) {
    auto& vax2 = ResultFileOf(ResultFileId::VAX2);
    std::string linia, poprzedni;
    int wLinii = 0;
    bool tytul = false;
    while (vax2.Next() == 0) {
      const std::string wpis = VAX2.P1.clip();
      if (wpis.empty()) continue;
      if (wpis == poprzedni) break;
      poprzedni = wpis;
      if (!tytul) {
        tytul = true;
        LiniaWolna("", Linia::ZaliczkiPierwsza);
        LiniaWolna("Dokument wystawiony do faktur zaliczkowych:", Linia::Zaliczki, 12988);
      }
      linia += (wLinii == 0 ? " " : ", ") + wpis;
      if (++wLinii == 3) {
        LiniaWolna(linia, Linia::Zaliczki);
        linia.clear();
        wLinii = 0;
      }
    }
    if (wLinii > 0) LiniaWolna(linia, Linia::Zaliczki);
    sulrun::CLOSESQL2();
  }
  LiniaWolna("", Linia::ZaliczkiOstatnia);
}

// --- End of the run.

void DokumentWZ::KoniecDanych() {
  // A correction's subject names the document it corrects; the PDF keeps the document's own title.
  if (DOKMRAP.ID_DOK_ORYGINALNEGO != static_cast<std::int32_t>(DOKMRAP.ID_DOK_MAGAZYNOWEGO) &&
      !numerKorygowanego_.empty())
    NAGLOWEKDOKUMENTU = "DOKUMENT WYDANIA nr " + numerKorygowanego_ + " (" + DOKMRAP.NUMER.clip() + ")";
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKMRAP.ID_KONTRAHENTA);
  GLO.SUBJECT = NAGLOWEKDOKUMENTU.clip();
}

void WZ_Rap(std::uint8_t podglad, std::uint8_t, std::uint8_t, double id) { DokumentWZ(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(WZ_Rap);

}  // namespace kv
