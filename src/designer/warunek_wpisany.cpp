/*
 * Cuts a typed SQL condition into pieces and judges it by them: first whether it may stand in a
 * statement, then whether it names purchase prices. Literals and delimited names come out as whole
 * pieces, so what stands inside a literal counts in neither test. Sprawdz keeps that order because
 * the price test answers false for text that cannot be split and leaves its refusal to the first
 * test. The answer about the user's right stays in the object from the first text that needs it.
 */
#include "designer/warunek_wpisany.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kv {
namespace {

// Lowers A to Z byte by byte and leaves the bytes of other UTF-8 letters alone, which is enough
// because the texts compared with it are plain ASCII.
std::string Male(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Bytes from 0x80 up count as part of a word, so a Polish letter in UTF-8 does not split one. With
// "@", "#" and "$" included, "@set" is one word and does not match "set".
bool ZnakSlowa(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
         c == '#' || c == '$' || u >= 0x80;
}

// A piece of a typed condition outside its literals: a name (a word, or one written in brackets
// or double quotes) or one character of anything else.
struct Kawalek {
  enum class Rodzaj { Slowo, Nazwa, Literal, Znak } rodzaj;
  std::string tekst;  // the word or name as written (without its delimiters), or the character
};

// The pieces of `text`; false with `powod` when a literal or a delimited name is not closed.
bool Kawalki(std::string_view text, std::vector<Kawalek>& out, std::string& powod) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '[' || c == '"') {
      const char zamkniecie = c == '[' ? ']' : c;
      std::string wnetrze;
      std::size_t j = i + 1;
      bool zamkniety = false;
      // Runs to the closing character that is not doubled: 'a''b' gives the single literal a'b,
      // and [a]]b] the name a]b. Reaching the end of the text first leaves zamkniety false.
      while (j < text.size()) {
        if (text[j] == zamkniecie) {
          // a doubled closing character stands for itself
          if (j + 1 < text.size() && text[j + 1] == zamkniecie) {
            wnetrze += zamkniecie;
            j += 2;
            continue;
          }
          zamkniety = true;
          break;
        }
        wnetrze += text[j++];
      }
      if (!zamkniety) {
        powod = c == '\'' ? "niezamknięty apostrof." : c == '[' ? "niezamknięty nawias kwadratowy." : "niezamknięty cudzysłów.";
        return false;
      }
      out.push_back({c == '\'' ? Kawalek::Rodzaj::Literal : Kawalek::Rodzaj::Nazwa, std::move(wnetrze)});
      i = j + 1;
      continue;
    }
    if (ZnakSlowa(c)) {
      std::size_t j = i;
      while (j < text.size() && ZnakSlowa(text[j])) ++j;
      out.push_back({Kawalek::Rodzaj::Slowo, std::string(text.substr(i, j - i))});
      i = j;
      continue;
    }
    // Blanks become pieces too, so "- -" gives dash, blank, dash and is not taken for a comment,
    // while "--" gives two neighbouring dashes.
    out.push_back({Kawalek::Rodzaj::Znak, std::string(1, c)});
    ++i;
  }
  return true;
}

bool Zaczyna(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }

// Compared with whole lowered words, so entries must be in lower case, and a column such as
// "update_date" passes. "select" is absent because it is allowed inside parentheses and has its
// own test.
constexpr std::array<std::string_view, 28> kSlowaPolecen = {
    "insert",   "update",  "delete", "merge",    "drop",        "alter",          "create",    "exec",
    "execute",  "declare", "set",    "grant",    "revoke",      "deny",           "into",      "union",
    "waitfor",  "openrowset", "opendatasource", "openquery", "bulk", "shutdown", "truncate", "dbcc",
    "kill",     "backup",  "restore", "reconfigure"};

}  // namespace

