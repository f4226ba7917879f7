/*
 * A run first fixes its condition, order and document count, then lets the one-record driver view
 * trigger the register, whose rows stream from the SQL result straight into printed bands. The
 * condition and order are built once in the start step and kept in `filtr_` and `porzadek_`, so
 * the count and the main statement select by the same condition. The derived register supplies the
 * statement texts and prints each row through virtual methods. Their order matters: the variant is
 * read before the conditions that depend on it, and the values of the heading are set before the
 * opening bands.
 */
#include "analyses/rejestr_dokumentow.h"

#include <algorithm>

#include "analyses/filtr_listy.h"
#include "frame/printout_helpers.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/globals.h"
#include "platform/kelda/result_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "registers/rejestr_vat.h"
#include "registers/rejestry.h"
#include "shared/kwoty.h"

namespace kv::analizy {

using namespace kelda;

// A non-blank condition is joined as it stands, so the tail must bring its own " and ". With a
// blank one, " and a.trybrejestracji=0 " becomes " a.trybrejestracji=0 ", which can directly
// follow "where ".
std::string Warunek(std::string_view filtr, std::string_view ogon) {
  if (!sulrun::Trimmed(filtr).empty()) return std::string(filtr) + std::string(ogon);
  std::string_view o = sulrun::Trimmed(ogon);
  if (o.substr(0, 4) == "and ") o.remove_prefix(4);
  return " " + std::string(o) + " ";
}

RejestrDokumentow::RejestrDokumentow(const OpisRejestruDokumentow& opis, std::uint8_t podglad)
    : RamaRaportu(opis.raport, podglad, 0), opisRej_(opis) {
  auto& r = Raport;
  r.bind("DATAWYDRUKU", [this] { return Value(static_cast<long long>(DATAWYDRUKU)); });
  r.bind("UWAGI", UWAGI);
  r.bind("LP", [this] { return Value(static_cast<long long>(LP)); });
  r.bind("GLO:FILTR_INFO", GLO.FILTR_INFO);
  r.bind("GLO:ZAKRESOPIS", GLO.ZAKRESOPIS);
}

// --- Start: the variant, the context's conditions, the access note, the count.

void RejestrDokumentow::PoczatekRaportu() {
  DATAWYDRUKU = TODAY();
  // Must precede Opcje(), where a register may ask ZMenu() to decide whether its variant is
  // allowed; Opcje() in turn must precede WarunekPrzedFiltrem(), which may use the variant keys
  // read there.
  zMenu_ = rejestry::ZRejestruDokumentow();
  Opcje();
  const std::string przed = WarunekPrzedFiltrem();
  const std::string slot = SlotDostepu();
  if (!zMenu_) {
    // The list's own conditions carry its restrictions: no period and no access slot are added.
    const WarunkiListy lista = WarunkiZListy(opisRej_.prefiks, opisRej_.porzadekMenu);
    if (!lista.blad.empty()) PrzerwijBledem("");  // PRZYGOTUJFILTR told the person why
    // The condition in front keeps its " and " only when a condition of the list follows it.
    std::string_view w = przed;
    // The five characters are the closing " and ": " a.id_magazynu=1 and " with an empty list
    // filter becomes " a.id_magazynu=1". If both are empty, `filtr_` stays empty and Warunek()
    // starts the condition with the fixed tail.
    if (lista.filtr.empty() && w.size() >= 5 && w.substr(w.size() - 5) == " and ") w.remove_suffix(5);
    filtr_ = std::string(w) + lista.filtr;
    porzadek_ = lista.porzadek;
  } else {
    rejestry::KopiujOkresRaportu();
    const DayNumber od = static_cast<DayNumber>(GLO.DATA_OD_LOC.get());
    // An end date of 0 means no end; the substitute day keeps the "between" condition complete.
    const DayNumber doDnia = GLO.DATA_DO_LOC.get() == 0 ? rejestry::kOtwartyKoniec
                                                         : static_cast<DayNumber>(GLO.DATA_DO_LOC.get());
    // Plain concatenation works because `przed` is either empty or ends in " and ".
    filtr_ = przed + WarunekOkresu(od, doDnia);
    // In parentheses: an "or" of the access condition cannot reach past it.
    if (!slot.empty()) filtr_ += " and (" + slot + ")";
    porzadek_ = std::string(opisRej_.porzadekMenu);
  }
  UWAGI = UwagaDostepu(slot);
  GLO.FILTR_INFO = std::string(kUwagaFiltrow);

  const std::string liczba = sulrun::FUNCSQL(ZapytanieLiczby(filtr_));
  // Checked before the text is converted, so that a failed count does not pass for a number of
  // documents.
  SprawdzBlad();
  liczbaDokumentow_ = static_cast<std::int32_t>(std::max<long long>(0, Value(utf8::Clip(liczba)).toInt()));
  UstawNazwePdf(opisRej_.temat);
}

// --- The driver: the one record of the session's warehouse.

void RejestrDokumentow::OtworzPliki() { Access<MAGAZYN>().Open(); }

void RejestrDokumentow::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  Access<MAGAZYN>().Close();
}

