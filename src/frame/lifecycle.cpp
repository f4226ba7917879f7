/*
 * Starts and stops the library inside its host and hands out the error manager, INI manager and
 * tooltip object in use. One Modul object holds the state; Uruchom and Zatrzymaj change it under
 * its mutex, and the accessors start the module on demand, so a caller needs no explicit start.
 * KOLVANTERA_INIT then swaps in the host's managers, attaches the error manager to the imported
 * tables and starts the sibling libraries, while KOLVANTERA_KILL stops the siblings but leaves the
 * managers in use. A PodmianaUslugModulu object restarts the module with replaced services, and
 * once more when it is destroyed.
 */
#include "frame/lifecycle.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>

#include "frame/filtrkontrahenta.h"
#include "platform/bormesta/bormesta.h"
#include "platform/classes/error_class.h"
#include "platform/classes/ini_class.h"
#include "platform/classes/tooltip_class.h"
#include "platform/dirvak/dirvak.h"
#include "platform/kelda/kelda.h"
#include "platform/mevadon/mevadon.h"
#include "platform/sldcoll/sldcoll.h"
#include "platform/slecr/slecr.h"
#include "platform/slfprn/slfprn.h"
#include "platform/slscan/slscan.h"
#include "platform/suldef/suldef.h"
#include "platform/sulrun/lifecycle.h"
#include "platform/tarvix/tarvix.h"

namespace kv {

namespace {

const std::vector<std::string_view> kTabele = {
    "MIEJSCE_DOSTAWY", "SUL_LISTA_OBIEKTOW", "DOKUMENT_HANDLOWY_RAP", "PRZECENA", "KOSZT_DOK_HANDL",
    "ANALIZA_PLYNNOSCI_POZ", "OPIS_DOK_POZ_FIN", "DRUKARKA", "CENA_ARTYKULU_V", "FORMA_PLATNOSCI",
    "FORMULA_RAPORTU", "DEFINICJA_POLA_KREATORA", "DOKUMENT_MAGAZYNOWY_RAP", "PARAMETRY_RAPORTU", "POLEKREATORA",
    "VAX2", "ROZRACHUNEK", "ZAMOWIENIA_ARTYKULU_V", "ZLECENIE_PRODUKCYJNE", "KOREKTA_DOK_HANDL_V", "ECR",
    "REM_ARTYKUL", "PRACOWNIK", "NUMERACJA", "TABELA_ODSETEK", "RACHUNEK_PRACOWNIKA", "RACHUNEK_KONTRAHENTA",
    "VAX", "RACHUNEK_FIRMY", "KASY_FIRMY", "KLASYFIKACJA_KONTRAHENTA", "TYP_DOKUMENTU_HANDLOWEGO",
    "NAGLOWEKKONFIG", "INTER_RAPORT_UZYTKOWNIK", "RAPORT", "INTER_RAPORTMENU", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO_V",
    "RAPORT_KAS_BANK", "ADRESY_FIRMY", "TYP_DOKUMENTU_MAGAZYNOWEGO", "INTERMAGAZYNGRUPA", "KONTAKT",
    "WOJEWODZTWO", "DOKUMENT_HANDLOWY", "FIRMA", "INTER_FIN_ROZRACH", "ARTYKUL", "KATEGORIA_ARTYKULU",
    "UZYTKOWNIK", "WALUTY", "MAGAZYN", "CENA", "POZYCJAKONFIG", "REM_ARTYKUL_V", "POZYCJA_DOKUMENTU_MAGAZYNOWEGO",
    "ZAMOWIENIE_V", "INTERFIRMAPOZYCJA", "GRUPA_KONTRAHENTA", "ADRESY_PRACOWNIKA", "WARIANT", "SERWIS_URZADZENIE",
    "SERWIS_ZLECENIE_V", "SERWIS_POZYCJA_KOSZTORYSU_V", "KONTRAHENT", "BANKI", "DOKUMENT_FINANSOWY",
    "TYP_DOKUMENTU_FINANSOWEGO", "DOKUMENT_MAGAZYNOWY", "URZEDY", "UZYTKOWNIKGRUPY", "RACHUNEK_URZEDU",
    "GRUPAUZYTKOWNIKOW", "KRAJE", "TAVRO_DZIENNIK_KONTROLI", "POZYCJA_ZAMOWIENIA_V", "ZLECENIE_PRODUKCYJNE_RAP",
    "POZYCJA_KOREKTY", "VAX1", "KONTRAHENT3", "DOKUMENT_MAGAZYNOWY_RAP_OLD", "MAGAZYN1", "KONTRAHENT1",
};

// The siblings in their order, each given the two managers exactly as the host passed them.
std::vector<BibliotekaSiostrzana> Wbudowane() {
  return {
      {"KELDA", [](classes::ErrorClass* e, classes::INIClass* i) { kelda::KELDA_INIT(e, i); }, kelda::KELDA_KILL},
      {"SULRUN", sulrun::SULRUN_INIT, sulrun::SULRUN_KILL},
      {"SLFPRN", slfprn::SLFPRN_INIT, slfprn::SLFPRN_KILL},
      {"DIRVAK", dirvak::DIRVAK_INIT, dirvak::DIRVAK_KILL},
      {"SLSCAN", slscan::SLSCAN_INIT, slscan::SLSCAN_KILL},
      {"BORMESTA", bormesta::BORMESTA_INIT, bormesta::BORMESTA_KILL},
      {"TARVIX", tarvix::TARVIX_INIT, tarvix::TARVIX_KILL},
      {"SLDCOLL", sldcoll::SLDCOLL_INIT, sldcoll::SLDCOLL_KILL},
      {"SLECR", slecr::SLECR_INIT, slecr::SLECR_KILL},
      {"SULDEF", suldef::SULDEF_INIT, suldef::SULDEF_KILL},
      {"MEVADON", mevadon::MEVADON_INIT, mevadon::MEVADON_KILL},
  };
}

// The file manager of an imported table reports its faults to the error manager in use.
void DolaczBledyDoTabeli(std::string_view tabela, classes::ErrorClass* bledy) {
  if (const kelda::TableDef* t = kelda::FindTable(tabela)) kelda::Access(kelda::IndexOf(*t)).SETERRORS(bledy);
}

// The managers in use and the two once-only guards are atomic because they are read and written
// without the mutex as well.
struct Modul {
  std::mutex mutex;
  bool uruchomiony = false;
  std::optional<classes::ErrorClass> wlasneBledy;
  std::optional<classes::INIClass> wlasnyIni;
  std::atomic<classes::ErrorClass*> aktywneBledy{nullptr};
  std::atomic<classes::INIClass*> aktywnyIni{nullptr};
  std::atomic<bool> initWykonany{false};
  std::atomic<bool> killWykonany{false};
  std::optional<UslugiModulu> podmiana;
  classes::XTOOLTIPCLASS podpowiedzi;

