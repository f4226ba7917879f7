// The tables of the family dispatchers: which number runs which report procedure with which
// arguments, and which numbers lock the printed document.
#include <cmath>

#include "frame/dispatchers.h"
#include "shared/report_numbers.h"

namespace kv {

namespace {

using A = ArgumentyWiersza;
using Akcja = AkcjaWiersza;

// Values in a row stand in the order numbers, procedure, argument kind, bajt1, bajt2, action.
// Wywolaj passes bajt1 only for A::Bajt and both flags only for A::BajtyId, so elsewhere they are
// filler. One procedure may serve several rows: 3 calls WZ_Rap with flags 0, 1 and 56 calls it
// with 1, 0, while 23 runs the same FakturaVAT_Rap as 1 but with TRYBRACHUNKU raised. Keep a
// number in one row, since the lookup stops at the first match.
const std::vector<WierszDyspozytora> kTabelaKT = {
    {{1}, "FakturaVAT_Rap", A::Id},
    {{3}, "WZ_Rap", A::BajtyId, 0, 1},
    {{4, 2, 53}, "PZ_Rap", A::BajtyId, 0, 1},
    {{58}, "PZ_Zbiorcze_Rap", A::BajtyId, 0, 1},
    {{54}, "RO_Rap", A::Id},
    {{5}, "Paragon_Rap", A::Id},
    {{6, 18}, "PRZYCHODYSUMARYCZNE_PRE", A::Brak},
    {{7, 19}, "ROZCHODYSUMARYCZNE_PRE", A::Brak},
    {{8, 20}, "ZestawienieIloscWartosc_Rap", A::Brak},
    {{9}, "REJESTRZAKUPU_RAP", A::Brak},
    {{10}, "RejestrSprzedazy_Rap", A::Brak},
    {{11}, "NajlepsiOdbiorcy_Rap", A::Bajt, 0},
    {{12}, "WykazDokMag_Rap", A::Brak},
    {{13}, "WykazDokHandl_Rap", A::Brak},
    {{14}, "FakturaKorygujacaVAT_Rap", A::Id},
    {{15}, "WZ_Rap", A::BajtyId, 0, 1},
    {{16}, "PZ_Rap", A::BajtyId, 0, 1},
    {{17}, "Wyniki_Rap", A::Brak},
    {{21}, "StanMagazynu_Rap", A::Id},
    {{22}, "ZwrotyDoOdbiorcow", A::Brak},
    {{23}, "FakturaVAT_Rap", A::Id, 0, 0, Akcja::TrybRachunku},
    {{24}, "RejestrDokMagRozch_Rap", A::Brak},
    {{25}, "REJESTRDOWIMERA", A::Brak},
    {{26}, "ZlecenieProdukcyjne_Rap", A::Id},
    {{27}, "AnalizaProdukcji_Rap", A::Id},
    {{34}, "REJESTRDORAKSA", A::Brak},
    {{36}, "REJESTRDORAKSAHURT", A::Brak},
    {{45}, "FakturaVAT_RR_Rap", A::Id},
    {{46}, "FakturaVAT_RR_korekta_Rap", A::Id},
    {{47}, "WZ_ZbiorczeRap", A::Id},
    {{48, 65}, "FakturaWNT_Rap", A::Id},
    {{49, 66}, "FakturaKorygujacaWNT_Rap", A::Id},
    {{50}, "AnalizaPlynnosci_Rap", A::Id},
    {{52}, "NajlepsiOdbiorcy_Rap", A::Bajt, 1},
    {{56}, "WZ_Rap", A::BajtyId, 1, 0},
    {{57}, "PZ_Rap", A::BajtyId, 1, 0},
    {{59}, "StanDostaw_Rap", A::Brak},
    {{60}, "WykazFak_RR_Rap", A::Brak},
    {{61}, "FakturaVATmarza_Rap", A::Id},
    {{62}, "FakturaVATmarzaKor_Rap", A::Id},
};

// Row 123 is the one that depends on the variant: SpisArkusz_Rap runs when "Ceny" reads "bezcen",
// otherwise SpisZNatury_Rap. Both get the row's single argument kind, so both must be registered
// with the shape for A::Id.
const std::vector<WierszDyspozytora> kTabelaVN = {
    {{101}, "Nota_Rap", A::Id},
    {{102}, "Wezwanie_Rap", A::Id},
    {{103}, "Rozrachunki_skrocone_Rap", A::Brak},
    {{104}, "WybierzSaldoRozliczen", A::Brak},
    {{105}, "Rozrachunki_bilansowka_szczeg_Rap", A::Brak},
    {{106}, "Rozrachunki_bilansowka_RapOld", A::Brak},
    {{107}, "WybierzSaldoRozliczenSzczegol", A::Brak},
    {{110, 111}, "KPKW_Rap", A::Id},
    {{112, 117}, "Przelew_Pre", A::Id},
    {{113}, "K_Rap", A::Id},
    {{114}, "RejOperFin_Rap", A::Brak},
    {{115, 116}, "RaportKasBank_Rap", A::Id},
    {{118}, "ZestawienieKasBank_Rap", A::Brak},
    {{121}, "Inwentaryzacyjny_Rap", A::Id},
    {{122}, "InwentaryzacyjnyPo_Rap", A::Id},
    {{123}, "SpisArkusz_Rap", A::Id, 0, 0, Akcja::Brak, "Ceny", "bezcen", "SpisZNatury_Rap"},
    {{131}, "StanMagazynu_Rap", A::Id},
    {{151}, "Aktywnosc_Rap", A::Brak},
    {{152}, "Ranking_Rap", A::Brak},
    {{153}, "Obrot_Pracownika_Rap", A::Brak},
    {{154}, "ListaKontrahentow_Rap", A::Brak},
    {{155}, "crm_listazadan", A::Brak},
    {{190}, "Przecena_Rap", A::Id},
    {{490}, "SerwisZlecenie_Rap", A::BajtyId, 0, 0},
    {{491}, "SerwisZlecenie_Rap", A::BajtyId, 1, 0},
};

// Most rows here pass no id in the call; Wykonaj has already handed the id and number to
// WczytajOpcjeZamowien. Rows 203 and 205 name the same procedure and differ only in the FAKTURA
// value, 1 or 2, set just before it runs.
const std::vector<WierszDyspozytora> kTabelaZD = {
    {{201}, "Zamowienie_od_odbiorcy", A::Brak},
    {{202}, "Zamowienie_do_dostawcy", A::Brak},
    {{203}, "FakturaPROForma_Rap", A::Brak, 0, 0, Akcja::FakturaProForma},
    {{204}, "Oferta_imienna_rap", A::Brak},
    {{205}, "FakturaPROForma_Rap", A::Brak, 0, 0, Akcja::PotwierdzenieZamowienia},
    {{206}, "Lista_zamowien_rap", A::Brak, 0, 0, Akcja::Suma},
    {{207}, "Specyfikacja_realizacji_rap", A::Brak},
    {{208}, "Stan_zamowien_dla_asort", A::Brak},
    {{209}, "Historia_zamowien", A::Brak},
    {{210}, "RaportKontroliSystemu_Rap", A::Id},
    {{217}, "WykazOdwrotneObciazenie_Rap", A::Brak},
};

// Wykonaj returns before the lock step for this family, so its numbers need no rule below.
const std::vector<WierszDyspozytora> kTabelaSL = {
    {{301}, "SL_drs_pozycje_Rap1", A::ZeroId},
    {{302}, "SL_drs_pozycje_Rap2", A::Id},
    {{303}, "SL_drs_pozycje_Rap3", A::Id},
    {{304}, "SL_drs_pozycje_Rap4", A::Id},
    {{310}, "RankingTowarow_Pre", A::Brak},
};

// Zablokuj applies every rule that matches both dispatcher and number, so a number listed twice
// would send two statements. With an empty configuration value, KT number 1 is locked but KT
// number 3 is not. A number may print without being listed: 110 shares its row with 111, yet only
// 111 locks.
const std::vector<RegulaBlokady> kRegulyBlokady = {
    {Dyspozytor::KT, {1, 5, 14, 23, 45, 46, 48, 49, 65, 66}, "BlokDokHanPoDruk", WarunekBlokady::ChybaZeNie,
     DokumentBlokady::Handlowy},
    {Dyspozytor::KT, {2, 3, 4, 15, 16, 53}, "BlokDokMagPoDruk", WarunekBlokady::Tak, DokumentBlokady::Magazynowy},
    {Dyspozytor::VN, {111, 112, 113, 117}, "BlokDokFinPoDruk", WarunekBlokady::Tak, DokumentBlokady::Finansowy},
    {Dyspozytor::ZD, {201, 202}, "BlokDokZamPoDruk", WarunekBlokady::Tak, DokumentBlokady::Zamowienie},
};

}  // namespace

std::string_view NazwaDyspozytora(Dyspozytor d) {
  switch (d) {
    case Dyspozytor::KT: return "EXECKTRAP";
    case Dyspozytor::VN: return "EXECVNRAP";
    case Dyspozytor::ZD: return "EXECZDRAP";
    case Dyspozytor::SL: return "EXECSLRAP";
  }
  return {};
}

// The reference is to a table that lives as long as the program, so row pointers taken from it
// stay valid. The tables are filled during static initialisation and must not be read before that
// ends.
const std::vector<WierszDyspozytora>& TabelaDyspozytora(Dyspozytor d) {
  switch (d) {
    case Dyspozytor::KT: return kTabelaKT;
    case Dyspozytor::VN: return kTabelaVN;
    case Dyspozytor::ZD: return kTabelaZD;
    case Dyspozytor::SL: break;
  }
  return kTabelaSL;
}

// A non-null result also tells Wykonaj that the number converts to a whole one; it dereferences
// NumerCalkowity again on that basis.
const WierszDyspozytora* WierszNumeru(Dyspozytor d, double numer) {
  auto n = NumerCalkowity(numer);
  if (!n) return nullptr;
  // Rows must be taken by reference, because the address of the element itself is returned. For 53
  // in KT the scan stops at the row {4, 2, 53} and yields PZ_Rap.
  for (const auto& w : TabelaDyspozytora(d))
    for (long x : w.numery)
      if (x == *n) return &w;
  return nullptr;
}

// Wywolaj compares this with the registered shape before calling, and treats a mismatch like a
// procedure that is not there.
KsztaltProcedury KsztaltWiersza(const WierszDyspozytora& w) {
  switch (w.argumenty) {
    case A::Brak: return KsztaltProcedury::Podglad;
    case A::Id:
    // ZeroId shares the shape of Id because the signature is the same; only the value passed
    // differs.
    case A::ZeroId: return KsztaltProcedury::PodgladId;
    case A::Bajt: return KsztaltProcedury::PodgladBajt;
    case A::BajtyId: return KsztaltProcedury::PodgladBajtyId;
  }
  return KsztaltProcedury::Podglad;
}

const std::vector<RegulaBlokady>& RegulyBlokady() { return kRegulyBlokady; }

}  // namespace kv
