#pragma once
// What the receipt document printout sends, assembled exactly as the product sends it: the documents
// of each launch context (the view's filter, the progress count's condition, the condition on the
// positions and the return test), the price basis, and the positions query of one document.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct OpcjePZ;

// The launch contexts that change what prints; any other context prints as KT_PZ.
enum class KontekstPZ {
  FakturaZakupu,     // KT_FV_Z, ZD_FVRR_Z: the id is a purchase (RR) invoice, all its receipts print
  Przyjecie,         // KT_PZ: the id is a receipt document
  KorektaPrzyjecia,  // KT_PZk: a receipt correction, a return to the supplier unless printed as the
                     // receipt after corrections
  KorektaWydania,    // KT_WZk: an issue correction, the goods the customer gave back
  KorektaSprzedazy,  // KT_FVk_S: the id is a sales invoice correction, its issue corrections print
};
KontekstPZ KontekstWydrukuPZ(std::string_view kontekst);
// An issue correction (KT_WZk, KT_FVk_S): its positions are read against the positions they correct.
inline bool KorektaWydaniaPZ(KontekstPZ k) { return k == KontekstPZ::KorektaWydania || k == KontekstPZ::KorektaSprzedazy; }

// The four pieces of a context, each ending in the id argument (a whole number) but the condition on
// the positions.
struct WyborDokumentowPZ {
  std::string filtrWidoku;     // SQL filter of DOKUMENT_MAGAZYNOWY_RAP
  std::string warunekLiczby;   // over the positions A of the progress count
  std::string warunekPozycji;  // appended to the positions query and the printed-count check ('' none)
  std::string testZwrotu;      // the return test ('' none): its first column 0 refuses the return
};
WyborDokumentowPZ DokumentyKontekstu(KontekstPZ kontekst, bool poKorektach, double id);

// The price basis: the VAT code, net price, gross price and quantity columns of the positions query,
// the join they need and its caption.
struct WycenaPZ {
  std::string kolumny;
  std::string zlaczenie;
  std::string opis;
  bool dostawy = false;  // one row per delivery of HIST_MAG_POM_POZ (an issue correction at purchase values)
};
// `dostawyKorekty`: an issue correction printed at the purchase values of the deliveries it gave
// back (WJakichCenach "z" in KT_WZk or KT_FVk_S).
WycenaPZ CzesciWycenyPZ(std::uint8_t wycena, double idCeny, bool dostawyKorekty);

// The keys and values the positions query depends on.
struct ZapytaniePozycjiPZ {
  WycenaPZ wycena;
  std::uint8_t DrukujIndeks = 0;
  std::uint8_t DrukujPKW_SWW = 0;
  bool indywidualne = false;   // the configuration's "DrukujIndKontr" is "Tak"
  std::string sortowanie;      // the variant's text
  std::string warunekPozycji;  // of the context

  // The statement for one document: its id, its correction flag, the contractor and its price group
  // (the form with the contractors' price lists).
  std::string Sql(double idDokumentu, bool korekta, double idKontrahenta, double idGrupy) const;
  // The collective receipt's statement: the positions `warunek` selects, each with its invoice
  // position's net and gross values (P21, P22; empty for a position no invoice position holds), in
  // the order of the collective receipt's sort table; the contractor's price lists as in Sql().
  std::string SqlZbiorczy(std::string_view warunek, double idKontrahenta, double idGrupy) const;

 private:
  // P1 .. P19, up to the symbol column.
  std::string Kolumny() const;
};
ZapytaniePozycjiPZ ZapytaniePozycji(const OpcjePZ& opcje, KontekstPZ kontekst, bool poKorektach, double id,
                                     bool indywidualne);

// The positions of a document that a complete printout has printed (the printed-count check).
std::string ZapytanieLiczbyPozycjiPZ(double idDokumentu, std::string_view warunekPozycji);
// The position an issue correction's position corrects.
std::string ZapytaniePozycjiKorygowanej(double idPozycji);

}  // namespace kv
