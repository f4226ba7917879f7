// WykazDokMag_Rap: the warehouse-document register (report 12). The warehouse scope comes from the
// variant (`Magazyny`, `IdMagazynu`, written by WykazDokMag_War); from a host's list only the
// variant of the current warehouse may print. The purchase value of a document is the purchase
// value of its issue positions without services; a receipt is valued at purchase prices already.
// Purchase values are shown per row by the right ArtykCenOZ in the row's own warehouse.
#include "analyses/wykazdokmag_rap.h"

#include <string>

#include "analyses/rejestr_dokumentow.h"
#include "frame/printout_helpers.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"

namespace kv::analizy {

// Each non-empty result can be put straight before another condition: variant 0 with id 0 in
// warehouse 1 gives " a.id_magazynu=1 and ", and variant 2 with id 7 gives " a.id_magazynu=7 and
// ". The session's values come in as arguments, so the result depends on the arguments alone.
std::string WarunekMagazynuRejestru(std::uint8_t magazyny, double idMagazynu, double biezacyMagazyn, double firma) {
  if (magazyny == 0 && idMagazynu == 0) return " a.id_magazynu=" + RealToText(biezacyMagazyn) + " and ";
  if (magazyny == 1 && idMagazynu == 0)
    return " a.id_magazynu in (select f.id_magazynu from magazyn f where f.id_firmy=" + RealToText(firma) + ") and ";
  if (magazyny == 2 && idMagazynu > 0) return " a.id_magazynu=" + RealToText(idMagazynu) + " and ";
  return {};
}

namespace {

using namespace kelda;

const OpisRejestruDokumentow kOpis{
    {"WykazDokMag_Rap", "kolva033", "P1$REPORT", "P1$PROGRESSWINDOW", "MAGAZYN", 25, /*tekstowy*/ false,
     /*trybCichy*/ true, /*trybRoboczy*/ false, /*otwarcieRamy*/ true},
    "DOKMAG:",
    " order by a.data",
    "Wykaz dokumentów magazynowych"};

// Added to both statements whatever the condition says, so a list filter that names the
// registration mode can narrow the result but not bring in other modes.
constexpr const char* kOgon = " and a.trybrejestracji=0 ";

// The joins stay although only rows are counted: a condition may name the aliases of the main
// statement, "a.", "dh.", "k.", "m." and "w.".
constexpr const char* kZapytanieLiczby =
    "select count(*) from dokument_magazynowy_v a       LEFT OUTER JOIN dokument_handlowy dh ON "
    "(a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT OUTER JOIN kontrahent k ON (a.id_kontrahenta "
    "= k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON (a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER "
    "JOIN WARTOSC_ZAKUPU_DOKUMENTU_MAGAZYNOWEGO w ON (a.id_dok_magazynowego = w.id_dok_magazynowego) where ";

// The eleven columns of the register, and the row's warehouse as the twelfth: the right to purchase
// prices is the right in the document's own warehouse.
constexpr const char* kZapytanieGlowne =
    "select a.numer, a.data, a.wartosc_netto, a.wartosc_brutto, k.nazwa, dh.numer, dh.data_wystawienia, m.nazwa, "
    "w.wartosc_zakupu_netto, w.wartosc_zakupu_brutto, a.PRZYCHOD, a.id_magazynu from dokument_magazynowy_v a      "
    "LEFT OUTER JOIN dokument_handlowy dh ON (a.id_dokumentu_handlowego = dh.id_dokumentu_handlowego)      LEFT "
    "OUTER JOIN kontrahent k ON (a.id_kontrahenta = k.id_kontrahenta)      LEFT OUTER JOIN magazyn m ON "
    "(a.id_magazynu_docelowego = m.id_magazynu)      LEFT OUTER JOIN (select     p.ID_DOK_MAGAZYNOWEGO,       "
    "sum(case when p.RODZAJ_ARTYKULU <> 'U' then w.WARTOSC_ZAKUPU else 0 end) WARTOSC_ZAKUPU_NETTO,       sum(case "
    "when p.RODZAJ_ARTYKULU <> 'U' then w.WARTOSC_ZAKUPU_BRUTTO else 0 end) WARTOSC_ZAKUPU_BRUTTO       from    "
    "POZYCJA_DOKUMENTU_MAGAZYNOWEGO p LEFT OUTER JOIN       HIST_MAG_POM w ON (p.ID_POZ_DOK_MAG = w.ID_POZ)       "
    "where   p.RODZAJ_POZYCJI = 'R'       group by p.ID_DOK_MAGAZYNOWEGO) w ON (a.id_dok_magazynowego = "
    "w.id_dok_magazynowego) where ";

class WykazDokMag : public RejestrDokumentow {
 public:
  explicit WykazDokMag(std::uint8_t podglad) : RejestrDokumentow(kOpis, podglad) {
    auto& r = Raport;
    r.bind("MAGAZYNOPIS", MAGAZYNOPIS);
    r.bind("DM_NUMER", DM_NUMER);
    r.bind("DM_DATA", [this] { return Value(static_cast<long long>(DM_DATA)); });
    r.bind("DH_NUMER", DH_NUMER);
    r.bind("DH_DATA", [this] { return Value(static_cast<long long>(DH_DATA)); });
    r.bind("KON_NAZWA", KON_NAZWA);
    r.bind("WARTOSC_NETTO", WARTOSC_NETTO);
    r.bind("WARTOSC_BRUTTO", WARTOSC_BRUTTO);
    r.bind("WARTOSCZAKUPU", WARTOSCZAKUPU);
    r.bind("S_WARTOSC_NETTO", S_WARTOSC_NETTO);
    r.bind("S_WARTOSC_BRUTTO", S_WARTOSC_BRUTTO);
    r.bind("SUMAWARTOSCZAKUPU", SUMAWARTOSCZAKUPU);
  }

