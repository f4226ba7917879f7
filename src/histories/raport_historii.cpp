// The shared part of the history family's reports: the driving view, the description block, the
// period and the footer. See raport_historii.h.
#include "histories/raport_historii.h"

#include "frame/printout_helpers.h"
#include "kelda/tables.h"
#include "platform/kelda/file_manager.h"
#include "platform/kelda/kelda.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/utf8.h"
#include "platform/runtime/value.h"
#include "registers/rejestry.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"

namespace kv {

using namespace kelda;

// `rodzaj_` is kept as a reference, so the kind passed in must outlive the report. `widok` is the
// constructor's parameter here and `widok_` the member view built on its table.
RaportHistorii::RaportHistorii(const RodzajHistorii& rodzaj, const OpisRaportu& opis, WidokHistorii widok,
                               std::uint8_t podglad)
    : RamaRaportu(opis, podglad, 0), rodzaj_(rodzaj), tabela_(widok), widok_(widok.tabela) {}

// The two description texts are bound through lambdas over `this`, so they are read when the
// binding is evaluated: PowiazOpis may run before OpisHistoriiRaportu fills them, but the report
// must stay at its address while it is bound.
void RaportHistorii::PowiazOpis() {
  Raport.bind("DATAWYDRUKU", [] { return Value(static_cast<long long>(TODAY())); });
  Raport.bind("OPISPROMPT", [this] { return Value(opisPrompt_); });
  Raport.bind("OPISWARTOSC", [this] { return Value(opisWartosc_); });
  Raport.bind("STOPKA", STOPKA);
}

void RaportHistorii::OtworzPliki() {
  // The `string_view` makes this a comparison of text; two `const char*` would compare addresses.
  // ZamknijPliki repeats the same test so that the table opened here is the one closed there.
  if (tabela_.tabela == std::string_view("MAGAZYN")) Access<MAGAZYN>().Open();
  else Access<FIRMA>().Open();
}
void RaportHistorii::ZamknijPliki() {
  ResultFileOf(ResultFileId::VAX).Close();
  if (tabela_.tabela == std::string_view("MAGAZYN")) Access<MAGAZYN>().Close();
  else Access<FIRMA>().Close();
}
bool RaportHistorii::UstawWidok() {
  widok_.SetFilter(tabela_.filtr);
  return true;
}
// Set runs only if Open gave 0; either one failing makes the whole step false.
bool RaportHistorii::OtworzWidok() { return widok_.Open() == 0 && widok_.Set() == 0; }
int RaportHistorii::CzytajWidok() { return widok_.Next(); }
void RaportHistorii::ZamknijWidok() {
  // The check lets this be called when the view was never opened or its opening failed.
  if (widok_.IsOpen()) widok_.Close();
}

// The order matters: `normalizuj` may change the keys, so the valuation check and the context come
// after it, and the price right needs the warehouse held in `w_`. UstalOkresIStopke reads the _LOC
// fields, so it belongs after this call.
WejscieKontekstu RaportHistorii::PoczatekHistorii(void (*normalizuj)(OpcjeHistorii&), const PostacWarunkow& postac) {
  rejestry::KopiujOkresRaportu();
  o_ = CzytajOpcjeHistorii();
  if (!ZadajPytaniaHistorii(o_)) ZakonczRaport();
  normalizuj(o_);
  // ZapytanieZestawienia gives an empty statement for a valuation it doesn't know; stopping here
  // gives the person a message instead.
  if (!ZnanaWycena(rodzaj_, o_)) PrzerwijBledem(NieznanaWycena(o_));
  const WejscieKontekstu we = WejscieZSesji();
  switch (UstalWarunkiHistorii(rodzaj_, we, w_, postac)) {
    case WynikKontekstu::BrakZaznaczonych:
      sulrun::MSG_OSTRZEZENIE(rodzaj_.brakZaznaczonych);
      // There is no `break`: the case counts on ZakonczRaport not returning, or it would run on
      // into the filter error below.
      ZakonczRaport();
    case WynikKontekstu::BladFiltru:
      // PRZYGOTUJFILTR told the person why.
      PrzerwijBledem("");
    case WynikKontekstu::Dobrze:
      break;
  }
  // The right is looked up only when the report shows purchase prices; with another valuation the
  // flag is simply true.
  prawoCen_ =
      !o_.WycenaZakupu() || sulrun::POBIERZUPRAWNIENIE("ArtykCenOZ", static_cast<std::int32_t>(w_.magazyn)) != 0;
  return we;
}

void RaportHistorii::UstalOkresIStopke() {
  dzienOd_ = static_cast<std::int32_t>(GLO.DATA_OD_LOC.get());
  // An end of 0 would make an empty range: from day 80000 the bounds become 80000 and 99999, not
  // 80000 and 0.
  dzienDo_ = GLO.DATA_DO_LOC.get() == 0 ? 99999 : static_cast<std::int32_t>(GLO.DATA_DO_LOC.get());
  STOPKA = std::string(utf8::Left(GLO.WYDRUKOWANOZPROGRAMUTEKSTDOMYSLNY.clip(), 100));
}

// Label and value go in together, so a line can't be added to one column without the other.
void RaportHistorii::Dopisz(std::string_view napis, std::string_view wartosc) {
  DopiszOpisPrompt(opisPrompt_, napis);
  DopiszOpisWartosc(opisWartosc_, sulrun::Trimmed(wartosc));
}

std::string RaportHistorii::Nazwa(const std::string& sql) {
  const std::string n = sulrun::FUNCSQL(sql);
  SprawdzBlad();
  return std::string(utf8::Clip(n));
}

// Reads through the VAX result file. The name is copied into `n` before CLOSESQL ends the result,
// and rows after the first are ignored.
std::string RaportHistorii::Pierwsza(const std::string& sql) {
  sulrun::EXECSQL(sql);
  if (ERRORCODE() != 0) PrzerwijBledem(TekstBleduZapytania());
  auto& vax = ResultFileOf(ResultFileId::VAX);
  std::string n = vax.Next() == 0 ? std::string(utf8::Clip(vax.record().P1.str())) : std::string();
  sulrun::CLOSESQL();
  return n;
}

std::string RaportHistorii::Kontrahent() {
  switch (o_.Dostawca) {
    case 1:
      return Pierwsza("select nazwa from kontrahent where id_kontrahenta=" + RealToText(o_.IdKontrahenta));
    case 2:
    case 3: {
      const std::string n =
          Pierwsza(o_.Dostawca == 2
                       ? "select nazwa from klasyfikacja_kontrahenta where id_klasyfikacji=" + RealToText(o_.IdGrupy)
                       : "select nazwa from grupa_kontrahenta where id_grupy=" + RealToText(o_.IdGrupy));
      // Without a name the value stays empty, so no bare pair of brackets is printed.
      if (n.empty()) return {};
      return (o_.Dostawca == 2 ? "Klasyfikacja kontrahenta (" : "Grupa cenowa kontrahenta (") + n + ")";
    }
    default:
      return "Wszyscy kontrahenci";
  }
}

void RaportHistorii::OpisHistoriiRaportu(const OpisHistorii& opis) {
  const bool rozchody = rodzaj_.kierunek == KierunekHistorii::Rozchody;
  Dopisz("Firma:", Nazwa("select nazwa from firma where id_firmy=" + RealToText(GLO.ID_FIRMY)));
  // Receipts print this line whatever the number; issues skip it when `opis.magazyn` is 0.
  if (!rozchody || opis.magazyn > 0)
    Dopisz("Magazyn:", Nazwa("select nazwa from magazyn where id_magazynu=" + RealToText(opis.magazyn)));
  if (!w_.asortyment.empty()) Dopisz("Asortyment:", w_.asortyment);
  Dopisz("Szczegóły:", o_.Szczegoly == 1   ? "Pozycje asortymentowe"
                       : o_.Szczegoly == 2 ? "Kategorie asortymentowe"
                                           : "Pozycje dokumentów z pozycjami asortymentowymi");
  Dopisz("Wycena:", o_.Brutto() ? "Brutto" : "Netto");
  // 0 means purchase for both directions, while 2 means the positions' own prices for issues only.
  // Other values look up the price kind's name, cut to 20 characters.
  if (o_.ZakupSprzedaz == 0) {
    Dopisz("Cena:", "Zakupu");
  } else if (rozchody && o_.ZakupSprzedaz == 2) {
    Dopisz("Cena:", "Rzeczywiste");
  } else {
    const std::string cena = Nazwa("select nazwa from cena where id_ceny=" + RealToText(o_.IdCeny));
    Dopisz("Cena:", "Sprzedaży (" + std::string(utf8::Left(cena, 20)) + ")");
  }
  Dopisz(rodzaj_.kontrahentOpis, Kontrahent());
  // 1 prints the category line in each report; another non-zero value needs the report's flag, and
  // 0 prints nothing.
  if (o_.GrupujWKategorie == 1) Dopisz("Grupowanie wg:", "Kategorii asortymentowych");
  else if (opis.grupowanieKontrahentow && o_.GrupujWKategorie != 0) Dopisz("Grupowanie wg:", "Nazw kontrahentów");
  Dopisz("Zakres dat:", GLO.ZAKRESOPIS_LOC.clip());
  if (!w_.warunekDostepu.empty())
    Dopisz("UWAGA:", "Raport bazuje jedynie na dokumentach, dostępnych dla obecnie zalogowanego użytkownika.");
}

}  // namespace kv