std::string PowodOdrzuceniaWarunku(std::string_view text) {
  std::vector<Kawalek> kawalki;
  std::string powod;
  if (!Kawalki(text, kawalki, powod)) return powod;
  int glebokosc = 0;
  for (std::size_t i = 0; i < kawalki.size(); ++i) {
    const Kawalek& k = kawalki[i];
    // The kind of the next piece matters as well as its text: in a -'-' the literal holds a dash
    // too, but it does not make a comment.
    const bool nastepnyZnak = i + 1 < kawalki.size() && kawalki[i + 1].rodzaj == Kawalek::Rodzaj::Znak;
    switch (k.rodzaj) {
      case Kawalek::Rodzaj::Literal:
        break;
      case Kawalek::Rodzaj::Znak: {
        const char c = k.tekst[0];
        if (c == '(') ++glebokosc;
        // The depth is tested at each closing parenthesis, not just at the end: "a) or (b" comes
        // out even but is refused at its first ")", where the depth falls to -1.
        if (c == ')' && --glebokosc < 0) return "nawias zamyka nawias, którego warunek nie otworzył.";
        if (c == ';') return "średnik kończy polecenie.";
        if (c == '-' && nastepnyZnak && kawalki[i + 1].tekst == "-") return "komentarz (--) jest niedozwolony.";
        if (c == '/' && nastepnyZnak && kawalki[i + 1].tekst == "*") return "komentarz (/*) jest niedozwolony.";
        if (c == '{' || c == '}') return "nawias klamrowy jest niedozwolony.";
        break;
      }
      case Kawalek::Rodzaj::Slowo:
      case Kawalek::Rodzaj::Nazwa: {
        const std::string male = Male(k.tekst);
        // Stands before the exemption of delimited names, because brackets do not stop a
        // procedure's name from being one: [sp_x] is refused like sp_x.
        if (Zaczyna(male, "xp_") || Zaczyna(male, "sp_")) return "wywołanie procedury „" + k.tekst + "” jest niedozwolone.";
        if (k.rodzaj == Kawalek::Rodzaj::Nazwa) break;  // a name in brackets is a name, never a keyword
        if (std::find(kSlowaPolecen.begin(), kSlowaPolecen.end(), male) != kSlowaPolecen.end())
          return "słowo „" + k.tekst + "” jest niedozwolone.";
        // Any open parenthesis will do, as the depth does not tell a subquery from a function
        // call: in "id in (select 1)" the word is met at depth 1.
        if (male == "select" && glebokosc == 0) return "„" + k.tekst + "” może stać tylko w nawiasach (podzapytanie).";
        break;
      }
    }
  }
  if (glebokosc > 0) return "niezamknięty nawias.";
  return {};
}

bool NazywaCenyZakupu(std::string_view text) {
  // Names that are purchase prices or values wherever they stand, and (alias, column) pairs where
  // the column's name alone is also one of a sale.
  static const std::array<std::string_view, 15> kNazwy = {
      "cenanettozakupu",    "cenabruttozakupu",   "wartosczakupunetto", "wartosczakupubrutto", "zysknetto",
      "marzanapozycji",     "narzutnapozycji",    "cena_zakupu_netto",  "cena_zakupu_brutto",  "cena_zakupu",
      "wartosc_zakupu",     "wartosc_zakupu_brutto", "widok_pozycjadostawy", "hist_mag_pom_poz", "hist_mag_pom"};
  static const std::array<std::string_view, 4> kKolumnyDostawy = {"cenanetto", "cenabrutto", "wartoscnetto",
                                                                   "wartoscbrutto"};
  std::vector<Kawalek> wszystkie;
  std::string powod;
  if (!Kawalki(text, wszystkie, powod)) return false;  // refused anyway
  // The pointers lead into wszystkie, which must not change while k is in use. With the blanks
  // gone, "pd . CenaNetto" is three neighbouring pieces, just like "pd.CenaNetto".
  std::vector<const Kawalek*> k;  // without the blanks between them
  for (const auto& x : wszystkie)
    if (!(x.rodzaj == Kawalek::Rodzaj::Znak && (x.tekst == " " || x.tekst == "\t" || x.tekst == "\r" || x.tekst == "\n")))
      k.push_back(&x);
  auto nazwa = [&](std::size_t i) {
    return k[i]->rodzaj == Kawalek::Rodzaj::Slowo || k[i]->rodzaj == Kawalek::Rodzaj::Nazwa;
  };
  for (std::size_t i = 0; i < k.size(); ++i) {
    if (!nazwa(i)) continue;
    const std::string male = Male(k[i]->tekst);
    if (std::find(kNazwy.begin(), kNazwy.end(), male) != kNazwy.end()) return true;
    // Looks back two pieces for the alias: pd.CenaNetto and [pd].[CenaNetto] match, poz.CenaNetto
    // does not. The i >= 2 test must come first, as it keeps the indexes inside the vector.
    if (i >= 2 && k[i - 1]->rodzaj == Kawalek::Rodzaj::Znak && k[i - 1]->tekst == "." && nazwa(i - 2) &&
        Male(k[i - 2]->tekst) == "pd" &&
        std::find(kKolumnyDostawy.begin(), kKolumnyDostawy.end(), male) != kKolumnyDostawy.end())
      return true;
  }
  return false;
}

std::string SprawdzenieWpisanych::Sprawdz(const std::string& kto, std::string_view tekst) {
  if (tekst.empty()) return {};
  if (std::string powod = PowodOdrzuceniaWarunku(tekst); !powod.empty())
    return kto + " nie jest poprawnym warunkiem SQL: " + powod;
  if (NazywaCenyZakupu(tekst)) {
    // A refusal is kept just like a grant, so a later text in the same definition gets the same
    // answer without another call.
    if (!maPrawo_) maPrawo_ = !cenyZakupu_ || cenyZakupu_();
    if (!*maPrawo_) return kto + " odwołuje się do cen zakupu, do których nie masz uprawnień.";
  }
  return {};
}

std::string SprawdzenieWpisanych::WarunekPola(std::string_view nazwaPola, std::string_view warunek) {
  return Sprawdz("Warunek pola „" + std::string(nazwaPola) + "”", warunek);
}

std::string SprawdzenieWpisanych::FiltrReczny(std::string_view filtr) { return Sprawdz("Dodatkowy filtr ręczny", filtr); }

}  // namespace kv