 protected:
  void Opcje() override {
    // Both keys are read before the context is checked, since the warehouse condition and the
    // warehouse line need them in either context.
    magazyny_ = static_cast<std::uint8_t>(Value(utf8::Clip(sulrun::WARTOSCPARAMETRU("Magazyny"))).toInt());
    idMagazynu_ = Value(utf8::Clip(sulrun::WARTOSCPARAMETRU("IdMagazynu"))).toDouble();
    if (ZMenu()) return;
    // A list belongs to the current warehouse, so only variant 0 may go on from there. The refusal
    // comes before the conditions are built and the documents counted.
    if (magazyny_ != 0) {
      sulrun::MSG_OSTRZEZENIE(std::string("Przy włączonym wariancie magazynu \"") +
                              (magazyny_ == 1 ? "Wszystkie" : "Wybrany") +
                              "\" nie można z tego miejsca wydrukować raportu.|Proszę wejść w menu "
                              "Raporty->Zestawienia->Rejestry dokumentów");
      OdpowiedzRaportu = 2;
      ZakonczRaport();
    }
  }
  std::string SlotDostepu() const override {
    // Trimming makes a slot of blanks empty, so the start step does not add an empty pair of
    // parentheses to the condition.
    return std::string(sulrun::Trimmed(utf8::Clip(FILTRYDOSTEPU.DOKUMENTY_MAGAZYNOWE.str())));
  }
  std::string WarunekPrzedFiltrem() const override {
    // Stands in front of the period in the menu context and in front of the list's filter
    // otherwise.
    return WarunekMagazynuRejestru(magazyny_, idMagazynu_, GLO.ID_MAGAZYNU, GLO.ID_FIRMY);
  }
  std::string WarunekOkresu(DayNumber od, DayNumber doDnia) const override {
    // Names no warehouse, because the condition in front has done so: together they read "
    // a.id_magazynu=1 and  a.data between 45292 and 45473".
    return " a.data between " + std::to_string(od) + " and " + std::to_string(doDnia);
  }
  std::string ZapytanieLiczby(const std::string& filtr) const override {
    return kZapytanieLiczby + Warunek(filtr, kOgon);
  }
  std::string ZapytanieGlowne(const std::string& filtr, const std::string& porzadek) const override {
    // The fixed tail ends in a blank and the order goes last, so the same condition serves the
    // count, which needs no order.
    return kZapytanieGlowne + Warunek(filtr, kOgon) + porzadek;
  }
  std::vector<const char*> PolaZacienione() const override { return {"BOXNAGLOWEK", "BOXPODSUMOWANIE"}; }

  // Purchase values are hidden for a user without the right in the session's warehouse.
  void UkladRejestru() override {
    // This decides only whether the column and its total are visible. The values are decided again
    // for each row, since a run over several warehouses can meet different rights.
    if (PrawoCenZakupu(GLO.ID_MAGAZYNU)) return;
    for (const char* etykieta : {"WARTOSCZAKUPU", "SUMAWARTOSCZAKUPU"}) Raport.control(etykieta).hide();
  }

