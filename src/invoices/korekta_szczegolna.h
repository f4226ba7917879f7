#pragma once
// The base of the special invoices' corrections (the RR correction; the WNT and margin corrections
// are told against it): one correction document, named by its id as a whole number bound as
// "id_korekty", with the documents of its chain that it corrects, the bank account chosen by the
// sign of the amount to pay, the VAT table of the correction (its rows in INTER_DOKH_VAT, the
// differences the correction makes) and the amount due in figures and in words. A printout of the
// family gives its layout and texts (OpisKorektySzczegolnej) and fills in its own header and
// closing sections:
//
//   class FakturaVAT_RR_korekta : public WydrukKorektySzczegolnej {
//     FakturaVAT_RR_korekta(std::uint8_t podglad, double id)
//         : WydrukKorektySzczegolnej(kOpis, podglad, id, UkladRR(), OpisKorektyRR()) {}
//     void PoczatekRaportu() override { opcje_ = ...; PoczatekKorekty(opcje_.NapisKopiaOrg); }
//     void PrzetworzRekord() override { ...; BlokiPozycji(); TabelaVatKorekty(); ...; DoZaplatyKorekty(k); }
//   };
//
// The run ends through SprawdzBlad when a statement of the links, the corrected documents, the bank
// account or the VAT table fails: each of them makes what the correction says.
#include <cstdint>
#include <string>

#include "invoices/faktura_szczegolna.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/fixed_string.h"

namespace kv {

// What a printout of the correction family sets for the shared steps.
struct OpisKorektySzczegolnej {
  // The words of a corrected document's line after its number and issue date: ", data zakupu: ".
  std::string napisDatyKorygowanego = ", data sprzedaży: ";
  // The bank captions' suffixes: the company's account (the amount to pay below 0) and the
  // contractor's.
  std::string rachunekFirmy, rachunekKontrahenta;
  // The plain-text line width and options of the bands of the shared steps.
  int szerokoscTabeliVat = 100;
};

// The first-row fields of a bank account statement (number, bank, check digits, currency symbol).
struct RachunekKorekty {
  std::string numer, bank, lk, waluta;
};

// The statements of the shared steps, as sent.
// The links of a document: ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO.
std::string ZapytaniePowiazanKorekty(std::int32_t idKorekty);
// The chain's documents before correction `idKorekty` (number, issue date, purchase or sale date).
std::string ZapytanieDokumentowKorygowanych(std::int32_t idPierwszego, std::int32_t idKorekty);
// A bank account (number, bank, check digits, currency symbol): the company's account `idRachunku`
// (`rachunekFirmy`), else the contractor's account `idRachunku`, or his default one when it is 0.
std::string ZapytanieRachunkuKorekty(bool rachunekFirmy, double idRachunku, double idKontrahenta);
// The VAT table of a correction: code, net, VAT.
std::string ZapytanieTabeliVatKorekty(std::int32_t idKorekty);

class WydrukKorektySzczegolnej : public WydrukFakturySzczegolnej {
 public:
  WydrukKorektySzczegolnej(const OpisRaportu& opis, std::uint8_t podglad, double id, UkladFakturySzczegolnej uklad,
                          OpisKorektySzczegolnej korekta);

 protected:
  // The correction's id bound as "id_korekty" for the view's filter.
  void PowiazZmienne() override;
  bool UstawWidok() override;

  // The start of every correction of the family: the correction id, its links, the refusal of a
  // document that corrects nothing, the corrected documents' text and the copy captions (their
  // further captions computed only when `napisKopiaOrg` is 0).
  void PoczatekKorekty(std::int32_t napisKopiaOrg);

  // The account printed with the correction: below 0 to pay, the company's (chosen on the
  // document, else the default one of the session), the contractor's otherwise (chosen, else his
  // default one); NAZWABANKU with the printout's suffix, NUMERRACHUNKU grouped for print with the
  // account's currency symbol before it on a currency document. No account: both empty.
  void RachunekWgKwoty(double idRachunkuFirmy, double idRachunkuKontrahenta);

  // The two blocks of positions, before and after the correction, with their totals, deductions and
  // instance codes: printed here, between the header and the VAT table of the correction.
  virtual void BlokiPozycji() {}

  // The VAT table of the correction: NAGLOWEKVAT, one SEKCJAVAT per rate of INTER_DOKH_VAT (the
  // gross the net plus the VAT) and PODSUMOWANIEVAT with the caption "OGÓŁEM"; the totals are
  // summed into sumaNetto_, sumaVat_ and sumaBrutto_.
  void TabelaVatKorekty();

  // DOZAPLATY: "DO ZAPŁATY: " + the amount + the currency word, "Słownie:" + the amount in złoty words.
  void DoZaplatyKorekty(const Decimal& kwota, const std::string& waluta);

  // The text of one corrected document's line (lancuch_korekt.h holds which documents).
  static std::string LiniaDokumentuKorygowanego(std::string_view numer, std::int32_t wystawiono,
                                                std::int32_t data, std::string_view napisDaty);

  const OpisKorektySzczegolnej& Korekta() const { return korekta_; }

  // --- State of the run.
  std::int32_t id_korekty = 0;   // the correction, a whole number
  double idKorygowanego_ = 0;    // the document it changes
  std::int32_t idOryginalnego_ = 0;  // the first invoice of the chain
  std::string DOTYCZYTXT;        // the corrected documents, a line each
  Decimal sumaNetto_, sumaVat_, sumaBrutto_;
  RachunekKorekty rachunek_;

  // --- Values the layout's controls show.
  String<100> NUMERRACHUNKU;
  String<100> NAZWABANKU;
  Dec<15, 2> SUMA_NETTO_K, SUMA_VAT_K, SUMA_BRUTTO_K;  // the controls SUMA_VATNETTO, SUMA_VAT_VAT, SUMA_VATBRUTTO
  String<1> OPIS_KURSU;          // always empty
  // The blocks of positions: the block's caption (STRING1:2), its total's caption, a row's package
  // number and PLN values, and the value columns' heading: their values are in złoty.
  String<100> NAPISBLOKU;
  String<80> RAZEMTXT;
  String<20> NR_PACZKI;
  Dec<15, 2> VAT_PLN, BRUTTO_PLN;
  String<20> WALUTA_WARTOSCI{"(zł)"};

 private:
  OpisKorektySzczegolnej korekta_;
};

}  // namespace kv