bool RejestrDokumentow::UstawWidok() {
  // The view supplies only the session's warehouse record; the documents come from the SQL
  // statement run at that record.
  widok_.SetFilter("MAG:ID_MAGAZYNU = GLO:ID_MAGAZYNU");
  return true;
}

bool RejestrDokumentow::OtworzWidok() { return widok_.Open() == 0 && widok_.Set() == 0; }

int RejestrDokumentow::CzytajWidok() { return widok_.Next(); }

void RejestrDokumentow::ZamknijWidok() {
  if (widok_.IsOpen()) widok_.Close();
}

// --- The layout.

void RejestrDokumentow::UkladRaportu() {
  // The notice of a list's filter, as the host handed the filter over.
  if (!PRL.FILTR.clip().empty() || !PRL.FILTRSQL.clip().empty()) Raport.control("GLO:FILTR_INFO").unhide();
  else Raport.control("GLO:FILTR_INFO").hide();
  UkladRejestru();
}

void RejestrDokumentow::UsunTla() {
  for (const char* etykieta : PolaZacienione()) Raport.control(etykieta).setFill(report::kNoColor);
}

// --- The register, at the driver's record.

void RejestrDokumentow::PrzetworzRekord() {
  // Runs ahead of the opening bands so that what it sets, such as the warehouse description, is
  // ready when they print.
  PrzedWierszami();
  sulrun::ESQL(ZapytanieGlowne(filtr_, porzadek_));
  SprawdzBlad();
  Drukuj("NAGLOWEKRAPORTUP", 100, 0, 0);
  Drukuj("INFORMACJANAGLOWKOWA", 100, 0, 0);
  Drukuj("NAGLOWEK", 100, 0, 0);
  LP = 0;
  auto& vax = ResultFileOf(ResultFileId::VAX);
  int odczyt;
  while ((odczyt = vax.Next()) == 0) {
    PokazPostep();
    Wiersz(vax.record());
  }
  // Running out of rows is the normal end, also for an empty result; any other code goes to the
  // error check before the totals print.
  if (odczyt != kErrRecordNotAvailable) SprawdzBlad();
  Drukuj("PODSUMOWANIE", 100, 0, 0);
  sulrun::CLOSESQL();
}

void RejestrDokumentow::KoniecDanych() {
  GLO.EMAILADRESS = "";
  GLO.SUBJECT = std::string(opisRej_.temat);
}

// --- Helpers of the rows.

Decimal RejestrDokumentow::Kwota(std::string_view tekst, std::string_view dokument) {
  // Accepts amounts of up to 15 digits, 2 of them decimals.
  const auto kwota = KwotaZTekstu(tekst, 15, 2);
  if (!kwota)
    PrzerwijBledem("Błąd odczytu danych wydruku:|Kwota „" + std::string(utf8::Clip(tekst)) + "” dokumentu " +
                   std::string(utf8::Clip(dokument)) + " nie jest kwotą.");
  return *kwota;
}

bool RejestrDokumentow::PrawoCenZakupu(double magazyn) {
  // The answer is kept for the whole run: three rows from warehouse 2 ask for the right once, and
  // the layout's question about the same warehouse shares that answer.
  const auto it = prawaCen_.find(magazyn);
  if (it != prawaCen_.end()) return it->second;
  const bool prawo = sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(magazyn)) != 0;
  prawaCen_.emplace(magazyn, prawo);
  return prawo;
}

}  // namespace kv::analizy
