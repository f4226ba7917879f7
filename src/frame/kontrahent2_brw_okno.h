#pragma once
// The window of the contractor browse, shared by its four sources: the window as a whole
// (kontrahent2_brw.cpp), its list of columns, orders and locators (kontrahent2_brw_lista.cpp), the
// filter and the trees (kontrahent2_brw_filtr.cpp) and the ticking (kontrahent2_brw_zaznaczanie.cpp).
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "frame/kontrahent2_brw.h"
#include "frame/window_shell.h"
#include "platform/classes/browse_class.h"
#include "platform/classes/popup_class.h"
#include "platform/classes/styling.h"
#include "platform/classes/window_resize_class.h"
#include "platform/kelda/view.h"
#include "platform/runtime/fixed_string.h"

namespace kv::kontrahenci {

inline constexpr std::int32_t kUzycie = 120;  // the use code of contractors in `zaznaczone`
inline constexpr const char* kLista = "Kontrahent_Brw";
inline constexpr int kKolumn = 24;
inline constexpr int kPorzadkow = 11;  // orders 1..11; any other index is order 12

// The contractor id of a row of the list (the first part of its key), 0 for none.
double IdKontrahenta(const classes::BrowseClass::Row* row);

class Kontrahent2BrwWindow : public ShellWindow {
 public:
  Kontrahent2BrwWindow();
  ~Kontrahent2BrwWindow() override;

  int Init() override;
  int Kill() override;
  int TakeEvent() override;
  int TakeWindowEvent() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;
  int TakeSelected() override;
  int TakeFieldEvent() override;

 private:
  // -- the window (kontrahent2_brw.cpp) --
  void Otworz();
  bool Wybor();                     // the checks before a choice; true: accepted
  void Wybierz();                   // "Wybierz"
  void KodKreskowyF11();
  void KodKreskowySkaner();
  double SzukajKodu(const std::string& kod);  // the contractor of the code (0 none), the list on it
  void Usun();                      // the list's delete request
  void ZapiszDoLogu(int kodZadania);
  void PokazStatus();
  void Zamknij();
  void PopupListy();
  void PrzesunSplit(int przesuniecie);  // the splitter moved from its place by so many units

  // -- the list (kontrahent2_brw_lista.cpp) --
  void UtworzWidok();
  runtime::ListRow WierszListy();   // the row of the record buffers: tick test, icon, colours
  // The texts of the 24 columns of the record buffers, cut to what the columns show (or whole).
  std::vector<std::string> Komorki(bool obciete = true) const;
  void UstawStylSortowania();
  void Przesortuj();                // the order index and the direction into the view; the list again
  void ZmienPorzadek();
  void ZmienKierunek();
  void Lokator(bool zatwierdzony);
  bool SprawdzZgodnoscLokatora();   // 1 (true) when the choice is refused
  std::string WarunekLokatora() const;  // the "contains" locators of orders 2 and 11
  void WczytajKolumny();
  void ZapiszKolumny();
  void PokazKolumny();
  void KonfiguracjaKolumn();
  void EksportDoExcela();
  bool OdswiezZBufora();            // the list again at the buffer's row (the highlight stays)
  int KolumnaPokazana(int kolumna) const;  // where a column is shown (from 1), 0 hidden
  int KolumnaListy(int pokazana) const;    // the column shown at a place

  // -- the filter and the trees (kontrahent2_brw_filtr.cpp) --
  void CzescUprawnien();
  void UstawFiltrListy();
  void KasujFiltry(bool wszystko);
  void ZaladujDrzewa(bool odswiez);
  void PokazDrzewo(int zakladka);
  void WybierzWezel();
  void WezelKontekstu();
  void Odswiez();                   // F5
  void FiltrF8();
  void MenuKasowania();
  void Upuszczenie();               // a drop of the list's row on the tree
  void PrzeniesDoGrupyCenowej(double kontrahent, double grupa, const std::string& nazwa);
  void PrzeniesDoKlasyfikacji(double kontrahent, double klasyfikacja, const std::string& nazwa);
  void Przenies(const char* procedura, const char* pytanie, double kontrahent, double cel, const std::string& nazwa);

  // -- ticking (kontrahent2_brw_zaznaczanie.cpp) --
  bool CzyZaznaczony(double id);
  void ZaznaczKontrahenta(double id);
  void OdznaczKontrahenta(double id);
  void PrzelaczBiezacy();
  void OdswiezLicznikZaznaczonych();
  void OdznaczWszystkich();
  void ZaznaczWgListy(const std::string& tryb);
  void PokazZaznaczone();
  void PokazZaznaczonePopup();
  bool LokatorPusty() const;
  void OdswiezWiersz();

  // state of the call
  int zadanie_ = 0;
  double kontrahentWejscia_ = 0;
  std::string kontekst_;
  bool otwarte_ = false;
  bool tabeleOtwarte_ = false;
  // the list
  kelda::View widok_{"KONTRAHENT"};
  classes::BrowseClass lista_;
  int porzadek_ = 1;                              // 1..11, 12 any other
  std::string sortowanie_ = "nazwa";              // the text of ?SORTOWANIE
  std::string kierunek_ = "rosnąco";              // "rosnąco" / "malejąco"
  std::array<std::string, 13> lokatory_{};        // each order's own locator text
  CString<30> kodKreskowy_;
  std::int32_t kolumnaOd_ = 1, kolumnaDo_ = 0;
  std::array<int, kKolumn + 1> pozycja_{};        // a column's place among the configurable ones
  std::array<bool, kKolumn + 1> widoczna_{};
  std::array<int, kKolumn + 1> szerokosc_{};
  std::vector<int> pokazane_;                     // the columns shown, in their order
  // the filter
  std::string czescUprawnien_, czescFiltru_, czescDrzewa_, czescZaznaczonych_;
  int zakladka_ = 1;
  std::vector<WezelDrzewa> wezly_;                // the nodes the tree shows (a copy of the shared tree)
  // ticking
  std::set<double> zaznaczoneId_;
  std::int32_t iloscZaznaczonych_ = 0;
  std::int32_t iloscZaz_ = 0;                     // ?ILOSCZAZ: 1 only the ticked ones
  // window helpers
  int projektSplitu_ = 0;
  classes::JNDSPLITMANAGERCLASS splitter_;
  classes::WindowResizeClass resizer_;
};

}  // namespace kv::kontrahenci
