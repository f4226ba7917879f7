// The VAT register family's records, lists, SQL fragments and texts (rejestr_vat.h).
#include "registers/rejestr_vat.h"

#include <algorithm>
#include <regex>

#include "frame/execrap.h"
#include "frame/printout_helpers.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"

namespace kv::rejestry {

using kelda::FILTRYDOSTEPU;
using kelda::PRL;

// --- Conventions.

std::string StronaSprzedazy(std::string_view alias) {
  return std::string(alias) + ".TYP_DOKUMENTU in ('s','ks')";
}
std::string StronaZakupu(std::string_view alias) { return std::string(alias) + ".TYP_DOKUMENTU in ('z','kz')"; }
std::string Nieustawione(std::string_view kolumna) { return "isnull(" + std::string(kolumna) + ",0)=0"; }

// --- Keys.

namespace {

// Binds a key's text to the field it fills. An entry of PolaKluczy sets just one of the three
// member pointers and leaves the others null; CzytajOpcje takes the pointer that is set as the
// field's type, and falls back to the byte without testing it.
struct PoleKlucza {
  std::string_view klucz;
  std::uint8_t OpcjeRejestru::*bajt = nullptr;
  double OpcjeRejestru::*liczba = nullptr;
  CString<50> OpcjeRejestru::*tekst = nullptr;
};

const std::vector<PoleKlucza>& PolaKluczy() {
  using O = OpcjeRejestru;
  // Built once, at the first call. The keys are compared with letter case, so KOREKTY has to stand
  // here in capitals just as in the key lists.
  static const std::vector<PoleKlucza> pola = {
      {"ZapytajOKontrahenta", &O::ZAPYTAJOKONTRAHENTA},
      {"ZapytajOGrupe", &O::ZAPYTAJOGRUPE},
      {"Dostawca", &O::DOSTAWCA},
      {"IdKontrahenta", nullptr, &O::IDKONTRAHENTA},
      {"IdGrupy", nullptr, &O::IDGRUPY},
      {"Magazyny", &O::MAGAZYNY},
      {"IdMagazynu", nullptr, &O::IDMAGAZYNU},
      {"ZapytajOMagazyn", &O::ZAPYTAJOMAGAZYN},
      {"KOREKTY", &O::KOREKTY},
      {"DokumentyFiskalizowane", &O::DOKUMENTYFISKALIZOWANE},
      {"NieDrukujMarzy", &O::NIEDRUKUJMARZY},
      {"NieDrukujKosztu", &O::NIEDRUKUJKOSZTU},
      {"DrukujFormePlatnosci", &O::DRUKUJFORMEPLATNOSCI},
      {"FormyPlatnosci", &O::FORMYPLATNOSCI},
      {"StawkiVat", &O::STAWKIVAT},
      {"Stawki", nullptr, nullptr, &O::STAWKI},
      {"Orientacja", &O::ORIENTACJA},
      {"MarzaZamiastKosztu", &O::MARZAZAMIASTKOSZTU},
      {"TrybWewnetrzne", &O::TRYBWEWNETRZNE},
      {"PlatnikKontrahent", &O::PLATNIKKONTRAHENT},
      {"Sortowanie", &O::SORTOWANIE},
      {"GrupowaniePoTypie", &O::GRUPOWANIEPOTYPIE},
  };
  return pola;
}

}  // namespace

// A key added to this or a later list also needs an entry in PolaKluczy, otherwise CzytajOpcje
// reads the other keys but returns false.
const std::vector<std::string_view> kKluczeSprzedazy = {
    "ZapytajOKontrahenta", "ZapytajOGrupe",  "Dostawca",   "IdKontrahenta",      "IdGrupy",
    "Magazyny",            "IdMagazynu",     "ZapytajOMagazyn", "KOREKTY",       "DokumentyFiskalizowane",
    "NieDrukujMarzy",      "NieDrukujKosztu", "DrukujFormePlatnosci", "FormyPlatnosci", "StawkiVat",
    "Stawki",              "Orientacja",     "MarzaZamiastKosztu", "TrybWewnetrzne", "PlatnikKontrahent",
    "Sortowanie",          "GrupowaniePoTypie"};

const std::vector<std::string_view> kKluczeZakupu = {
    "ZapytajOKontrahenta", "ZapytajOMagazyn", "ZapytajOGrupe", "Dostawca",  "Magazyny",
    "IdMagazynu",          "IdKontrahenta",   "IdGrupy",       "KOREKTY",   "DokumentyFiskalizowane",
    "DrukujFormePlatnosci", "StawkiVat",      "Stawki",        "Orientacja", "FormyPlatnosci"};

const std::vector<std::string_view> kKluczeSprzedazyMP = {
    "ZapytajOKontrahenta", "ZapytajOGrupe",  "Dostawca",   "IdKontrahenta",      "IdGrupy",
    "Magazyny",            "IdMagazynu",     "ZapytajOMagazyn", "KOREKTY",       "DokumentyFiskalizowane",
    "NieDrukujMarzy",      "NieDrukujKosztu", "DrukujFormePlatnosci", "FormyPlatnosci", "StawkiVat",
    "Stawki",              "Orientacja",     "TrybWewnetrzne"};

const std::vector<std::string_view> kKluczeSprzedazy2013 = {
    "ZapytajOKontrahenta", "ZapytajOMagazyn", "ZapytajOGrupe",   "Dostawca",           "Magazyny",
    "IdMagazynu",          "IdKontrahenta",   "IdGrupy",         "KOREKTY",            "NieDrukujMarzy",
    "NieDrukujKosztu",     "DokumentyFiskalizowane", "DrukujFormePlatnosci", "FormyPlatnosci", "StawkiVat",
    "Stawki",              "Orientacja",      "MarzaZamiastKosztu", "TrybWewnetrzne",  "PlatnikKontrahent"};

const std::vector<std::string_view> kKluczeZakupuMP = {
    "ZapytajOKontrahenta", "ZapytajOMagazyn", "ZapytajOGrupe", "Dostawca",  "Magazyny",
    "IdMagazynu",          "IdKontrahenta",   "IdGrupy",       "KOREKTY",   "DokumentyFiskalizowane",
    "DrukujFormePlatnosci", "StawkiVat",      "Stawki",        "Orientacja"};

// An unknown key does not stop the reading: the remaining keys are still taken over, so on false
// `par` is filled as far as the fields are known.
bool CzytajOpcje(OpcjeRejestru& par, std::span<const std::string_view> klucze) {
  bool wszystkie = true;
  for (std::string_view k : klucze) {
    const auto& pola = PolaKluczy();
    const auto p = std::find_if(pola.begin(), pola.end(), [&](const PoleKlucza& x) { return x.klucz == k; });
    if (p == pola.end()) {
      wszystkie = false;
      continue;
    }
    const std::string wartosc = sulrun::WARTOSCPARAMETRU(k);
    // Text is tested first, then number, and a byte is what remains. The byte keeps only the low
    // eight bits of the number, so 257 would be stored as 1.
    if (p->tekst) par.*(p->tekst) = wartosc;
    else if (p->liczba) par.*(p->liczba) = Value(wartosc).toDouble();
    else par.*(p->bajt) = static_cast<std::uint8_t>(Value(wartosc).toInt());
  }
  return wszystkie;
}

// --- Payment forms.

Decimal ProcentMarzy(const Decimal& marza, const Decimal& baza) {
  // A zero base is answered before the division. Rounding comes last, after the factor of 100: 25
  // on a base of 200 gives 12.50.
  if (baza.isZero()) return Decimal();
  return (marza / baza * Decimal(100)).rounded(2);
}

void KolejkaFormPlatnosci::Sumuj(const LiniaRejestru& l, const Decimal& bazaNetto, const Decimal& bazaBrutto,
                                 bool marzaZamiastKosztu, bool bezKosztuZero) {
  auto it = std::find_if(wpisy_.begin(), wpisy_.end(),
                         [&](const FormaPlatnosci& f) { return f.QS_FORMA.str() == l.FORMA_PLATNOSCI.str(); });
  // New forms go to the end, so the entries stay in the order in which the forms first occurred on
  // the lines.
  if (it == wpisy_.end()) {
    FormaPlatnosci f;
    f.QS_FORMA = l.FORMA_PLATNOSCI.str();
    wpisy_.push_back(f);
    // The iterator is taken anew because push_back may move the vector's storage and leave the old
    // one dangling.
    it = wpisy_.end() - 1;
  }
  FormaPlatnosci& f = *it;
  f.QS_NETTO += l.WARTOSCNETTO.value();
  f.QS_NETTO1 += bazaNetto;
  f.QS_VAT += l.WARTOSCVAT.value();
  f.QS_BRUTTO += l.WARTOSCBRUTTO.value();
  f.QS_BRUTTO1 += bazaBrutto;
  for (int j = 0; j < kStawek; ++j) {
    f.QS_NA[static_cast<std::size_t>(j)] += l.NETTOA[static_cast<std::size_t>(j)].value();
    f.QS_VA[static_cast<std::size_t>(j)] += l.VATA[static_cast<std::size_t>(j)].value();
  }
  f.QS_K += l.KOSZTNETTO.value();
  // The margin is worked out from the form's running sums after each line, since percentages
  // cannot be added. Bases 100 and 300 with costs 50 and 270 give (400 - 320) / 400 = 20.00, not
  // the mean of 50 and 10.
  const Decimal baza = f.QS_NETTO1.value(), koszt = f.QS_K.value();
  // With bezKosztuZero a form without cost shows 0; otherwise baza - koszt would be the whole base
  // and the margin 100 per cent. With marzaZamiastKosztu QS_K already sums margin amounts, so
  // nothing is subtracted.
  f.QS_M = baza.isZero() || (bezKosztuZero && koszt.isZero()) ? Decimal()
                                           : ProcentMarzy(marzaZamiastKosztu ? koszt : baza - koszt, baza);
}

// --- Rates.

std::vector<std::string> ListaStawek::KodyZTekstu(std::string_view stawki, bool* pominiete) {
  std::vector<std::string> kody;
  // Cleared on entry, so a flag left over from an earlier call cannot survive.
  if (pominiete) *pominiete = false;
  // A blank text means no codes at all and does not count as a dropped piece; a lone comma does,
  // as it makes two empty pieces.
  if (sulrun::Trimmed(stawki).empty()) return kody;
  std::size_t poczatek = 0;
  // Traced for "23, 8,,5": the pieces are "23", " 8", "" and "5", the result is 23, 8, 5, and
  // pominiete becomes true for the third piece.
  while (true) {
    const std::size_t przecinek = stawki.find(',', poczatek);
    const std::string_view kawalek = stawki.substr(poczatek, przecinek == std::string_view::npos ? std::string_view::npos
                                                                                              : przecinek - poczatek);
    if (const std::string_view kod = sulrun::Trimmed(kawalek); !kod.empty()) kody.emplace_back(kod);
    else if (pominiete) *pominiete = true;
    // The end is tested after the piece is stored, so the code behind the last comma is kept. A
    // closing comma, as in "23,", leaves an empty last piece and sets pominiete.
    if (przecinek == std::string_view::npos) break;
    poczatek = przecinek + 1;
  }
  return kody;
}

bool ListaStawek::Dodaj(std::string_view kod) {
  if (Liczba() >= kNajwiecej) {
    niepelna_ = true;
    return false;
  }
  // Measured without trailing blanks, so a code merely padded past 4 characters does not mark the
  // list as incomplete.
  if (utf8::Length(utf8::Clip(kod)) > static_cast<std::size_t>(kDlugoscKodu)) niepelna_ = true;
  kody_.emplace_back(utf8::Clip(utf8::Left(kod, kDlugoscKodu)));
  // kody_ and szerokosci_ grow together and share one index; the width stays at the minimum until
  // UstawSzerokosc is called for the column.
  szerokosci_.push_back(kNajwezsza);
  return true;
}

void ListaStawek::UstawSzerokosc(int i, std::string_view dlugoscSumy) {
  const int n = Value(std::string(dlugoscSumy)).toInt();
  // The index is not checked, so i must be from 0 to Liczba() - 1. A length of "7" still gives 10,
  // "12" gives 12.
  szerokosci_[static_cast<std::size_t>(i)] = std::max(kNajwezsza, n);
}

// If a code was added twice, its amounts go to the first column. Only ASCII letters are folded:
// "zw" finds "ZW", but a Polish letter must match in case. Test for -1 before using the result as
// an index.
int ListaStawek::Kolumna(std::string_view kod) const {
  const std::string szukany = sulrun::AsciiUpper(utf8::Clip(kod));
  for (int i = 0; i < Liczba(); ++i)
    if (sulrun::AsciiUpper(Kod(i)) == szukany) return i;
  return -1;
}

// An empty list gives an empty text, which SQL does not accept inside in (...), so Pusta has to be
// ruled out before the list goes into a statement.
std::string ListaStawek::Cytowane() const {
  std::string lista;
  for (const auto& k : kody_) {
    if (!lista.empty()) lista += ",";
    lista += "'" + PodwojApostrofy(k, false) + "'";
  }
  return lista;
}

namespace {

// The picture "@n-<positions>_`2".
std::string Obrazek(int pozycji) { return "@n-" + std::to_string(pozycji) + "_`2"; }

// Blanks between the thousands of a whole part of `cyfr` digits.
int Separatory(int cyfr) { return cyfr > 3 ? (cyfr - 1) / 3 : 0; }

}  // namespace

// Three characters of the width are the decimal point and two decimals, the rest digits. Width 10
// has 7 digits and 2 separators, hence 10 + 1 + 2 = 13; width 13 has 10 digits and 3 separators,
// hence 17.
std::string ObrazekKolumny(int szerokosc) { return Obrazek(szerokosc + 1 + Separatory(szerokosc - 3)); }

std::string ObrazekKwoty(int pozycji, const Decimal& kwota) {
  // Rounded before the digits are counted, because rounding can add one: 999.999 becomes 1000.00
  // and needs a separator as well. The sign is taken off here and gets its own position below.
  std::string calkowite = Abs(kwota).rounded(2).toString(2);
  calkowite = calkowite.substr(0, calkowite.find('.'));
  const int cyfr = static_cast<int>(calkowite.size());
  // For -1234567.89 this is 7 digits, 2 separators, 3 for the decimals and 1 for the minus, 13 in
  // all; a request for 12 positions is then widened to 13.
  const int potrzeba = cyfr + Separatory(cyfr) + 3 + (kwota < Decimal(0) ? 1 : 0);
  return Obrazek(std::max(pozycji, potrzeba));
}

// --- SQL fragments.

std::string WarunekKontrahenta(const OpcjeRejestru& par, double uzytkownik) {
  switch (par.DOSTAWCA) {
    case 1:
      // The marked contractors are looked up by id_sesji, for which the caller passes
      // `uzytkownik`; 120 is the value of kZaznaczeniKontrahenci.
      if (par.IDKONTRAHENTA == -1)
        return " and a.ID_KONTRAHENTA in (select id from zaznaczone where uzycie=120 and id_sesji=" +
               RealToText(uzytkownik) + ")";
      return " and a.ID_KONTRAHENTA=" + RealToText(par.IDKONTRAHENTA);
    // Cases 2 and 3 both read IDGRUPY and differ only in the column. A statement using either must
    // join the contractor table under the alias kon.
    case 2: return " and kon.ID_KLASYFIKACJI=" + RealToText(par.IDGRUPY);
    case 3: return " and kon.ID_GRUPY=" + RealToText(par.IDGRUPY);
    default: return {};
  }
}

std::string WarunekMagazynu(OpcjeRejestru& par, double biezacyMagazyn) {
  switch (par.MAGAZYNY) {
    // The option is overwritten, so later readers of `par` see the warehouse actually used. With
    // MAGAZYNY 1 the field keeps its value although no condition rests on it.
    case 0: par.IDMAGAZYNU = biezacyMagazyn; return " and a.ID_MAGAZYNU=" + RealToText(par.IDMAGAZYNU);
    case 2: return " and a.ID_MAGAZYNU=" + RealToText(par.IDMAGAZYNU);
    default: return {};
  }
}

std::string WarunekDokumentu(const OpcjeRejestru& par) {
  std::string w;
  if (par.KOREKTY == 1) w += " and " + Nieustawione("a.DOK_KOREKTY");
  if (par.DOKUMENTYFISKALIZOWANE == 1) w += " and isnull(a.FISKALNY_OK,0) = 0";
  return w;
}

// The outer parentheses keep the OR of mode 0 from reaching the other fragments of the condition
// list. Inside them AND binds tighter than OR, so a.odwrotny=1 limits the purchases only and all
// sales stay in.
std::string WarunekRodzaju(std::uint8_t trybWewnetrzne) {
  switch (trybWewnetrzne) {
    case 0: return " and (" + StronaSprzedazy() + " or " + StronaZakupu() + " and a.odwrotny=1)";
    case 1: return " and (" + StronaSprzedazy() + ")";
    case 2: return " and (" + StronaZakupu() + " and a.odwrotny=1)";
    case 3: return " and (" + StronaSprzedazy() + " and a.odwrotny=1)";
    default: return {};
  }
}

std::string FiltrDostepu() { return std::string(sulrun::Trimmed(FILTRYDOSTEPU.DOKUMENTY_HANDLOWE.str())); }

bool ZRejestruDokumentow() { return utf8::Clip(PRL.KONTEKST.str()) == kKontekstRejestrow; }

FiltrListy FiltrListyHosta() {
  FiltrListy f;
  const std::string filtr = PRL.FILTR.clip();
  if (!sulrun::Trimmed(filtr).empty()) {
    const std::string warunek = sulrun::PRZYGOTUJFILTR(filtr, "DOKH:", "", "a.", "");
    // The error code is read straight after the translation, before another call can replace it.
    // On this return `warunek` is empty, which looks like a list without a filter, so the caller
    // must test `blad` first.
    if (ERRORCODE() != 0) {
      f.blad = ERROR();
      return f;
    }
    if (!sulrun::Trimmed(warunek).empty()) f.warunek = " and " + warunek;
  }
  const std::string dodatkowy = PRL.FILTRSQL.str();
  if (!dodatkowy.empty()) {
    const std::string_view reszta = utf8::Sub(dodatkowy, 1);
    if (!sulrun::Trimmed(reszta).empty()) f.warunek += " and (" + std::string(sulrun::Trimmed(reszta)) + ")";
  }
  return f;
}

std::string PorzadekWgWystawienia(bool zRejestru, std::string_view porzadekListy) {
  // The document id matters beyond breaking ties of date: NowyDokument compares a row with the
  // preceding one only, so scattered rows of one document would be completed as several documents.
  constexpr std::string_view kWlasny = "a.DATA_WYSTAWIENIA, a.ID_DOKUMENTU_HANDLOWEGO";
  const std::string_view lista = sulrun::Trimmed(porzadekListy);
  if (zRejestru || lista.empty()) return std::string(kWlasny);
  return std::string(lista) + ", a.ID_DOKUMENTU_HANDLOWEGO";
}

// This fragment opens the condition list, hence no leading " and ". In SQL a NULL mode fails every
// <> test, so such documents are left out too.
std::string WarunekBazowySprzedazy(bool zRejestru) {
  return zRejestru ? " a.trybrejestracji<>1 and a.TRYBREJESTRACJI<>2 and a.TRYBREJESTRACJI<>10 and a.TRYBREJESTRACJI<>4"
                   : " a.TRYBREJESTRACJI<>1 and a.TRYBREJESTRACJI<>10";
}

std::string PorzadekListy() {
  const std::string porzadek = PRL.ORDER.clip();
  if (sulrun::Trimmed(porzadek).empty()) return {};
  return std::string(sulrun::Trimmed(sulrun::PRZYGOTUJFILTR(porzadek, "DOKH:", "", "A.", "")));
}

// --- Texts.

namespace {

// The characters of a text, one code point each.
std::vector<std::string_view> Znaki(std::string_view t) {
  // The elements are views into the text passed in, which must outlive them; PodzielNazweIAdres
  // therefore holds its joined text in a local string.
  std::vector<std::string_view> z;
  const std::size_t n = utf8::Length(t);
  z.reserve(n);
  for (std::size_t i = 0; i < n; ++i) z.push_back(utf8::Sub(t, i, 1));
  return z;
}

// Decides whether a line may break after a hyphen. A digit is no letter, so a postcode such as
// 00-950 is not split at its hyphen.
bool Litera(std::string_view z) {
  if (z.size() > 1) return true;  // a Polish letter
  const unsigned char c = z.empty() ? 0 : static_cast<unsigned char>(z[0]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::vector<std::string> PodzielNazweIAdres(std::string_view nazwa, std::string_view adres, std::size_t szerokoscLinii) {
  const std::string tekst(utf8::Clip(std::string(sulrun::Trimmed(nazwa)) + " " + std::string(sulrun::Trimmed(adres))));
  const std::vector<std::string_view> z = Znaki(tekst);
  const std::size_t dlugosc = z.size();
  // At least 1, since a width of 0 would never advance the loop, and at most the text's length.
  // For an empty text the width is 0, but the loop is not entered and no line results.
  const std::size_t szerokosc = std::min(std::max<std::size_t>(szerokoscLinii, 1), dlugosc);
  std::vector<std::string> linie;
  std::size_t pozycja = 0;
  // Traced for "Alfa Beta" and "Gamma" at width 8: the first cut falls between "t" and "a" of Beta
  // and moves back behind the blank, giving "Alfa"; the next falls inside Gamma and gives "Beta";
  // the rest is "Gamma".
  while (pozycja < dlugosc) {
    std::size_t koniec = std::min(pozycja + szerokosc, dlugosc);
    // A word is split only when the characters on both sides of the cut are not blanks; the end of
    // the text needs no test.
    if (koniec < dlugosc && z[koniec - 1] != " " && z[koniec] != " ") {
      // Runs backwards, so the latest break wins. The new end is at least pozycja + 1, so each
      // turn advances; a word longer than the line has no break and is cut at the full width.
      for (std::size_t i = koniec; i-- > pozycja;) {
        if (z[i] == " " || (z[i] == "-" && i > pozycja && Litera(z[i - 1]))) {
          koniec = i + 1;
          break;
        }
      }
    }
    std::string linia;
    for (std::size_t i = pozycja; i < koniec; ++i) linia += z[i];
    // When the cut stood before a blank, the next line begins with it: it uses one character of
    // that line's width and is dropped here.
    linie.emplace_back(sulrun::Trimmed(linia));
    pozycja = koniec;
  }
  return linie;
}

std::string KontrahentRejestru::Adres() const {
  const std::string u(utf8::Clip(ulica)), k(utf8::Clip(kod)), m(utf8::Clip(miasto));
  // The blank between postcode and town is put in even when one of them is empty, so a contractor
  // without any address data gives a single blank, not an empty text.
  return u.empty() ? k + " " + m : u + ", " + k + " " + m;
}

std::string KontrahentRejestru::NazwaZNumerem(bool platnik) const {
  const std::string numer(utf8::Clip(platnik ? nip : pesel));
  return numer + (numer.empty() ? "" : " ") + std::string(utf8::Clip(nazwa));
}

std::optional<ZakresDat> ZakresDatVatZFiltra(std::string_view selekcja) {
  // Compiled once and kept, since building a regex is costly. At most nine digits are taken for
  // each number, so std::stol cannot overflow even where long has 32 bits.
  static const std::regex wzor(
      R"(in\s*\(\s*select\s+ID_DOKUMENTU_HANDLOWEGO\s+from\s+INTER_DOK_VAT_V(\s+with\s*\(\s*nolock\s*\))?\s+)"
      R"(where\s+DATA_VAT\s+between\s+(\d{1,9})\s+and\s+(\d{1,9}))",
      std::regex::icase | std::regex::ECMAScript);
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_search(selekcja.begin(), selekcja.end(), m, wzor)) return std::nullopt;
  // Group 1 is the optional lock hint, so the two days are groups 2 and 3.
  return ZakresDat{static_cast<DayNumber>(std::stol(m[2].str())), static_cast<DayNumber>(std::stol(m[3].str()))};
}

std::string TekstStopkiRejestru(std::string_view domyslny, std::string_view nip) {
  const std::string tekst(utf8::Clip(domyslny));
  const std::string numer(sulrun::Trimmed(nip));
  // The number is sought as plain text anywhere in the footer, so a footer that already names it
  // is returned unchanged and the NIP is not printed twice.
  if (numer.empty() || tekst.find(numer) != std::string::npos) return tekst;
  return tekst + " NIP firmy " + numer;
}

std::string DataKrotka(DayNumber dzien) { return dzien == 0 ? std::string() : FormatPicture(Value(dzien), "@d5."); }

}  // namespace kv::rejestry
