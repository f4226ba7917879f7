// RO_Rap: the packaging settlement of returnable packaging (RO): the packaging articles of the
// document with the packaging received from ("Przyjęto") and issued to ("Wydano") the contractor,
// their prices and values by the pricing basis, the payment form and term of the document's
// settlement, the related warehouse document, and the order numbers, quantity and weight
// summaries, copy codes, extra fields and signatures. Identical positions always print as one
// row. One warehouse document, or every warehouse document of one trade document (launched from an
// invoice, a receipt or a bill), each printed whole from a page of its own.
//
// Nothing is refused: no question for documents valued at purchase prices, no check of sort orders
// or advance invoices. A contractor that cannot be loaded ends the run with its warning.
//
// Layout KOLVA144$REPORT of module kolva144 ("Dokument RO"); report 54, not locked after a print.
#include "warehouse/ro_rap.h"

#include <string>

#include "frame/output_step.h"
#include "frame/report_registry.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/sql.h"
#include "warehouse/dokument_ro.h"

namespace kv {

using namespace kelda;
using magazyn::Id;

namespace {

constexpr OpisRaportu kOpis{"RO_Rap", "kolva144", "KOLVA144$REPORT", "KOLVA144$PROGRESSWINDOW",
                            "DOKUMENT_MAGAZYNOWY_RAP", 1, /*tekstowy*/ true, /*trybCichy*/ true,
                            /*trybRoboczy*/ true};

}  // namespace

DokumentRO::DokumentRO(std::uint8_t podglad, double id) : WydrukWydania(kOpis, podglad, id) {
  auto& r = Raport;
  r.bind("KON:KOD_POCZTOWY", [] { return Value(KON.KOD_POCZTOWY.str()); });
  r.bind("KON:MIEJSCOWOSC", [] { return Value(KON.MIEJSCOWOSC.str()); });
  r.bind("PRZYJETO", PRZYJETO);
  r.bind("WYDANO", WYDANO);
  r.bind("SUMA_PRZYJETO", SUMA_PRZYJETO);
  r.bind("NR_DOK_MAG", NR_DOK_MAG);
  r.bind("FORMA_DOK_MAG", FORMA_DOK_MAG);
  r.bind("TERMIN_DOK_MAG", [this] { return Value(static_cast<long long>(TERMIN_DOK_MAG)); });
}

// --- Start of the run: the keys, the documents and the query pieces.

void DokumentRO::PoczatekRaportu() {
  GODZINA = FormatPicture(Value(static_cast<long long>(CLOCK())), "@t1");
  opcje_ = WczytajOpcjeWydania();
  if (utf8::Clip(opcje_.Sortowanie).empty()) opcje_.Sortowanie = std::string(magazyn::kWgPorzadkuDodawania);
  klucze_ = KluczeZapytaniaRO::Z(opcje_, sulrun::POBIERZPARAMKONF("s", "DrukujIndKontr") == "Tak", /*grupowanie*/ true);

  // The id is a trade document whose warehouse documents all print, or a warehouse document.
  if (magazyn::KontekstDokumentuHandlowego(utf8::Clip(PRL.KONTEKST.str())))
    FiltrDokumentuHandlowego(id_dokumentu);
  else
    FiltrDokumentuMagazynowego(id_dokumentu);
  funkcjaLiczby_ = "count(1)";

  wycena_ = CzesciWycenyRozliczenia(klucze_);
  OPISWYCENY = opcje_.DrukujOpisWyceny == 1 ? "Wydrukowano w cenach: " + wycena_.opisWyceny : std::string();
  szerokoscNazwy_ = opcje_.Wycena == 3 ? 50 : opcje_.Identw2Linii == 1 ? 40 : 24;
}

// --- One record: one whole document.

void DokumentRO::PrzetworzRekord() {
  NowyDokument();
  NaglowekDokumentu();
  DrukujPozycje(ZapytaniePozycjiRO(klucze_, DOKMRAP.ID_DOK_MAGAZYNOWEGO, DOKMRAP.ID_KONTRAHENTA, KON.ID_GRUPY));
  Podsumowanie();
  Zakonczenie();
}

void DokumentRO::NaglowekDokumentu() {
  KontrahentDokumentu();
  NAZWA_ODBIORCY = mw_ && DOKMRAP.ID_KONTRAHENTA == 0 ? magazynDocelowy_ : KON.NAZWA_PELNA.clip();
  NAGLOWEKDOKUMENTU = "ROZLICZENIE OPAKOWAŃ nr " + DOKMRAP.NUMER.clip();
  DaneNaglowka(opcje_.DrukujIdKlienta == 1, opcje_.DrukujUwagi != 0);

  // The warehouse document the settlement belongs to; an id of no document leaves no number.
  NR_DOK_MAG = "";
  if (DOKMRAP.ID_DOK_POWIAZANEGO > 0) {
    NR_DOK_MAG = utf8::Clip(sulrun::FUNCSQL("select numer from dokument_magazynowy where id_dok_magazynowego=" +
                                            Id(DOKMRAP.ID_DOK_POWIAZANEGO)));
    SprawdzBlad();
  }
  Platnosc();

  TytulDokumentu(NAGLOWEKDOKUMENTU.str());
  TrybSzybkiRaz(/*czcionkiArial*/ true);
  if (TrybTekstowyRaportu()) NapisyTekstowe();
  if (opcje_.PozycjeRozdzielajLinia == 0) Raport.control("LINEPOZYCJI").hide();

  DrukujPasmo("NAGLOWEKFIRMY");
  DrukujPasmo("NAGLOWEK");
  sumaNetto_ = sumaBrutto_ = sumaWydano_ = sumaPrzyjeto_ = Decimal();
  PolaDodatkoweNaglowka(opcje_.PrzedPoPozycjach != 0, opcje_.PolaDodatkowe);
  NaglowekTabeli();
}

// The payment form and term of the settlement of the warehouse document being printed (also when
// the run's id is its trade document); none without a settlement.
void DokumentRO::Platnosc() {
  FORMA_DOK_MAG = "";
  TERMIN_DOK_MAG = 0;
  sulrun::EXECSQL("select forma_platnosci,termin_platnosci from rozrachunek_mag_v where typ_dok='m' and id_nag_dok_m=" +
                  Id(DOKMRAP.ID_DOK_MAGAZYNOWEGO));
  SprawdzBlad();
  if (ResultFileOf(ResultFileId::VAX).Next() == 0) {
    FORMA_DOK_MAG = VAX.P1.clip();
    TERMIN_DOK_MAG = static_cast<std::int32_t>(magazyn::Liczba(VAX.P2.clip()).toInt());
  }
  sulrun::CLOSESQL();
}

// --- End of the run.

void DokumentRO::KoniecDanych() {
  GLO.EMAILADRESS = POBIERZEMAILKONTRAHENTA(DOKMRAP.ID_KONTRAHENTA);
  GLO.SUBJECT = NAGLOWEKDOKUMENTU.clip();
}

void RO_Rap(std::uint8_t podglad, double id) { DokumentRO(podglad, id).Uruchom(); }
KV_PROCEDURA_RAPORTU(RO_Rap);

}  // namespace kv
