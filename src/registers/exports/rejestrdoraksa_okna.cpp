// The windows of the accounting-entry exports: the file-name window "Eksport dokumentów do
// programu RAKS" of report 34 (RejestrDoRAKSA_Pre, module kolva078) and of the wholesale export
// (RejestrDoRAKSA_PreHURT, module kolva079), and the variant editor of report 34
// (RejestrDoRAKSA_War, module kolva077): contractors and warehouses as the tax-book export's editor
// (ContractorWarehouseEditor), the document classes, the entry texts, the file and the accounts.
#include <string>

#include "frame/variant_dispatch.h"
#include "frame/window_shell.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/window.h"
#include "registers/kontrahent_magazyn_war.h"
#include "registers/exports/plik_wymiany.h"
#include "registers/exports/rejestrdoraksa.h"

namespace kv {

namespace {

class PlikRAKSWindow : public ShellWindow {
 public:
  PlikRAKSWindow(std::string procedura, std::string modul, std::string& plik)
      : ShellWindow({.procedure = std::move(procedura), .module = std::move(modul), .layout = "PlikRAKS"}),
        plik_(plik),
        PLIK(plik) {}

 protected:
  void LoadData() override {
    window->Use("?PLIK", PLIK);
    CancelControl = window->Number("?CANCEL");
    window->Display();
  }

  int TakeAccepted() override {
    const int pole = window->Field();
    if (pole == window->Number("?WYBIERZPLIK")) {
      window->Update();
      if (FILEDIALOG("Zapisz plik jako", PLIK, kFiltrTabelRAKS, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME))
        window->Display();
    } else if (pole == window->Number("?BUTTON2")) {
      window->Update();
      plik_ = BezKoncowychSpacji(PLIK.size() > 100 ? PLIK.substr(0, 100) : PLIK);
      SetResponse(classes::RequestCompleted);
      return classes::Benign;
    }
    return ShellWindow::TakeAccepted();
  }

 private:
  std::string& plik_;
  std::string PLIK;
};

bool OknoPlikuRAKS(const char* procedura, const char* modul, std::string& plik) {
  PlikRAKSWindow w(procedura, modul, plik);
  const bool ok = w.Run() == classes::RequestCompleted;
  kelda::GLOBALRESPONSE = ok ? 1 : 2;
  return ok;
}

class RejestrDoRAKSAWar : public ContractorWarehouseEditor {
 public:
  RejestrDoRAKSAWar(double reportNumber, double& variantId, std::string_view name)
      : ContractorWarehouseEditor({.procedure = "RejestrDoRAKSA_War", .module = "kolva077", .layout = "P1$WINDOW"},
                                  reportNumber, variantId, name) {
    // In the order of the option group, which is the order they are saved in.
    ContractorKeys(o);
    WarehouseKeys(o, false);
    Key("Paragony", PARAGONY, "?PAR:PARAGONY");
    Key("PlikEksportowy", PLIKEKSPORTOWY, "?PAR:PLIKEKSPORTOWY");
    Key("RozliczeniezOdbiorcami", ROZLICZENIEZODBIORCAMI, "?PAR:ROZLICZENIEZODBIORCAMI");
    Key("RozliczeniezDostawcami", ROZLICZENIEZDOSTAWCAMI, "?PAR:ROZLICZENIEZDOSTAWCAMI");
    Key("PrzychodzeSprzedazy", PRZYCHODZESPRZEDAZY, "?PAR:PRZYCHODZESPRZEDAZY");
    Key("VATNaliczony", VATNALICZONY, "?PAR:VATNALICZONY");
    Key("VATNalezny", VATNALEZNY, "?PAR:VATNALEZNY");
    Key("Towary", TOWARY, "?PAR:TOWARY");
    // Kept in the variant as they were loaded; the export does not use them.
    Key("Opakowania", OPAKOWANIA);
    Key("DostawyNiefakturowane", DOSTAWYNIEFAKTUROWANE);
    Key("WartoscZakupu", WARTOSCZAKUPU, "?PAR:WARTOSCZAKUPU");
    Key("Kasa", KASA, "?PAR:KASA");
    Key("Bank", BANK, "?PAR:BANK");
    Key("Pracownicy", PRACOWNICY, "?PAR:PRACOWNICY");
    Key("FakturyZakupu", FAKTURYZAKUPU, "?PAR:FAKTURYZAKUPU");
    Key("KorektyZakupu", KOREKTYZAKUPU, "?PAR:KOREKTYZAKUPU");
    Key("FakturySprzedazy", FAKTURYSPRZEDAZY, "?PAR:FAKTURYSPRZEDAZY");
    Key("KorektySprzedazy", KOREKTYSPRZEDAZY, "?PAR:KOREKTYSPRZEDAZY");
    Key("OperacjeKasowe", OPERACJEKASOWE, "?PAR:OPERACJEKASOWE");
    Key("OperacjeBankowe", OPERACJEBANKOWE, "?PAR:OPERACJEBANKOWE");
    Key("TrescZakupu", TRESCZAKUPU, "?PAR:TRESCZAKUPU");
    Key("TrescKorektyZakupu", TRESCKOREKTYZAKUPU, "?PAR:TRESCKOREKTYZAKUPU");
    Key("TrescSprzedazy", TRESCSPRZEDAZY, "?PAR:TRESCSPRZEDAZY");
    Key("TrescKorektySprzedazy", TRESCKOREKTYSPRZEDAZY, "?PAR:TRESCKOREKTYSPRZEDAZY");
  }

