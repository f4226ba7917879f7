#include "frame/report_frame.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include "frame/display_strings.h"
#include "frame/lifecycle.h"
#include "frame/output_step.h"
#include "frame/printout_helpers.h"
#include "frame/progress_window.h"
#include "frame/warnings.h"
#include "kelda/tables.h"
#include "platform/classes/error_class.h"
#include "platform/cpcs/cpcs.h"
#include "platform/kelda/bind.h"
#include "platform/kelda/globals.h"
#include "platform/runtime/events.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/message.h"
#include "platform/runtime/report/print_preview.h"
#include "platform/runtime/report/printer.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/tarvix/tarvix.h"
#include "shared/local_path.h"
#include "shared/run_data.h"

namespace kv {

using kelda::GLO;
using kelda::GLOBALREQUEST;
using kelda::GLOBALRESPONSE;

namespace {


thread_local ObserwatorStron t_obserwator;

// A company logo that cannot be read is reported once for the library's life, whatever number of
// printouts follow: each prints without it.
void OstrzezenieOLogo(const std::string& klucz, const std::string& tekst) {
  static std::mutex blokada;
  static std::set<std::string> zgloszone;
  {
    std::lock_guard lock(blokada);
    if (!zgloszone.insert(klucz).second) return;
  }
  sulrun::MSG_OSTRZEZENIE(tekst + "|Wydruk zostanie wykonany bez logo.");
}

void PokazObserwatorowi(const report::PageQueue& strony) {
  if (t_obserwator) t_obserwator(strony);
}

std::string Tekst(TekstRaportu t) { return TekstRaportuBiezacy(t); }

// A band option of the plain-text library (-1: omitted).
std::optional<std::uint8_t> OpcjaPasma(std::int32_t opcja) {
  if (opcja < 0) return std::nullopt;
  return static_cast<std::uint8_t>(opcja);
}

// The percentage as the progress window shows it: the number right-aligned in three characters,
// then the display string.
std::string TekstProcentu(std::uint8_t procent) {
  std::string n = std::to_string(procent);
  if (n.size() < 3) n.insert(0, 3 - n.size(), ' ');
  return n + Tekst(TekstRaportu::ProgWinPctText);
}

}  // namespace

RamaRaportu::RamaRaportu(const OpisRaportu& opis, std::uint8_t podglad, double idDokumentu)
    : Podglad(podglad), Raport(std::string(opis.modul), opis.raport), opis_(opis), idDokumentu_(idDokumentu) {
  RekordowNaTakt = opis.rekordowNaTakt;
}

RamaRaportu::RamaRaportu(const OpisRaportu& opis, std::uint8_t podglad, double idDokumentu, report::ReportLayout uklad)
    : Podglad(podglad), Raport(std::move(uklad)), opis_(opis), idDokumentu_(idDokumentu) {
  RekordowNaTakt = opis.rekordowNaTakt;
}

RamaRaportu::~RamaRaportu() = default;

bool RamaRaportu::TrybTekstowyRaportu() const { return opis_.tekstowy && GLO.DRUKUJTEKSTOWO == 2; }

void RamaRaportu::Uruchom() {
  try {
    Przebieg();
  } catch (const Wyjscie&) {
    return;
  } catch (...) {
    // Anything the report's code let out (a failed statement, a number out of range) ends the run
    // as not completed; the host goes on.
    BiezacyPrzebiegRaportu().blad = true;
    OstrzezeniePrzerwania(opis_.procedura);
  }
  Zakoncz();
}

void RamaRaportu::Przebieg() {
  // A run starts without the error of an earlier one on this thread.
  BiezacyPrzebiegRaportu().blad = false;
  // The exit point and the procedure's name for the error manager.
  if (auto* bledy = ActiveErrorClass()) {
    bledy->SetProcedureName(opis_.procedura);
    nazwaProcedury_ = true;
  }
  kelda::PUSHBIND();
  zakresPowiazan_ = true;
  WczytajTeksty();
  KatalogStartowy = GLO.CUINSTANCE.clip();
  report::CurrentPrinter().copies = 1;

  PoczatekRaportu();

  if (TrybTekstowyRaportu() && tarvix::INICJUJRAPORTTXT() == 1) ZakonczRaport();

  Podglad = Podglad != 0 ? 1 : 0;
  if (TrybTekstowyRaportu()) {
    if (PDFG.REPORT_PDF == 1) {
      TrybTekstowy = 3;
    } else {
      TrybTekstowy = Podglad == 1 ? 0 : 1;
      Podglad = 1;  // the pages are always collected; the text is shown or printed at the end
    }
  }

  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  OdpowiedzRaportu = 2;

  OtworzPliki();
  PlikiOtwarte = 1;
  PowiazZmienne();

  PrzygotujDane();

  RekordowDoPrzetworzenia = LiczbaRekordow();
  RekordowNaTakt = opis_.rekordowNaTakt;
  RekordowPrzetworzonych = 0;
  ProcentPostepu = 0;

  const bool cichy = opis_.trybCichy && (GLO.GRUPOWYAUTODRUK == 1 || GLO.EXECRAPTRYBCICHY == 1);
  okno_ = std::make_unique<OknoPostepu>(opis_.modul, opis_.oknoPostepu, cichy);
  okno_->WyczyscKlawisz();  // keystrokes still waiting are handled by the window; the last key is forgotten
  okno_->Otworz(Tekst(Podglad == 1 ? TekstRaportu::ProgWinTitlePrvw : TekstRaportu::ProgWinTitlePrnt),
                Tekst(TekstRaportu::ProgWinUsrText), Tekst(TekstRaportu::ProgWinPctText));

  PetlaZdarzen();

  if (Podglad == 1)
    KoniecPodgladu();
  else
    KoniecWydruku();
  ZakonczRaport();
}

void RamaRaportu::PetlaZdarzen() {
  for (;;) {
    const ZdarzeniePostepu z = okno_->Nastepne();
    if (okno_->OstatniKlawiszEsc()) {  // Esc works as the cancel button
      okno_->WyczyscKlawisz();
      okno_->WyslijAnuluj();
      continue;
    }
    switch (z) {
      case ZdarzeniePostepu::Otwarte: OknoOtwarte(); break;
      case ZdarzeniePostepu::Takt: Takt(); break;
      case ZdarzeniePostepu::Anuluj: Anulowanie(); break;
      case ZdarzeniePostepu::Zamkniete: return;
    }
  }
}

void RamaRaportu::OknoOtwarte() {
  // A view whose filter cannot be set, or that cannot be opened, would read rows the filter was
  // meant to leave out (another document's data): the run ends there, as not completed.
  PowiazWidok();
  if (!UstawWidok() || !OtworzWidok()) {
    OstrzezenieWidoku(kOstrzezenieWidoku);
    BiezacyPrzebiegRaportu().blad = true;
    OdpowiedzRaportu = 2;
    okno_->ZatrzymajTakt();
    okno_->WyslijZamkniecie();
    return;
  }
  CzytajNastepnyRekord();
  if (SprawdzKoniecDanych() == 1) {
    OdpowiedzRaportu = 2;
    okno_->ZatrzymajTakt();
    okno_->WyslijZamkniecie();
    return;
  }
  OtworzRaport();
}

void RamaRaportu::Takt() {
  if (OdpowiedzRaportu != 1 && !RaportOtwarty) return;  // no current record
  for (std::int32_t i = 0; i < RekordowNaTakt; ++i) {
    PrzetworzRekord();
    CzytajNastepnyRekord();
    if (BiezacyPrzebiegRaportu().blad) {  // a failed read: the printout would be incomplete
      OdpowiedzRaportu = 2;
      okno_->ZatrzymajTakt();
      okno_->WyslijZamkniecie();
      return;
    }
    if (SprawdzKoniecDanych() == 1) {
      OdpowiedzRaportu = 1;
      break;
    }
    OdpowiedzRaportu = 2;
  }
  if (OdpowiedzRaportu == 1) {
    okno_->ZatrzymajTakt();
    okno_->WyslijZamkniecie();
  }
}

void RamaRaportu::Anulowanie() {
  const int odpowiedz = MESSAGE(Tekst(TekstRaportu::CancelAreYouSureText), Tekst(TekstRaportu::CancelAreYouSureTitle),
                                MessageIcon::Exclamation, Tekst(TekstRaportu::ButtonYesNo), 2);
  if (odpowiedz == 2) return;  // "Nie": the run goes on
  RekordowNaTakt = 1;
  if (Podglad == 1 && !KolejkaStron.empty()) {
    const int czesciowy =
        MESSAGE(Tekst(TekstRaportu::CancelPrvwPartialText), Tekst(TekstRaportu::CancelPrvwPartialTitle),
                MessageIcon::Exclamation, Tekst(TekstRaportu::ButtonYesNoIgnore), 2);
    if (czesciowy == 1) {
      OdpowiedzRaportu = 1;
      PodgladCzesciowy = 1;
    } else if (czesciowy == 2) {
      OdpowiedzRaportu = 2;
    } else {
      return;  // "Ignoruj" (or no answer): the run goes on, one record a tick
    }
  } else {
    OdpowiedzRaportu = 2;
  }
  okno_->ZatrzymajTakt();
  okno_->WyslijZamkniecie();
}

void RamaRaportu::ObsluzWynik() {
  const std::string plik =
      nazwaPdf_ ? ObsluzWynikRaportu(Podglad, KolejkaStron, idDokumentu_, *nazwaPdf_)
                : ObsluzWynikRaportu(Podglad, KolejkaStron, idDokumentu_);
  if (PDFG.REPORT_PDF != 1) return;
  PokazObserwatorowi(KolejkaStron);
  // A file run ends after the output step; it is completed only when the file was made (a
  // cancelled save dialog or a mail that was not sent is no completed run).
  const bool zrobiony = !plik.empty() && GLOBALRESPONSE != 2 && !(PDFG.SENDMAIL == 1 && BLADMAILA == 1);
  OdpowiedzRaportu = zrobiony ? 1 : 2;
  if (!zrobiony) BiezacyPrzebiegRaportu().blad = true;
  ZakonczRaport();
}

void RamaRaportu::KoniecPodgladu() {
  okno_->Ukryj();
  if (BiezacyPrzebiegRaportu().blad) return;
  bool drukuj = false;
  if ((OdpowiedzRaportu == 1 && !okno_->OstatniKlawiszEsc()) || PodgladCzesciowy == 1) {
    Raport.closeGroups();
    Raport.endPage();
    KoniecDanych();
    ObsluzWynik();
    if (KolejkaStron.empty()) {
      MESSAGE(Tekst(TekstRaportu::NothingToPrvwText), Tekst(TekstRaportu::NothingToPrvwTitle),
              MessageIcon::Information, Tekst(TekstRaportu::ButtonOk), 1);
      OdpowiedzRaportu = 2;
    } else {
      cpcs::ASSGNPGOFPG(KolejkaStron, "", "", 1, 0, 1, 1, 0, 1);
      PokazObserwatorowi(KolejkaStron);
      Raport.setCopies(static_cast<int>(KopieRaportu));
      if (TrybTekstowyRaportu()) {
        OdpowiedzRaportu = TrybTekstowy == 0 ? tarvix::VIEWRAPORTTXT(TrybTekstowy) : 1;
        Zamknij(0);
        ZakonczRaport();
      }
      // Printing from the preview counts only when the pages reach the printer.
      OdpowiedzRaportu = 2;
      if (report::PokazPodglad(KolejkaStron, ActiveIniClass()) && WybierzDrukarkeZPodgladu(Raport) == 1) {
        auto& drukarka = report::CurrentPrinter();
        const int zachowane = drukarka.copies;
        drukarka.copies = Raport.copies();
        cpcs::HANDLECOPIES(KolejkaStron, Raport.copies());
        Raport.markForPrint();
        drukarka.copies = zachowane;
        drukuj = true;
      }
    }
  } else if (!RaportOtwarty) {
    MESSAGE(Tekst(TekstRaportu::NothingToPrvwText), Tekst(TekstRaportu::NothingToPrvwTitle), MessageIcon::Information,
            Tekst(TekstRaportu::ButtonOk), 1);
  }
  Zamknij(drukuj ? 1 : 0);
}

void RamaRaportu::KoniecWydruku() {
  if (BiezacyPrzebiegRaportu().blad) return;
  bool drukuj = false;
  if (okno_->OstatniKlawiszEsc()) {
    KolejkaStron.clear();
  } else if (RaportOtwarty) {
    // The pages made so far are printed also after a confirmed cancel.
    Raport.closeGroups();
    Raport.endPage();
    KoniecDanych();
    ObsluzWynik();
    if (KolejkaStron.empty()) {
      MESSAGE(Tekst(TekstRaportu::NothingToPrntText), Tekst(TekstRaportu::NothingToPrntTitle),
              MessageIcon::Information, Tekst(TekstRaportu::ButtonOk), 1);
    } else {
      cpcs::ASSGNPGOFPG(KolejkaStron, "", "", 1, 0, 1, 1, 0, 1);
      PokazObserwatorowi(KolejkaStron);
      auto& drukarka = report::CurrentPrinter();
      KopieRaportu = drukarka.copies;
      drukarka.copies = Raport.copies();
      cpcs::HANDLECOPIES(KolejkaStron, Raport.collate() ? static_cast<long>(KopieRaportu) : Raport.copies());
      Raport.markForPrint();
      drukuj = true;
    }
  } else {
    MESSAGE(Tekst(TekstRaportu::NothingToPrntText), Tekst(TekstRaportu::NothingToPrntTitle), MessageIcon::Information,
            Tekst(TekstRaportu::ButtonOk), 1);
  }
  Zamknij(drukuj ? 1 : 0);
}

void RamaRaportu::Zamknij(std::uint8_t drukuj) {
  if (Raport.isOpen()) {
    bool wydrukowane = Raport.close();
    if (drukuj && wydrukowane) wydrukowane = PoWydrukuStron();
    if (drukuj) {
      if (wydrukowane) {
        if (Podglad == 1) OdpowiedzRaportu = 1;
      } else {
        OdpowiedzRaportu = 2;
        BiezacyPrzebiegRaportu().blad = true;
        sulrun::MSG_OSTRZEZENIE("Nie udało się wydrukować raportu.|" + report::LastPrintError());
      }
    }
  }
  KolejkaStron.clear();
}

void RamaRaportu::UstawLogoFirmy(bool tylkoPlik) {
  const std::string plik = kelda::FIR.LOGO_PLIK.clip();
  static const std::string kBrak;
  const std::string& obraz = tylkoPlik ? kBrak : kelda::FIR.LOGO_OBRAZ.bytes;
  if (plik.empty() && obraz.empty()) return;
  Raport.control("NAGLOWEKFIRMOWY").setAlignment(report::Align::Right);
  auto logo = Raport.control("IMAGE1");
  logo.hide();
  // The stored picture when it has data, else the file named.
  const bool wczytane = !obraz.empty() ? logo.loadImageBytes(obraz) : logo.loadImage(SciezkaLokalna(plik));
  if (!wczytane) {
    OstrzezenieOLogo(!obraz.empty() ? "obraz:" + std::to_string(std::hash<std::string>{}(obraz))
                                    : "plik:" + plik,
                     !obraz.empty() ? "Nie można odczytać logo firmy zapisanego w bazie danych (" +
                                          std::to_string(obraz.size()) + " B)."
                                    : "Nie można odczytać pliku logo firmy „" + plik + "”.");
    return;
  }
  logo.setWidth(logo.naturalWidth() * 5208 / 6667);
  logo.setHeight(logo.naturalHeight() * 5208 / 6667);
  logo.unhide();
}

void RamaRaportu::UstawIdDokumentu(double id) {
  idDokumentu_ = id;
  BiezacyPrzebiegRaportu().idDokumentu = id;
}

void RamaRaportu::UstawNazwePdf(std::string_view nazwa) {
  nazwaPdf_ = std::string(utf8::Left(nazwa, 199));  // as NAZWARAPORTUPDF holds it
  NAZWARAPORTUPDF = *nazwaPdf_;
}

void RamaRaportu::ZakonczRaport() {
  Zakoncz();
  throw Wyjscie{};
}

void RamaRaportu::PrzerwijBledem(std::string_view komunikat) {
  BiezacyPrzebiegRaportu().blad = true;
  OdpowiedzRaportu = 2;
  if (!komunikat.empty()) sulrun::MSG_OSTRZEZENIE(komunikat);
  ZakonczRaport();
}

void RamaRaportu::SprawdzBlad() {
  if (ERRORCODE() == 0) return;
  PrzerwijBledem("Błąd odczytu danych wydruku:|" + TekstOstatniegoBledu());
}

void RamaRaportu::Zakoncz() noexcept {
  if (zakonczony_) return;
  zakonczony_ = true;
  // Every step runs whatever the one before it met: what the run opened is closed on every path.
  const auto krok = [](auto&& f) noexcept {
    try {
      f();
    } catch (const Wyjscie&) {
      // ZakonczRaport called again from the report's closing code: the run is ending already.
    } catch (...) {
      BiezacyPrzebiegRaportu().blad = true;
    }
  };
  krok([&] {
    if (PlikiOtwarte) {
      PlikiOtwarte = 0;
      ZamknijWidok();
      ZamknijPliki();
    }
  });
  krok([&] {
    if (TrybTekstowyRaportu() && TrybTekstowy > 0 && !BiezacyPrzebiegRaportu().blad) {
      if (tarvix::DRUKUJRAPORTTXT(GLO.SUBJECT.clip(), TrybTekstowy, GLO.EMAILADRESS.clip()) != 1 &&
          !tarvix::LastTextError().empty()) {
        OdpowiedzRaportu = 2;
        sulrun::MSG_OSTRZEZENIE("Nie udało się wydrukować raportu tekstowego.|" + tarvix::LastTextError());
      }
    }
  });
  krok([&] {
    if (Raport.isOpen()) Raport.close();
  });
  GLOBALRESPONSE = (OdpowiedzRaportu == 0 || BiezacyPrzebiegRaportu().blad) ? 2 : OdpowiedzRaportu;
  krok([&] {
    if (nazwaProcedury_) {
      nazwaProcedury_ = false;
      if (auto* bledy = ActiveErrorClass()) bledy->SetProcedureName({}, true);
    }
  });
  krok([&] {
    if (zakresPowiazan_) {
      zakresPowiazan_ = false;
      kelda::POPBIND();
    }
  });
  // The save dialog of the output step may have moved the working folder.
  krok([&] {
    if (!KatalogStartowy.empty()) {
      std::error_code ec;
      const std::string katalog = SciezkaLokalna(KatalogStartowy);
      if (std::filesystem::current_path(ec).string() != katalog) std::filesystem::current_path(katalog, ec);
    }
  });
  krok([&] { KolejkaStron.clear(); });
  krok([&] {
    if (okno_) okno_->Zamknij();
  });
}

void RamaRaportu::PokazPostep() {
  ++RekordowPrzetworzonych;
  if (ProcentPostepu < 100 && RekordowDoPrzetworzenia > 0) {
    const long long p = static_cast<long long>(RekordowPrzetworzonych) * 100 / RekordowDoPrzetworzenia;
    ProcentPostepu = static_cast<std::uint8_t>(std::min<long long>(p, 100));
  }
  if (ProcentPostepu != ostatniProcent_) {
    ostatniProcent_ = ProcentPostepu;
    if (okno_) okno_->UstawProcent(ProcentPostepu, TekstProcentu(ProcentPostepu));
  }
}

void RamaRaportu::OtworzRaport() {
  auto& drukarka = report::CurrentPrinter();
  drukarka.copies = std::max<std::int32_t>(1, GLO.ILOSCKOPII);
  if (opis_.trybRoboczy) {
    cpcs::SetPrinterDraftMode();
    drukarka.draft = true;
  }
  if (!RaportOtwarty) {
    if (!Raport.ok() || !Raport.open())
      PrzerwijBledem("Nie można otworzyć układu wydruku " + std::string(opis_.procedura) + ".|" + Raport.error());
    RaportOtwarty = 1;
  }
  if (drukarka.copies != Raport.copies()) Raport.setCopies(drukarka.copies);
  KopieRaportu = Raport.copies();
  if (Raport.collate()) Raport.setCopies(1);  // the copies are then made from the page queue
  // Every page of the run goes to the queue, the ones the report prints at the start too.
  Raport.setPreview(KolejkaStron);
  // The group headers and footers the engine prints by itself are announced to the plain-text
  // library as the bands the report prints are.
  if (TrybTekstowyRaportu()) Raport.setGroupBandHook([this](const report::BandRef& pasmo) { DrukujPasmoGrupy(pasmo); });
  if (!(sulrun::POBIERZPARAMKONF("u", "DrukujTlo") == "Tak")) UsunTla();
  if (opis_.otwarcieRamy) OtwarcieRamy();
  UkladRaportu();
  if (utf8::Clip(Raport.title()).empty()) Raport.setTitle(std::string(opis_.procedura));
}

void RamaRaportu::OtwarcieRamy() {
  TekstStopki = FooterTextOn(GLO.WERSJABAZY.get(), TODAY());
  // The company's id goes into the statement as a whole number (never "1e+06").
  NazwaFirmy = sulrun::FUNCSQL("select nazwa from firma where id_firmy=" +
                               std::to_string(static_cast<long long>(GLO.ID_FIRMY.get())));
  if (!Raport.value("STOPKA")) Raport.bind("STOPKA", TekstStopki);
  if (!Raport.value("NFIRMY")) Raport.bind("NFIRMY", NazwaFirmy);
}

void RamaRaportu::CzytajNastepnyRekord() {
  const int blad = CzytajWidok();
  if (blad == 0) {
    OdpowiedzRaportu = 1;
    PokazPostep();
    return;
  }
  if (blad != kErrRecordNotAvailable) {
    OstrzezenieRekordu(kOstrzezenieRekordu, opis_.tabela);
    BiezacyPrzebiegRaportu().blad = true;
  }
  OdpowiedzRaportu = 2;
}

int RamaRaportu::SprawdzKoniecDanych() const { return OdpowiedzRaportu == 2 ? 1 : 0; }

void RamaRaportu::WczytajTeksty() {
  WczytajTekstyRaportu(GLO.AUINSTANCE.clip() + "\\" + "CPCSRPTS.INI", "", "Preview",
                       "Do you wish to PREVIEW this Report?");
}

void RamaRaportu::Drukuj(std::string_view pasmo, std::int32_t szerokoscLinii, std::int32_t opcja1,
                         std::int32_t opcja2) {
  auto band = Raport.band(pasmo);
  if (!band) PrzerwijBledem("Układ wydruku " + std::string(opis_.procedura) + " nie ma sekcji " + std::string(pasmo) + ".");
  if (TrybTekstowyRaportu()) {
    // The group breaks first: a group header or footer it prints comes before the band in the text.
    Raport.breakFor(band);
    tarvix::ANALIZUJRAPORTTXT(pasmo, szerokoscLinii, band.width(), OpcjaPasma(opcja1), OpcjaPasma(opcja2));
  }
  Raport.print(band);
}

void RamaRaportu::Drukuj(std::int32_t pasmo, std::int32_t szerokoscLinii, std::int32_t opcja1, std::int32_t opcja2) {
  auto band = Raport.band(pasmo);
  if (!band)
    PrzerwijBledem("Układ wydruku " + std::string(opis_.procedura) + " nie ma sekcji nr " + std::to_string(pasmo) + ".");
  if (TrybTekstowyRaportu()) {
    Raport.breakFor(band);
    tarvix::ANALIZUJRAPORTTXT(pasmo, szerokoscLinii, band.width(), OpcjaPasma(opcja1), OpcjaPasma(opcja2));
  }
  Raport.print(band);
}

void RamaRaportu::DrukujPasmoGrupy(const report::BandRef& pasmo) {
  tarvix::ANALIZUJRAPORTTXT(pasmo.label(), 100, pasmo.width());
}

void UstawObserwatoraStron(ObserwatorStron obserwator) { t_obserwator = std::move(obserwator); }

std::int32_t WybierzDrukarkeZPodgladu(report::Report& raport) {
  if (!(sulrun::POBIERZPARAMKONF("u", "KierWydruku") == "Wybraną z listy")) return 1;
  if (!PRINTERDIALOG("Wybierz Drukarkę")) return 0;
  if (report::CurrentPrinter().device == raport.device()) return 1;
  ZMIENIONODRUKARKE = 1;
  return 0;
}

}  // namespace kv
