#pragma once
// What the two variant editors of the order printouts share ("Edycja wariantu" of ZD_WariantyOkno
// and ProFormaWariantOkno, orders/warianty_zamowien.h): the option group PG, one field for every
// option of the order printouts; the keys each editor writes, named by their fields of the option
// table (orders/opcje_zamowien.h), which gives each its key, its type and its availability flag; the
// rules that disable, hide or show a control by a field's flag; and the rules of the index, the
// sorting and the bold column.
//
// Opening: the variant is loaded (INICJUJWARIANT), the loader of the order printouts
// (WczytajOpcjeZamowien) reads it with the defaults of the report number, and PG takes the option
// record field by field (a number the loader does not fill, 208 on, keeps PG cleared: the record
// holds another report's options). "Zatwierdź" writes each key only while its flag is set, in the
// editor's order, as decimal texts ("PolaDodatkowe" its ten characters).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/variant_editor.h"
#include "shared/opcje_zamowien.h"

namespace kv::zamowienia {

class EdytorOpcjiZamowien : public VariantEditorWindow {
 public:
  EdytorOpcjiZamowien(ShellOptions options, double reportNumber, double& variantId, std::string_view name);

  // The window's option group.
  OpcjeZamowien PG;

 protected:
  // A key of the editor: its field in the option table and its control ("?PAR:" and the field when
  // none is named, "" for a key without a control: written back as loaded).
  struct Klucz {
    std::string_view pole;
    const char* kontrolka = nullptr;
  };
  // The keys in their save order ("POLADODATKOWE": the extra-field list ?LIST3 of table
  // "Zamowienie"). A key shown by a drop list of its own (?KOLUMNY, ?LISTASORTOWANIA) keeps a stored
  // value the list does not offer.
  void Klucze(std::initializer_list<Klucz> klucze);

  // What a field's flag does to a control: disables it when 0, hides it when 0, or shows (the
  // layout hides it) and enables (the layout disables it) it when 1.
  enum class Regula { Wylacza, Ukrywa, Pokazuje, Wlacza };
  struct RegulaKontrolki {
    const char* kontrolka;
    std::string_view pole;
    Regula regula;
  };
  void Zastosuj(std::initializer_list<RegulaKontrolki> reguly);

  // Whether the option of that field belongs to the report number.
  static bool Ma(std::string_view pole);
  // Whether any option belongs to it.
  static bool MaOpcje();

  // The sorting: a number that sorts and a variant without an order sorts as the positions were
  // added.
  void DomyslneSortowanie();
  // The bold-column list ?KOLUMNY: "(nie wyróżniaj żadnej)" (value 0) and then `kolumny` (1, 2, ...).
  void KolumnyPogrubienia(const std::vector<std::string_view>& kolumny);
  // "indeks czcionką pogrubioną" (and, where the window has it, "nazwa razem z indeksem") by the
  // index radios; `zmiana`: the user changed them ("brak indeksu" clears both).
  void RegulyIndeksu(bool zmiana);
  // The reactions both editors share: the index radios and "nazwa razem z indeksem".
  void Accepted(int control) override;

  void VariantLoaded() override;

 private:
  OpcjeZamowien wczytane_;  // PG as loaded
};

}  // namespace kv::zamowienia