  // The warehouse line.
  void PrzedWierszami() override {
    // Must name the same scope as WarunekMagazynuRejestru() selects, so a new variant has to be
    // added in both places.
    if (magazyny_ != 0 && magazyny_ != 2) {
      MAGAZYNOPIS = std::string(kWszystkieMagazyny);
      return;
    }
    // Variant 0 with id 0 describes the session's warehouse and variant 2 with id 7 describes
    // warehouse 7; other combinations that get here use the driver's current record.
    const double id = magazyny_ == 0 && idMagazynu_ == 0 ? GLO.ID_MAGAZYNU.get()
                      : magazyny_ == 2 && idMagazynu_ > 0 ? idMagazynu_
                                                          : MAG.ID_MAGAZYNU;
    MAGAZYNOPIS = OpisMagazynu(id);
  }

  void Wiersz(const ResultRecord& w) override {
    // The number is read first because Kwota() quotes it when an amount cannot be read.
    DM_NUMER = std::string(utf8::Left(w.P1.clip(), 30));
    DM_DATA = static_cast<DayNumber>(Value(w.P2.clip()).toInt());
    WARTOSC_NETTO = Kwota(w.P3.str(), DM_NUMER);
    WARTOSC_BRUTTO = Kwota(w.P4.str(), DM_NUMER);
    const std::string kontrahent = w.P5.clip();
    // A document without a contractor shows the name of its target warehouse instead. Line breaks
    // are replaced before the cut to 50 characters, and the rest is dropped: this register prints
    // one line per document.
    KON_NAZWA = std::string(utf8::Left(sulrun::REPLACEPROC2(sulrun::Trimmed(kontrahent).empty() ? w.P8.clip() : kontrahent,
                                                            "\r\n", " "),
                                       50));
    DH_NUMER = std::string(utf8::Left(w.P6.clip(), 30));
    DH_DATA = static_cast<DayNumber>(Value(w.P7.clip()).toInt());
    // The twelfth column is the document's own warehouse, which may differ from the session's; the
    // answer is remembered per warehouse, so long runs do not repeat the question.
    const bool prawo = PrawoCenZakupu(Value(w.P12.clip()).toDouble());
    // "1" marks a receipt. For other documents the net and gross values stay visible and only the
    // purchase value depends on the right: net 150.00 with purchase value 100.00 prints as 150.00
    // and 0.00 without it. The purchase column is not even read then.
    if (utf8::Clip(w.P11.str()) != "1") {
      WARTOSCZAKUPU = prawo ? Kwota(w.P9.str(), DM_NUMER) : Decimal();
    } else {
      // A receipt's own net and gross are purchase prices, so without the right they must go as
      // well.
      if (!prawo) {
        WARTOSC_NETTO = Decimal();
        WARTOSC_BRUTTO = Decimal();
      }
      // Taken after the zeroing, so it follows the right too: a receipt of 100.00 net shows 100.00
      // here with the right and 0.00 without it.
      WARTOSCZAKUPU = WARTOSC_NETTO.value();
    }
    ++LP;
    // The totals add what the line shows, so values hidden on the rows stay out of the summary
    // too.
    S_WARTOSC_NETTO += WARTOSC_NETTO.value();
    S_WARTOSC_BRUTTO += WARTOSC_BRUTTO.value();
    SUMAWARTOSCZAKUPU += WARTOSCZAKUPU.value();
    Drukuj("POZYCJA", 100, 0, 0);
  }

 private:
  // Set once by Opcje() and then read by the warehouse condition and the warehouse line; until
  // then both keys are 0, the variant of the session's warehouse.
  std::uint8_t magazyny_ = 0;
  double idMagazynu_ = 0;
  std::string MAGAZYNOPIS;
  std::string DM_NUMER, DH_NUMER, KON_NAZWA;
  DayNumber DM_DATA = 0, DH_DATA = 0;
  Dec<15, 2> WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSCZAKUPU;
  // Running totals over the whole register, printed by the base class in the summary band after
  // the last row.
  Dec<15, 2> S_WARTOSC_NETTO, S_WARTOSC_BRUTTO, SUMAWARTOSCZAKUPU;
};

}  // namespace

}  // namespace kv::analizy

namespace kv {

void WykazDokMag_Rap(std::uint8_t podglad) { analizy::WykazDokMag(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(WykazDokMag_Rap);

}  // namespace kv