  // A copy is returned so that the caller runs the entries after the lock is released: an entry
  // that asks for ActiveErrorClass locks the same non-recursive mutex and would otherwise hang.
  std::vector<BibliotekaSiostrzana> biblioteki() {
    std::lock_guard lock(mutex);
    return podmiana ? podmiana->biblioteki : Wbudowane();
  }
  void dolacz(std::string_view tabela, classes::ErrorClass* bledy) {
    std::function<void(std::string_view, classes::ErrorClass*)> f;
    {
      std::lock_guard lock(mutex);
      if (podmiana) f = podmiana->dolaczBledy;
    }
    // A replacement with an empty function attaches nothing; the real file managers are used only
    // when there is no replacement.
    if (f)
      f(tabela, bledy);
    else if (!podmiana)
      DolaczBledyDoTabeli(tabela, bledy);
  }
};

Modul& M() {
  static Modul m;
  return m;
}

void Uruchom(Modul& m) {
  // The lock is held to the end, so nothing called from here may come back through InicjujModul or
  // an accessor.
  std::lock_guard lock(m.mutex);
  if (m.uruchomiony) return;
  m.uruchomiony = true;
  // The runtime builds the two own managers and clears the module's data before the start-up.
  m.wlasneBledy.emplace();
  m.wlasnyIni.emplace();
  m.initWykonany = false;
  m.killWykonany = false;
  m.aktywneBledy = nullptr;
  m.aktywnyIni = nullptr;
  m.wlasneBledy->Init();
  m.wlasnyIni->Init(kelda::GLO.PATH_INI.clip(), 0, 0);
  m.aktywnyIni = &*m.wlasnyIni;
  classes::ErrorClass* brak = nullptr;
  // The own manager goes in only while the slot is null, so one already there would be kept.
  m.aktywneBledy.compare_exchange_strong(brak, &*m.wlasneBledy);
  m.podpowiedzi.Init(kelda::GLO.TOOLTIPTYPE, "Informacja", 1);
  DomyslnyFiltrKontrahenta();  // the contractor filter as at load: PLATNIKVAT 2
}

void Zatrzymaj(Modul& m) {
  std::lock_guard lock(m.mutex);
  if (!m.uruchomiony) return;
  m.podpowiedzi.Kill();
  m.wlasnyIni->Kill();
  // The shared pointers are cleared before the own managers they may point to are destroyed. With
  // the start flag down, the next accessor call starts the module anew with both once-only guards
  // clear.
  m.aktywnyIni = nullptr;
  m.aktywneBledy = nullptr;
  m.wlasnyIni.reset();
  m.wlasneBledy.reset();
  m.uruchomiony = false;
}

// The module's shut-down when the library is unloaded.
struct Wyladowanie {
  Wyladowanie() { M(); }  // the module's data outlives this object
  // An exception leaving a destructor would end the host process, so it is swallowed; if the
  // module was already stopped, ZakonczModul does nothing.
  ~Wyladowanie() {
    try {
      ZakonczModul();
    } catch (...) {
    }
  }
} wyladowanie;

}  // namespace

void InicjujModul() { Uruchom(M()); }

void ZakonczModul() { Zatrzymaj(M()); }

classes::ErrorClass* ActiveErrorClass() {
  InicjujModul();
  return M().aktywneBledy.load();
}

classes::XTOOLTIPCLASS& XTOOLTIP() {
  InicjujModul();
  return M().podpowiedzi;
}

classes::INIClass* ActiveIniClass() {
  InicjujModul();
  return M().aktywnyIni.load();
}

void KOLVANTERA_INIT(classes::ErrorClass* errors, classes::INIClass* ini) {
  auto& m = M();
  InicjujModul();
  // The exchange lets one caller through even when threads race; the managers of a later call are
  // ignored.
  if (m.initWykonany.exchange(true)) return;
  // A file the library writes beyond the process's limit of file sizes fails with a message
  // instead of ending the host; a host's own handler of the signal is left as it is.
  struct sigaction teraz {};
  if (::sigaction(SIGXFSZ, nullptr, &teraz) == 0 && teraz.sa_handler == SIG_DFL && !(teraz.sa_flags & SA_SIGINFO))
    std::signal(SIGXFSZ, SIG_IGN);
  if (errors) m.aktywneBledy = errors;
  if (ini) m.aktywnyIni = ini;
  // Read after the host's manager is stored, so the tables get the one really in use: with a null
  // argument that is the own manager, while the siblings receive the null itself.
  classes::ErrorClass* bledy = m.aktywneBledy.load();
  for (auto tabela : kTabele) m.dolacz(tabela, bledy);
  for (const auto& b : m.biblioteki())
    if (b.init) b.init(errors, ini);
}

void KOLVANTERA_KILL() {
  auto& m = M();
  InicjujModul();
  // This guard is separate from that of INIT: a call before INIT uses it up, and a later one stops
  // nothing until the module is restarted.
  if (m.killWykonany.exchange(true)) return;
  for (const auto& b : m.biblioteki())
    if (b.kill) b.kill();
}

std::vector<BibliotekaSiostrzana> BibliotekiSiostrzane() { return M().biblioteki(); }

const std::vector<std::string_view>& TabeleImportowane() { return kTabele; }

PodmianaUslugModulu::PodmianaUslugModulu(UslugiModulu uslugi) {
  auto& m = M();
  Zatrzymaj(m);
  {
    // Zatrzymaj and Uruchom lock the mutex themselves, so the lock for the exchange has its own
    // block and is gone before the restart.
    std::lock_guard lock(m.mutex);
    m.podmiana = std::move(uslugi);
  }
  Uruchom(m);
}

PodmianaUslugModulu::~PodmianaUslugModulu() {
  auto& m = M();
  Zatrzymaj(m);
  {
    std::lock_guard lock(m.mutex);
    m.podmiana.reset();
  }
  Uruchom(m);
}

}  // namespace kv
