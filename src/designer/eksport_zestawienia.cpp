/*
 * Writes a statement's result list to a file by one of two routes. EXPORTDOEXCELA settles the
 * column separator, then EksportujListe hands the list, the options and the field definitions to
 * Arkuszem for a spreadsheet or to Tekstowo for text. Both routes begin with a WynikEksportu that
 * says nothing was saved and set zapisano only once the finished file has been closed, so every
 * early return counts as a failure. EXPORTDOEXCELA turns that flag into GLOBALRESPONSE.
 */
#include "designer/eksport_zestawienia.h"

#include <algorithm>

#include "platform/kelda/globals.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/shell/settings.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/text_export.h"
#include "platform/xlswrite/excelwrite.h"

namespace kv {
namespace {

// The sheet's own column limit. Arkuszem applies it on top of the list's limit from Kolumny, so
// the smaller of the two wins.
constexpr std::size_t kKolumnyArkusza = 256;

// The columns the export writes: the fields of Q1, at most the list's 50.
int Kolumny(const PolaZestawienia& pola) { return static_cast<int>(std::min<std::size_t>(pola.Records(), kKolumnyListy)); }

// A blank goes before a digit when the digits still to come, itself included, are a multiple of
// three: 65537 has five digits, so the blank falls at i = 2 and gives "65 537".
std::string Tysiace(std::size_t n) {
  std::string cyfry = std::to_string(n), out;
  for (std::size_t i = 0; i < cyfry.size(); ++i) {
    if (i > 0 && (cyfry.size() - i) % 3 == 0) out += ' ';
    out += cyfry[i];
  }
  return out;
}

// The text of a value in the text route: through the field's picture, without the blanks before
// and after it, and for a numeric picture without any blank (so no digit grouping). An empty value
// stays empty whatever its picture.
std::string TekstWartosci(std::string_view wartosc, std::string_view maska) {
  if (wartosc.empty()) return {};
  const std::string obraz = "@" + std::string(maska);
  std::string t = FormatPicture(Value(std::string(wartosc)), obraz);
  if (!maska.empty() && (maska[0] == 'N' || maska[0] == 'n')) return sulrun::REPLACEPROC2(t, " ", "");
  const std::size_t od = t.find_first_not_of(' ');
  // A text of blanks alone becomes empty here; without this return substr would be called with
  // npos and throw.
  if (od == std::string::npos) return {};
  return t.substr(od, t.find_last_not_of(' ') - od + 1);
}

WynikEksportu Tekstowo(const ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                       const std::string& plik, const std::string& separator) {
  // The initial values already mean failure, so the error returns below hand it back untouched.
  WynikEksportu wynik;
  sulrun::TextExportFile out;
  const sulrun::TextExportFormat format{
      separator, sulrun::TextEncodingNamed(shell::Setting("eksport", "strona_kodowa", "Windows-1250")), false};
  switch (out.Create(plik, format)) {
    case sulrun::TextExportFile::Problem::None: break;
    case sulrun::TextExportFile::Problem::Create: sulrun::MSG_OSTRZEZENIE("Błąd tworzenia pliku!|" + out.Error()); return wynik;
    case sulrun::TextExportFile::Problem::Open: sulrun::MSG_OSTRZEZENIE("Błąd otwarcia pliku!|" + out.Error()); return wynik;
  }
  const int kolumny = Kolumny(pola);
  // One buffer serves the caption line and every row; zapisz writes whatever it holds at that
  // moment.
  std::vector<std::string> pola_(static_cast<std::size_t>(kolumny));
  // A line that cannot be written: the person ends the export (what was written is kept) or goes
  // on; a run nobody answers writes nothing.
  enum class Dalej { Tak, Koniec, Porzuc };
  // Tak means "go on", not "written": the answer No gives it as well, after a line that failed.
  auto zapisz = [&]() {
    if (out.WriteLine(pola_)) return Dalej::Tak;
    switch (sulrun::MSG_PYTANIE(out.Error() + "|Czy zakończyć eksport?")) {
      case sulrun::kYes: return Dalej::Koniec;
      case sulrun::kNo: return Dalej::Tak;
      default: return Dalej::Porzuc;
    }
  };
  Dalej dalej = Dalej::Tak;
  for (std::size_t i = 1; i <= lista.Records() && dalej == Dalej::Tak; ++i) {
    // The captions are written on the way to the first entry, so an empty list produces a file
    // without a caption line.
    if (i == 1 && opcje.EKSPORTUJNAGLOWKI == 1) {
      for (int n = 1; n <= kolumny; ++n) pola_[static_cast<std::size_t>(n - 1)] = pola.At(static_cast<std::size_t>(n)).NAZWAPOLA.clip();
      if ((dalej = zapisz()) != Dalej::Tak) break;
    }
    for (int n = 1; n <= kolumny; ++n)
      pola_[static_cast<std::size_t>(n - 1)] = TekstWartosci(lista.Tekst(i, n), pola.At(static_cast<std::size_t>(n)).MASKA.clip());
    // Since zapisz gives Tak for a skipped line too, only a grown line count shows that this row
    // reached the file.
    const std::int64_t przed = out.Lines();
    dalej = zapisz();
    if (out.Lines() > przed) ++wynik.wiersze;
  }
  if (dalej == Dalej::Porzuc) {
    out.Abandon();
    wynik.wiersze = 0;
    return wynik;
  }
  // An export the person ended still goes through Finish, so przerwano and zapisano can both be
  // true.
  wynik.przerwano = dalej == Dalej::Koniec;
  if (!out.Finish()) {
    sulrun::MSG_OSTRZEZENIE("Błąd tworzenia pliku!|" + out.Error());
    wynik.wiersze = 0;
    return wynik;
  }
  wynik.zapisano = true;
  return wynik;
}

WynikEksportu Arkuszem(const ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                       const std::string& plik) {
  WynikEksportu wynik;
  // Row 1 holds the captions (or stays empty), entry i goes into row i + 1.
  const std::size_t wiersze = lista.Records() + 1;
  // The caption row counts even when captions are off, so a list of exactly kMaxRows entries is
  // already one row too long.
  if (wiersze > xlswrite::kMaxRows) {
    sulrun::MSG_OSTRZEZENIE("Plik XLS mieści najwyżej " + LiczbaWierszy(xlswrite::kMaxRows) + ", a wynik ma " +
                            LiczbaWierszy(wiersze) + ".|Zapisz zestawienie do pliku CSV.");
    return wynik;
  }
  xlswrite::EXCELWRITE x;
  x.Construct();
  if (!x.CreateXLSFile(plik)) {
    sulrun::MSG_OSTRZEZENIE("Błąd tworzenia pliku!|" + x.Error());
    return wynik;
  }
  x.PrintGridLines(0);
  for (std::int32_t margines : {40, 38, 39, 41}) x.SetMargin(margines, 1.5);
  x.InsertPageBreak(10);
  x.InsertPageBreak(20);
  x.SetDefaultRowHeight(14);
  x.SetFont("MS Sans Serif", 10, 0);
  x.SetFont("MS Sans Serif", 10, 1);
  x.SetFont("MS Sans Serif", 10, 5);
  x.SetFont("MS Sans Serif", 16, 3);
  x.SetHeader("Arkusz eksportu");
  x.WriteFormats();

  const int kolumny = std::min<int>(Kolumny(pola), static_cast<int>(kKolumnyArkusza));
  // Each column as wide as its widest text, so that a person opening the sheet reads every value.
  std::vector<std::size_t> szerokosci(static_cast<std::size_t>(kolumny), 0);
  auto szerokosc = [&](int n, std::size_t znaki) {
    auto& s = szerokosci[static_cast<std::size_t>(n - 1)];
    s = std::max(s, znaki);
  };
  bool zapisane = true;
  if (opcje.EKSPORTUJNAGLOWKI == 1)
    for (int n = 1; n <= kolumny; ++n)
      if (const std::string naglowek = pola.At(static_cast<std::size_t>(n)).NAZWAPOLA.clip(); !naglowek.empty()) {
        // The write stands before "&& zapisane", so it is carried out whatever happened earlier,
        // while one failure keeps the flag false to the end.
        zapisane = x.WriteValue(6, 64, 1, 0, static_cast<std::uint16_t>(n), 1, naglowek, 1) && zapisane;
        szerokosc(n, utf8::Length(naglowek) + 1);  // bold
      }

  std::vector<std::string> obrazy;
  // Put in capitals once, before the rows, so that the searches below find "@D17" and "@N" in any
  // letter case.
  for (int n = 1; n <= kolumny; ++n) obrazy.push_back(sulrun::AsciiUpper("@" + pola.At(static_cast<std::size_t>(n)).MASKA.clip()));
  for (std::size_t i = 1; i <= lista.Records() && zapisane; ++i) {
    const auto wiersz = static_cast<std::uint32_t>(i + 1);
    for (int n = 1; n <= kolumny; ++n) {
      const std::string& obraz = obrazy[static_cast<std::size_t>(n - 1)];
      const std::string_view tekst = lista.Tekst(i, n);
      szerokosc(n, utf8::Length(tekst));
      const auto kolumna = static_cast<std::uint16_t>(n);
      // The date test comes first and excludes the number test; a picture that matches neither
      // makes a text column.
      const bool data = obraz.find("@D17") != std::string::npos;
      const bool liczba = !data && obraz.find("@N") != std::string::npos;
      if (!data && !liczba) {
        zapisane = x.WriteValue(2, 0, 1, 0, kolumna, wiersz, std::string(tekst), 1) && zapisane;
        continue;
      }
      // A number or date column: an empty value, or one that is no number, stays a text.
      const std::optional<Decimal> wartosc = Decimal::Parse(tekst);
      if (tekst.empty() || !wartosc) {
        zapisane = x.WriteValue(2, 0, 3, 0, kolumna, wiersz, std::string(tekst), 1) && zapisane;
        continue;
      }
      if (data) {
        // A negative day becomes 0. Day 0 and days from 3000000 up are not given to ExcelDate;
        // numer stays 0 and the cell gets the formatted text instead of a date number.
        const long long dzien = std::max<long long>(0, wartosc->toInt());
        const double numer = dzien > 0 && dzien < 3000000 ? x.ExcelDate(static_cast<DayNumber>(dzien), 0) : 0;
        szerokosc(n, 10);  // dd.mm.yyyy
        if (numer > 0) zapisane = x.WriteValue(1, 0, 3, 0, kolumna, wiersz, numer, 13) && zapisane;
        else zapisane = x.WriteValue(2, 0, 3, 0, kolumna, wiersz, FormatPicture(Value(dzien), "@D17"), 1) && zapisane;
        continue;
      }
      // The picture's "`2" chooses only the cell's format; the stored value is rounded to four
      // places in either case.
      const std::int32_t formatLiczby = obraz.find("`2") != std::string::npos ? 3 : 1;
      zapisane = x.WriteValue(1, 0, 3, 0, kolumna, wiersz, wartosc->rounded(4).toDouble(), formatLiczby) && zapisane;
    }
  }
  // One character is added to the widest text and the result kept within 9 to 40: 3 characters
  // give 9, 20 give 21, 60 give 40.
  for (int n = 1; n <= kolumny; ++n)
    x.SetColumnWidth(static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n),
                     static_cast<std::uint16_t>(std::clamp<std::size_t>(szerokosci[static_cast<std::size_t>(n - 1)] + 1, 9, 40)));
  x.SetFooter("Wykonano z programu Orvane dla Windows.");
  x.ProtectSpreadsheet(0);
  // After a failed cell CloseXLSFile is not called at all, and the result says that nothing was
  // saved.
  if (!zapisane || !x.CloseXLSFile()) {
    sulrun::MSG_OSTRZEZENIE("Błąd tworzenia pliku!|" + x.Error());
    return wynik;
  }
  wynik.zapisano = true;
  wynik.wiersze = lista.Records();
  return wynik;
}

}  // namespace

