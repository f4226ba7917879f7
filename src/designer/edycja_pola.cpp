/*
 * Shows a window that edits one statement field and brings typed conditions into one standard
 * form. The window works on a copy of Q1's buffer and writes it back only when confirmation passes
 * every check, so a cancelled edit leaves the buffer alone. The caller must have the field in that
 * buffer beforehand; the outcome comes back in GLOBALRESPONSE. EdycjaPolaWpisu wraps this for a
 * numbered entry, fetching it first and storing it afterwards.
 */
#include "designer/edycja_pola.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "designer/definicja_zestawienia.h"
#include "designer/warunek_wpisany.h"
#include "designer/zapytanie_zestawienia.h"
#include "frame/window_procedures.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"

namespace kv {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as word characters, so an
// operator directly followed by an accented letter is not taken for a whole word.
bool ZnakSlowa(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
char Mala(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

struct Operator {
  std::string_view slowa;  // the operator's words as typed, one blank between them ("is not null")
  std::string_view zapis;  // as the condition holds it
  bool slowny;             // a word operator: a whole word, letter case not counting
};

// In the order they are looked for: the longer of two that begin alike first.
constexpr std::array<Operator, 15> kOperatory = {{
    {"<>", "<>", false},
    {"<=", "<=", false},
    {">=", ">=", false},
    {"!=", "!=", false},
    {"=", "=", false},
    {"<", "<", false},
    {">", ">", false},
    {"is not null", " is not null", true},
    {"is null", " is null", true},
    {"not between", " not between ", true},
    {"not like", " not like ", true},
    {"not in", " not in ", true},
    {"between", " between ", true},
    {"like", " like ", true},
    {"in", " in ", true},
}};

// Where the operator ends in `t` (which starts with its first character), 0 when `t` does not
// start with it. The words of a word operator may stand apart by any blanks.
std::size_t KoniecOperatora(std::string_view t, const Operator& op) {
  if (!op.slowny) return t.substr(0, op.slowa.size()) == op.slowa ? op.slowa.size() : 0;
  std::size_t i = 0;
  for (std::size_t j = 0; j < op.slowa.size();) {
    if (op.slowa[j] == ' ') {
      // One blank in the pattern takes one or more typed blanks: "is   null" matches, "isnull"
      // does not.
      if (i >= t.size() || !Blank(t[i])) return 0;
      while (i < t.size() && Blank(t[i])) ++i;
      ++j;
      continue;
    }
    if (i >= t.size() || Mala(t[i]) != op.slowa[j]) return 0;
    ++i;
    ++j;
  }
  return i < t.size() && ZnakSlowa(t[i]) ? 0 : i;  // a whole word: "index" holds no "in"
}

constexpr std::array<std::string_view, 4> kWskazniki = {"poz.MarzaNaPozycji", "poz.NarzutNaPozycji", "poz.CenaNetto",
                                                        "poz.CenaBrutto"};

class EdycjaPolaWindow : public ShellWindow {
 public:
  EdycjaPolaWindow()
      : ShellWindow({.procedure = "EdycjaPola", .module = "kolva195", .layout = "EdycjaPola",
                     .helpTopic = "rap_obrstanmag_edytor.htm"}),
        pole_(Q1.Buffer()),
        warunki_{{{"?Q1:FILTR", pole_.FILTR.str()}, {"?Q1:OR1", pole_.OR1.str()}, {"?Q1:OR2", pole_.OR2.str()}}} {}

 protected:
  void LoadData() override {
    const std::string kod = pole_.KOD.clip();
    const OpcjeZestawienia& o = QU1;
    // A field the statement is grouped by gets no sort of its own; its sort is cleared and locked
    // below.
    const bool kluczGrupy = (o.GRUPUJ1 == 1 && kod == "mag.Nazwa") || (o.GRUPUJ2 == 1 && kod == "kat.Nazwa") ||
                            (o.GRUPUJ3 == 1 && kod == "art.Nazwa1");
    wskaznik_ = std::find(kWskazniki.begin(), kWskazniki.end(), kod) != kWskazniki.end();
    const std::string typ = pole_.TYPDANYCH.clip();
    sumowanie_ = typ == "dec" || typ == "int";
    // The box knows only 0 and 1 while TOTAL may also be 10, so it has its own variable and is
    // turned back into a total on confirmation.
    sumuj_ = pole_.TOTAL != kBezSumy ? 1 : 0;

    window->Use("?Q1:NAZWAPOLA", pole_.NAZWAPOLA);
    window->Use("?Q1:SZEROKOSCKOLUMNY", pole_.SZEROKOSCKOLUMNY);
    window->Use("?Q1:MASKA", pole_.MASKA);
    window->Use("?Q1:SORTOWANIE", pole_.SORTOWANIE);
    window->Use("?Q1:WYROWNANIE", pole_.WYROWNANIE);
    window->Use("?Q1:FONT_NAZWA", pole_.FONT_NAZWA);
    window->Use("?Q1:FONT_ROZMIAR", pole_.FONT_ROZMIAR);
    for (auto& [etykieta, tekst] : warunki_) window->Use(etykieta, tekst);
    window->Use("?Q1:TOTAL", sumuj_);

    if (kluczGrupy) {
      pole_.SORTOWANIE = 0;
      (*window)["?Q1:SORTOWANIE"].Disable();
    }
    runtime::Control& suma = (*window)["?Q1:TOTAL"];
    if (kod == "poz.MarzaNaPozycji" || kod == "poz.NarzutNaPozycji") suma.SetText("Oblicz marżę, narzut średni");
    else if (kod == "poz.CenaNetto" || kod == "poz.CenaBrutto") suma.SetText("Oblicz cenę średnią");
    suma.SetDisabled(!sumowanie_);
    if (pole_.PODLEGA_WARUNKOM != 1) {
      pole_.SORTOWANIE = 0;
      (*window)["?Q1:SORTOWANIE"].Disable();
      (*window)["?WARUNEK"].Disable();
    }
    CancelControl = window->Number("?REZYGNUJ");
    FirstField = window->Number("?Q1:NAZWAPOLA");
    window->SetFirstField(FirstField);
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    const std::string etykieta = pole ? window->At(pole)->Label() : std::string();
    for (auto& [warunek, tekst] : warunki_)
      if (etykieta == warunek) {
        // Rewritten as soon as the control is accepted, so the person sees the form that will be
        // stored.
        tekst = PostacKanonicznaWarunku(tekst);
        window->Display(pole);
      }
    if (etykieta == "?CZCIONKA") {
      window->Update();
      std::string rodzina = pole_.FONT_NAZWA.clip();
      std::int32_t rozmiar = pole_.FONT_ROZMIAR;
      // The dialog works on local copies, so the field's font changes only when a choice is
      // confirmed.
      if (FONTDIALOG("Wybierz plik z czcionką", rodzina, rozmiar)) {
        pole_.FONT_NAZWA = rodzina;
        pole_.FONT_ROZMIAR = rozmiar;
        window->Display();
      }
    } else if (etykieta == "?ZATWIERDZ") {
      Zatwierdz();
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  void Odmow(std::string_view komunikat, std::string_view kontrolka) {
    sulrun::MSG_OSTRZEZENIE(komunikat);
    window->Select(kontrolka);
  }

  // Each refusal returns before anything reaches Q1 and selects the control to correct. The window
  // gets its completed response only at the end.
  void Zatwierdz() {
    window->Update();
    if (MaskaZaSzeroka(pole_.MASKA.str())) return Odmow("Maska nie może być większa niż 255 znaków!", "?Q1:MASKA");
    SprawdzenieWpisanych sprawdzenie(KontekstSesji().cenyZakupu);
    for (auto& [etykieta, tekst] : warunki_) {
      tekst = std::string(utf8::Clip(tekst));
      if (utf8::Length(tekst) > kNajdluzszyWarunek) return Odmow("Warunek może mieć najwyżej 99 znaków.", etykieta);
      // The designer's main window hands conditions over with backquotes for apostrophes.
      if (std::string powod = sprawdzenie.WarunekPola(pole_.NAZWAPOLA.clip(), BackquotyNaApostrofy(tekst));
          !powod.empty())
        return Odmow(powod, etykieta);
    }
    pole_.FILTR = warunki_[0].second;
    pole_.OR1 = warunki_[1].second;
    pole_.OR2 = warunki_[2].second;
    // A ticked box on "poz.CenaNetto" stores kSumaWskaznika, on another numeric field kSuma. A
    // field of a non-numeric type keeps the total it came with.
    if (sumowanie_) pole_.TOTAL = sumuj_ == 0 ? kBezSumy : wskaznik_ ? kSumaWskaznika : kSuma;
    // Has to follow the total, since the icon depends on both sort and total.
    pole_.IKONA = IkonaPola(pole_);
    Q1.Buffer() = pole_;
    SetResponse(classes::RequestCompleted);
  }

  // Must stay declared before warunki_, whose initializer reads it: members are initialised in
  // declaration order.
  PoleZestawienia pole_;
  std::array<std::pair<std::string, std::string>, 3> warunki_;  // (control, text): whole, never cut
  std::uint8_t sumuj_ = 0;
  bool wskaznik_ = false, sumowanie_ = false;
};

}  // namespace

// Text without a known operator gets "=", so "5" becomes "= 5" and ">=5" becomes ">= 5". Blank
// input stays empty, meaning no condition. Running the result through again changes nothing.
std::string PostacKanonicznaWarunku(std::string_view warunek) {
  std::string_view t = utf8::Clip(warunek);
  while (!t.empty() && Blank(t.front())) t.remove_prefix(1);
  if (t.empty()) return {};
  std::string_view zapis = "=";
  for (const Operator& op : kOperatory)
    if (const std::size_t koniec = KoniecOperatora(t, op)) {
      zapis = op.zapis;
      t.remove_prefix(koniec);
      while (!t.empty() && Blank(t.front())) t.remove_prefix(1);
      break;
    }
  // Word operators keep their leading blank, which parts them from the expression they are
  // appended to. "in(1,2)" becomes " in  (1,2)", with two blanks before the bracket.
  return std::string(utf8::Clip(std::string(zapis) + " " + std::string(t)));
}

// Looks only at masks starting with "S" in either case, and at the digits right after it: "s255"
// passes, "S300" is too wide, a bare "S" counts as 0.
bool MaskaZaSzeroka(std::string_view maska) {
  const std::string m = sulrun::AsciiUpper(utf8::Clip(maska));
  if (m.empty() || m[0] != 'S') return false;
  long long liczba = 0;
  for (std::size_t i = 1; i < m.size() && std::isdigit(static_cast<unsigned char>(m[i])); ++i) {
    liczba = liczba * 10 + (m[i] - '0');
    // Leaving at the first value above 255 also keeps a long run of digits from overflowing the
    // number.
    if (liczba > 255) return true;
  }
  return false;
}

void EdycjaPola() {
  EdycjaPolaWindow okno;
  kelda::GLOBALRESPONSE = static_cast<std::uint8_t>(okno.Run());
}

// Entry 0 edits whatever the buffer holds and leaves storing it to the caller. The answer is the
// buffer's first condition, also after a cancelled edit; an entry that cannot be fetched gives an
// empty text and a cancelled response.
std::string EdycjaPolaWpisu(std::int32_t wpis) {
  // The sign is tested before the cast, which would turn -1 into a huge position.
  if (wpis != 0 && (wpis < 0 || !Q1.Get(static_cast<std::size_t>(wpis)))) {
    sulrun::MSG_OSTRZEZENIE("Zestawienie nie ma pola nr " + std::to_string(wpis) + ".");
    kelda::GLOBALRESPONSE = classes::RequestCancelled;
    return {};
  }
  EdycjaPola();
  if (wpis != 0 && kelda::GLOBALRESPONSE == classes::RequestCompleted) Q1.Put();
  return Q1.FILTR.str();
}

// Nothing reads this constant; its initializer registers the procedure under its name during
// static initialisation.
[[maybe_unused]] static const bool kZarejestrowanaEdycjaPola = RejestrujProcedureOkna("EdycjaPola", &EdycjaPolaWpisu);

}  // namespace kv
