// The sides of the bank transfer form (cashbank/strony_przelewu.h).
#include "cashbank/strony_przelewu.h"

#include "cashbank/wydruk_finansowy.h"
#include "frame/printout_helpers.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/kelda.h"
#include "platform/kelda/view.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/text.h"

namespace kv::przelew {

using namespace kelda;

namespace {

std::string Tekst(std::string_view t) { return std::string(utf8::Clip(t)); }

// The bank's name by its id ("" for none).
std::string NazwaBanku(double idBanku) {
  // An id of 0 means that no bank is assigned, so the lookup is skipped and the name stays empty.
  if (idBanku == 0) return {};
  FileManager& banki = Access<BANKI>();
  banki.Open();
  BAN.ID_BANKU = idBanku;
  const bool jest = banki.TryFetch(PK_BANKI) == 0;
  // BAN is read only after a successful fetch, so a missing bank gives an empty name and not
  // whatever the buffer holds.
  std::string nazwa = jest ? BAN.NAZWA.clip() : std::string();
  banki.Close();
  return nazwa;
}

// The partner's account record of the number: its check digits and bank into the side. The
// record is looked for by the partner and the number, both bound: a number is never SQL text.
template <class Rekord>
void RekordRachunku(const char* tabela, const char* filtr, double partner, const Rekord& rekord, Strona& s) {
  // Without an account number there is nothing to match, so the check digits and the bank stay
  // empty.
  if (s.rachunek.empty()) return;
  BindScope zakres;
  // BIND gets the addresses of these two locals, so they must stay alive and unchanged until the
  // view is closed.
  const double idPartnera = partner;
  const std::string numer = s.rachunek;
  BIND("IDPARTNERA", &idPartnera);
  BIND("NUMERRACHUNKU", &numer);
  View widok(tabela);
  widok.SetFilter(filtr);
  // Only the first matching row is used. If opening, positioning or reading does not return 0, the
  // side keeps its number without check digits or bank.
  if (widok.Open() == 0 && widok.Set() == 0 && widok.Next() == 0) {
    s.lk = rekord.LK.clip();
    // `rekord` refers to the table's own record buffer (RACHKON, RACHPRA or RACHURZ), which Next
    // has just filled; passing a copy would read stale values.
    s.bank = NazwaBanku(rekord.ID_BANKU);
  }
  widok.Close();
}

}  // namespace

std::optional<Strona> Partner(std::string_view typ, double id, std::int32_t dzien, std::string_view rachunek) {
  const auto platnik = finanse::CzytajPlatnika(typ, id, dzien, finanse::NazwaKontrahenta::NaDzien);
  if (!platnik) return std::nullopt;
  Strona s;
  if (!platnik->znaleziony) return s;
  s.znaleziona = true;
  // The cut counts characters, not bytes, so a Polish letter is not split.
  s.nazwa = std::string(utf8::Left(platnik->nazwa, kDlugoscNazwy));
  s.linia1 = platnik->linia1;
  s.linia2 = platnik->linia2;
  s.rachunek = Tekst(rachunek);
  if (typ == "k") {
    RekordRachunku("RACHUNEK_KONTRAHENTA",
                   "RACHKON:ID_KONTRAHENTA = IDPARTNERA AND RACHKON:NUMER_RACHUNKU = NUMERRACHUNKU", id, RACHKON, s);
  } else if (typ == "p") {
    // Without an address of this employee valid on the day the lines stay blank: an address of
    // another employee is never used.
    finanse::PlatnikDokumentu adres;
    const finanse::AdresPracownika wynik = finanse::CzytajAdresPracownika(id, dzien, adres);
    // This return comes before ClearError so that the caller still sees the failed statement's
    // status; the account record is not looked up either.
    if (wynik == finanse::AdresPracownika::BladZapytania) return s;
    // CzytajPlatnika leaves an employee's lines empty, so they stay blank unless an address is
    // copied here.
    if (wynik == finanse::AdresPracownika::Znaleziony) {
      s.linia1 = adres.linia1;
      s.linia2 = adres.linia2;
    }
    RekordRachunku("RACHUNEK_PRACOWNIKA",
                   "RACHPRA:ID_PRACOWNIKA = IDPARTNERA AND RACHPRA:NUMER_RACHUNKU = NUMERRACHUNKU", id, RACHPRA, s);
  } else {
    // Only "u" gets here: CzytajPlatnika reports any kind other than "k", "p" and "u" as not
    // found, and that case has already returned.
    RekordRachunku("RACHUNEK_URZEDU", "RACHURZ:ID_URZEDU = IDPARTNERA AND RACHURZ:NUMER_RACHUNKU = NUMERRACHUNKU", id,
                   RACHURZ, s);
  }
  // What was not found (an address, an account record) is no error.
  ClearError();
  return s;
}

Strona Firma(double idFirmy, std::int32_t dzien, double idRachunku) {
  Strona s;
  FileManager& firmy = Access<FIRMA>();
  firmy.Open();
  FIR.ID_FIRMY = idFirmy;
  const bool jest = firmy.TryFetch(PK_FIRMA) == 0;
  firmy.Close();
  if (!jest) return s;
  s.znaleziona = true;
  s.nazwa = FIR.NAZWA.clip();
  // Only the full name has its line breaks turned into blanks, as it replaces an empty short name
  // on a single printed line.
  if (s.nazwa.empty()) s.nazwa = sulrun::REPLACEPROC2(FIR.NAZWA_PELNA.clip(), "\r\n", " ");
  s.nazwa = std::string(utf8::Left(s.nazwa, kDlugoscNazwy));
  if (CompanySeatOn(idFirmy, dzien)) {
    s.linia1 = ADRFIR.KOD_POCZTOWY.clip() + " " + ADRFIR.MIEJSCOWOSC.clip();
    s.linia2 = sulrun::PODAJADRES(ADRFIR.ULICA.str(), ADRFIR.NR_DOMU.str(), ADRFIR.NR_LOKALU.str());
  }
  FileManager& rachunki = Access<RACHUNEK_FIRMY>();
  rachunki.Open();
  RACHFIR.ID_RACHUNKU = idRachunku;
  // An account id of 0 skips the fetch and leaves the account fields empty. Here the number comes
  // from the record, while Partner takes it from its caller.
  if (idRachunku != 0 && rachunki.TryFetch(PK_RACHUNEK_FIRMY) == 0) {
    s.rachunek = RACHFIR.NUMER_RACHUNKU.clip();
    s.lk = RACHFIR.LK.clip();
    s.bank = NazwaBanku(RACHFIR.ID_BANKU);
  }
  rachunki.Close();
  return s;
}

LinieZlecenia Zlecenie(const Strona& strona) {
  std::string_view nazwa = strona.nazwa;
  while (!nazwa.empty() && nazwa.front() == ' ') nazwa.remove_prefix(1);
  LinieZlecenia l;
  l.nazwa = std::string(utf8::Left(nazwa, kNazwaZlecenia));
  // The length is taken after the leading blanks are dropped, so a name of exactly 59 characters
  // is not long and never runs into the boxes.
  const bool dluga = utf8::Length(nazwa) > kNazwaZlecenia;
  // Trimming matters because an address with neither postal code nor town is built as a single
  // blank, which must count as empty.
  const bool bezLinii1 = sulrun::Trimmed(strona.linia1).empty();
  const bool bezLinii2 = sulrun::Trimmed(strona.linia2).empty();
  l.lewa = dluga && bezLinii1 ? std::string(utf8::Sub(nazwa, kNazwaZlecenia, 26)) : strona.linia1;
  l.prawa = dluga && bezLinii1 && bezLinii2 ? std::string(utf8::Sub(nazwa, kNazwaZlecenia + 26, 35)) : strona.linia2;
  return l;
}

std::string KwotaPrzelewu(const Decimal& kwota, bool znakiWypelnienia) {
  std::string tekst = FormatPicture(Value(kwota), "@n-16_`2");
  // The picture pads the amount to its width, so the blanks are removed to let the fill signs
  // touch the first digit.
  tekst = std::string(sulrun::Trimmed(tekst));
  return znakiWypelnienia ? "=====" + tekst : tekst;
}

}  // namespace kv::przelew