std::string LiczbaWierszy(std::size_t n) {
  // The last two digits catch the teens: 22 gives "wiersze", but 12 and 112 give "wierszy". Only 1
  // itself is "wiersz", so 21 is "wierszy".
  const std::size_t dziesiatki = n % 100, jednosci = n % 10;
  const char* slowo = n == 1                                                     ? "wiersz"
                      : (jednosci >= 2 && jednosci <= 4 && (dziesiatki < 12 || dziesiatki > 14)) ? "wiersze"
                                                                                                 : "wierszy";
  return Tysiace(n) + " " + slowo;
}

std::string ZnakSeparatoraEksportu() {
  const std::string ustawiony = sulrun::POBIERZPARAMKONF("u", "ZnakDoExcela");
  std::string znak(utf8::Left(ustawiony, 1));
  if (znak == "\"" || znak == "\r" || znak == "\n") {
    const std::string systemowy = sulrun::POBIERZSYSTEMLISTSEPARATOR();
    sulrun::MSG_INFORMACJA("Znak „" + std::string(znak == "\"" ? "\"" : "koniec wiersza") +
                           "” z parametrów konfiguracyjnych użytkownika nie może oddzielać kolumn.|Do oddzielenia kolumn "
                           "zostanie użyty „" + systemowy + "”.");
    znak = systemowy;
  } else if (znak.empty() || znak == " " || znak == "S" || znak == "s") {
    znak = sulrun::POBIERZSYSTEMLISTSEPARATOR();
  }
  // Both branches above can end with an empty system separator, so this check has to follow them.
  if (znak.empty()) {
    sulrun::MSG_INFORMACJA(
        "W parametrach konfiguracyjnych użytkownika nie znaleziono ustawionego znaku separatora.|Do oddzielenia kolumn "
        "zostanie użyty \",\".");
    znak = ",";
  }
  return znak;
}

WynikEksportu EksportujListe(const ListaZestawienia& lista, const OpcjeZestawienia& opcje, const PolaZestawienia& pola,
                             const std::string& plik, bool arkusz, const std::string& separator) {
  // The default result reads as not saved, with no rows.
  if (!lista.Blad().empty()) return {};
  return arkusz ? Arkuszem(lista, opcje, pola, plik) : Tekstowo(lista, opcje, pola, plik, separator);
}

WynikEksportu EXPORTDOEXCELA(std::uint8_t arkusz) {
  WynikEksportu wynik;
  // After a failed load the separator is not looked up, so none of its messages appear, and the
  // response is 2.
  if (LIS.Blad().empty()) {
    const std::string separator = ZnakSeparatoraEksportu();  // asked in both routes, as the user knows it
    wynik = EksportujListe(LIS, QU1, Q1, QU1.NAZWAPLIKU.clip(), arkusz == 1, separator);
  }
  // An export the person broke off also answers 1 as long as the file was finished.
  kelda::GLOBALRESPONSE = wynik.zapisano ? 1 : 2;
  return wynik;
}

}  // namespace kv