 protected:
  void LoadData() override { LoadContractorAndWarehouse(); }

  void Accepted(int control) override {
    if (control == window->Number("?WYBIERZPLIK")) {
      // The dialog starts from the proposed name, which a cancelled dialog leaves.
      window->Update();
      std::string plik(kDomyslnaTabelaRAKS);
      FILEDIALOG("Zapisz plik jako", plik, kFiltrTabelRAKS, FILEDIALOG_SAVE | FILEDIALOG_LONGNAME);
      PLIKEKSPORTOWY = plik;
      window->Display();
      return;
    }
    ContractorWarehouseEditor::Accepted(control);
  }

 private:
  OpcjeRejestruDoWimera o;  // its contractor and warehouse keys
  std::uint8_t PARAGONY = 0, FAKTURYZAKUPU = 0, KOREKTYZAKUPU = 0, FAKTURYSPRZEDAZY = 0, KOREKTYSPRZEDAZY = 0,
               OPERACJEKASOWE = 0, OPERACJEBANKOWE = 0;
  String<100> PLIKEKSPORTOWY, TRESCZAKUPU, TRESCKOREKTYZAKUPU, TRESCSPRZEDAZY, TRESCKOREKTYSPRZEDAZY;
  String<70> ROZLICZENIEZODBIORCAMI, ROZLICZENIEZDOSTAWCAMI, PRZYCHODZESPRZEDAZY, VATNALICZONY, VATNALEZNY, TOWARY,
      OPAKOWANIA, DOSTAWYNIEFAKTUROWANE, WARTOSCZAKUPU, KASA, BANK, PRACOWNICY;
};

}  // namespace

bool RejestrDoRAKSA_Pre(std::string& plik) { return OknoPlikuRAKS("RejestrDoRAKSA_Pre", "kolva078", plik); }
bool RejestrDoRAKSA_PreHURT(std::string& plik) { return OknoPlikuRAKS("RejestrDoRAKSA_PreHURT", "kolva079", plik); }

std::string RejestrDoRAKSA_War(double reportNumber, double& variantId, std::string_view name) {
  return RunVariantEditorWindow<RejestrDoRAKSAWar>(reportNumber, variantId, name);
}

KV_VARIANT_EDITOR("RejestrDoRAKSA_War", RejestrDoRAKSA_War);

}  // namespace kv
