// WykazDokHandl_Rap: the trade-document register (report 13), the register of documents
// (rejestr_dokumentow.h) over the trade documents of the session's company: no variant, no
// warehouse condition. Documents without a contractor are listed (an empty name) and counted:
// the contractor is joined with a left join in both statements. Purchases ('z') print as zeros
// for a user without the right ArtykCenOZ in the session's warehouse.
#include "analyses/wykazdokhandl_rap.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "analyses/rejestr_dokumentow.h"
#include "frame/report_registry.h"
#include "kelda/tables.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"
#include "registers/rejestr_vat.h"

namespace kv::analizy {

// The text searched is the run's whole condition, so an access condition that names the mode
// counts as well as a list filter. "a.TrybRejestracji=1" gives '', while " a.id_firmy=1" gets the
// three exclusions. The result opens with " and ", so it must follow a condition that is not
// blank.
std::string WykluczenieTrybow(std::string_view filtr) {
  std::string male(filtr);
  // The unsigned char parameter keeps bytes of non-ASCII letters in the range std::tolower
  // accepts.
  std::transform(male.begin(), male.end(), male.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (male.find("trybrejestracji") != std::string::npos) return {};
  return " and a.trybrejestracji <> 1 and a.trybrejestracji <> 10 and a.trybrejestracji <> 4 ";
}

namespace {

using namespace kelda;

// The base class keeps a reference to this description, so it must outlive the report object; a
// temporary would not do.
const OpisRejestruDokumentow kOpis{
    {"WykazDokHandl_Rap", "kolva034", "P1$REPORT", "P1$PROGRESSWINDOW", "MAGAZYN", 25, /*tekstowy*/ false,
     /*trybCichy*/ true, /*trybRoboczy*/ false, /*otwarcieRamy*/ true},
    "DOKH:",
    " order by a.data_wystawienia",
    "Wykaz dokumentów handlowych"};

// Must start with " and ", the form Warunek() expects, both for joining and for stripping when the
// condition is blank.
constexpr const char* kOgon = " and a.dok_handlowy = 1 ";
constexpr std::int32_t kSzerokoscNazwy = 50;

// The contractor join stays in the count so that a condition naming alias "k." is valid here as
// well as in the main statement.
constexpr const char* kZapytanieLiczby =
    "select count(1)  from dokument_handlowy_v a LEFT OUTER JOIN       kontrahent k ON a.id_kontrahenta = "
    "k.id_kontrahenta  where ";
// The columns are read by position as P1 to P6 in Wiersz(), so a change in their order must be
// made there too. A missing or empty full name falls back to the short name.
constexpr const char* kZapytanieGlowne =
    "select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, a.data_wystawienia, "
    "a.wartosc_netto, a.wartosc_brutto, a.numer, a.typ_dokumentu  from dokument_handlowy_v a LEFT OUTER JOIN       "
    "kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where ";

class WykazDokHandl : public RejestrDokumentow {
 public:
  explicit WykazDokHandl(std::uint8_t podglad) : RejestrDokumentow(kOpis, podglad) {
    auto& r = Raport;
    r.bind("DH_NUMER", DH_NUMER);
    r.bind("DH_DATA", [this] { return Value(static_cast<long long>(DH_DATA)); });
    r.bind("KON_NAZWA", KON_NAZWA);
    r.bind("KON_NAZWACD", KON_NAZWACD);
    r.bind("WARTOSC_NETTO", WARTOSC_NETTO);
    r.bind("WARTOSC_VAT", WARTOSC_VAT);
    r.bind("WARTOSC_BRUTTO", WARTOSC_BRUTTO);
    r.bind("S_WARTOSC_NETTO", S_WARTOSC_NETTO);
    r.bind("S_WARTOSC_VAT", S_WARTOSC_VAT);
    r.bind("S_WARTOSC_BRUTTO", S_WARTOSC_BRUTTO);
  }

 protected:
  std::string SlotDostepu() const override { return rejestry::FiltrDostepu(); }
  std::string WarunekOkresu(DayNumber od, DayNumber doDnia) const override {
    // The company condition is added here because the menu has no list filter to carry it. Days
    // 45292 to 45473 in company 1 give " a.id_firmy=1 and a.data_wystawienia between 45292 and
    // 45473", both end days included.
    return " a.id_firmy=" + RealToText(GLO.ID_FIRMY) + " and a.data_wystawienia between " + std::to_string(od) +
           " and " + std::to_string(doDnia);
  }
  std::string ZapytanieLiczby(const std::string& filtr) const override {
    // The fixed tail comes before the exclusions, so their leading " and " has a condition in
    // front of it even when `filtr` is blank.
    return kZapytanieLiczby + Warunek(filtr, kOgon) + WykluczenieTrybow(filtr);
  }
  std::string ZapytanieGlowne(const std::string& filtr, const std::string& porzadek) const override {
    return kZapytanieGlowne + Warunek(filtr, kOgon) + WykluczenieTrybow(filtr) + porzadek;
  }
  std::vector<const char*> PolaZacienione() const override { return {"BOXNAGLOWEK", "BOXPODSUMOWANIE"}; }

  void Wiersz(const ResultRecord& w) override {
    // Set before the amounts are read, because Kwota() names this number when it stops the run.
    DH_NUMER = std::string(utf8::Left(w.P5.clip(), 30));
    DH_DATA = static_cast<DayNumber>(Value(w.P2.clip()).toInt());
    WARTOSC_NETTO = Kwota(w.P3.str(), DH_NUMER);
    WARTOSC_BRUTTO = Kwota(w.P4.str(), DH_NUMER);
    // VAT is not a column of the statement but the difference: gross 123.00 less net 100.00 gives
    // 23.00.
    WARTOSC_VAT = WARTOSC_BRUTTO.value() - WARTOSC_NETTO.value();
    // The zeros are set before the totals are added, so a hidden purchase cannot be worked out
    // from the summary; its line still prints and takes a number.
    if (utf8::Clip(w.P6.str()) == "z" && !PrawoCenZakupu(GLO.ID_MAGAZYNU)) {
      WARTOSC_NETTO = Decimal();
      WARTOSC_BRUTTO = Decimal();
      WARTOSC_VAT = Decimal();
    }
    ++LP;
    S_WARTOSC_NETTO += WARTOSC_NETTO.value();
    S_WARTOSC_VAT += WARTOSC_VAT.value();
    S_WARTOSC_BRUTTO += WARTOSC_BRUTTO.value();

    // Line breaks stored in the name become blanks, leaving the wrapping to the column width
    // alone.
    const std::string nazwa = sulrun::REPLACEPROC2(w.P1.clip(), "\r\n", " ");
    std::int32_t pozycja = 1;
    KON_NAZWA = sulrun::PODZIELLINIE(nazwa, pozycja, kSzerokoscNazwy);
    // The main line carries the first piece of the name with the number, date and amounts; the
    // pieces after it use a separate variable and band.
    Drukuj("POZYCJA", 100, 0, 0);
    // Each further piece under the contractor column; a piece always moves on, so the name ends.
    for (std::size_t kawalkow = 1; pozycja > 0 && kawalkow <= nazwa.size(); ++kawalkow) {
      // The next piece starts one past the position left by the previous call; a position of 0 or
      // less ends the loop. The byte length of the name is the upper limit, and it is never below
      // its number of characters.
      ++pozycja;
      KON_NAZWACD = sulrun::PODZIELLINIE(nazwa, pozycja, kSzerokoscNazwy);
      Drukuj("POZYCJA1", 100, 0, 0);
    }
  }

 private:
  std::string DH_NUMER, KON_NAZWA, KON_NAZWACD;
  DayNumber DH_DATA = 0;
  Dec<15, 2> WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO;
  // Totals of the values as printed, after any zeroing, growing row by row until the summary band.
  Dec<15, 2> S_WARTOSC_NETTO, S_WARTOSC_VAT, S_WARTOSC_BRUTTO;
};

}  // namespace

}  // namespace kv::analizy

namespace kv {

void WykazDokHandl_Rap(std::uint8_t podglad) { analizy::WykazDokHandl(podglad).Uruchom(); }
KV_PROCEDURA_RAPORTU(WykazDokHandl_Rap);

}  // namespace kv
