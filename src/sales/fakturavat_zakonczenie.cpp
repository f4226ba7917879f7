// What the VAT invoice prints after its positions: the VAT table, the tax points and the rate
// line, the waste-management total, the settlement of advances, the goods total and the returnable
// packaging, the amount due in figures and in words with the payments, the settling financial
// documents, the additional fields, the total discount, the remarks, the weight, excise and
// item-instance lists, the pricing lines, the signatures, the order numbers, the quantity
// breakdown, the contractor's receivables and the loyalty points.
#include <algorithm>
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/utf8.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/words.h"
#include "sales/fakturavat.h"

namespace kv {

using namespace kelda;
using faktura::Id;
using faktura::Kolumna;
using faktura::Kol;
using faktura::Dzien;
using faktura::NazwyKontrahenta;
using faktura::Kwota;

// The VAT table comes first because it leaves the figures the later steps use: sumaDokumentu_ for
// the goods total and the amount due, opakowania_ for DoZaplaty, liniiVat_ for the page space of
// the advance settlement. ResultFileId::VAX and fields such as WYDANOG and DUZYTEKST are shared by
// the steps, so one has to finish with them before the next begins.
void FakturaVAT::Zakonczenie() {
  // The VAT table, split when the document asks for it and has positions outside VAT.
  if (!tabelaPodzielonaSprawdzona_) {
    // The flag is set before the query, so the positions are looked up once per report object
    // however often this runs. Without a '--' position the result is not 1 and the undivided table
    // prints.
    tabelaPodzielonaSprawdzona_ = true;
    if (DOKH.TABELA_VAT_PODZIELONA == 1) {
      tabelaPodzielona_ = utf8::Clip(sulrun::FUNCSQL("select 1 from pozycja_dokumentu_magazynowego where id_dok_handlowego=" +
                                                     Id(id_dok_handl) + " and kod_vat='--'")) == "1";
      SprawdzBlad();
    }
  }
  if (tabelaPodzielona_) {
    DrukujTabeleVat("bez --");
    DrukujTabeleVat("--");
  } else {
    DrukujTabeleVat("");
  }
  DrukujKursyIMomenty();
  if ((opcje_.DrukujKGO == 1 || opcje_.DrukujKGO == 3) && kosztKGO_ > Decimal(0)) {
    // The comparison ignores letter case, as the field holds either NETTO, set for an advance
    // chain, or the document's own spelling such as Netto.
    std::string ceny = sulrun::AsciiUpper(cenyKGO_.clip()) == "NETTO" ? "netto" : "brutto";
    if (!walutaObca_.empty()) ceny += " " + walutaObca_;
    LiniaWolna("Koszt gospodarowania odpadami (razem " + ceny + "):" + Kwota(kosztKGO_));
  }
  if (DOKHRAP.ID_FZAL_ORG > 0) DrukujRozliczenieZaliczek();
  // Read after the VAT table; with a split table it holds both halves.
  SUMATOWAROW = sumaDokumentu_;
  SUMATOWAROWSLOWNIE = "Słownie:" + sulrun::SLOWNIE(sumaDokumentu_, symbolWaluty_.clip());
  // The returnable packaging, also on a bill: its amount due holds the packaging not taken back.
  if (DOKHRAP.ID_FZAL_ORG == 0) Opakowania();
  DoZaplaty();
  if (opcje_.DrukujDokFin == 1) DokumentyFinansowe();
  // The order of the conditions matters: the fields are fetched only when they are to be printed
  // after the positions, and the band prints only on a result of 0.
  if (opcje_.PrzedPoPozycjach == 1 &&
      sulrun::KLASYFIKATORY_RAPORT("Dokument_handlowy", polaDodatkowe_, Raport.band("POLADODATKOWE"),
                                   opcje_.PolaDodatkowe.str()) == 0)
    DrukujPasmo("POLADODATKOWE", 1, 1, 0, 0);
  if (opcje_.DrukujKwoteRabatu == 1) KwotaRabatu();
  if (opcje_.DrukujUwagi == 1 && !DOKHRAP.UWAGI.empty()) DrukujPasmo("UWAGI", 1, 1, 0, 0);
  SpecyfikacjaWagowa(opcje_.DrukujWage);
  if (opcje_.DrukujAkcyze == 1)
    Akcyza(id_dok_handl, DOKHRAP.ID_FZAL_ORG > 0 ? "Pozycje asortymentowe faktury, które zawierają w cenie podatek akcyzowy"
                                                  : "");
  if (opcje_.DrukujKodyEgz == 1) KodyEgzemplarzowe(opcje_.DrukujIKat, "Specyfikacja sprzedanych egzemplarzy", 12988);
  // DUZYTEKST is also filled by OpisyCen below, so this band is printed before that text replaces
  // it.
  if (opcje_.DrukujOpisWyceny == 1) {
    DUZYTEKST = "Dokument wyceniono w cenach: " + DOKHRAP.OBLICZANIE_WG_CEN.clip();
    DrukujPasmo("BARDZODUZYTEKST", 1, 1, 0, 0);
  }
  if (opcje_.OpisKursuCenWal == 1) OpisyCen();
  Podpisy(opcje_.BezPodpisow, opcje_.DrukujPracownika);
  if (opcje_.DrukujSpecZamKli != 0)
    NumeryZamowien(opcje_.DrukujSpecZamKli, DOKHRAP.TRYBREJESTRACJI == 3 && DOKHRAP.ID_FZAL_ORG > 0, id_dok_handl);
  // Rounding to 4 places happens per position before the sum: two positions of 10 at a factor of 3
  // give 3.3333 + 3.3333 = 6.6666, not 6.6667.
  if (opcje_.DrukujSpecIlosci == 1)
    SpecyfikacjaIlosciowa("select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from pozycja_dokumentu_magazynowego p "
                          "with (nolock)    where p.id_dok_handlowego=" +
                          Id(id_dok_handl) + " group by p.jednostka ");
  if (opcje_.DrukujNaleznosci == 1 || opcje_.DrukujNaleznosci == 2) Naleznosci();
  DrukujPunktyLojalnosciowe();
}

// A print currency forces the tax points on before setting 2 is looked at, so a single tax point
// still prints then. Without a currency, setting 2 prints them from two upwards. The result is
// written back into opcje_ and stays for later readers.
void FakturaVAT::DrukujKursyIMomenty() {
  if (opcje_.NieDrukujDatyDostawy == 1) return;
  if (!walutaWydruku_.empty()) opcje_.DrukujMomenty = 1;
  if (opcje_.DrukujMomenty == 2 && iloscMomentow_ <= 1) opcje_.DrukujMomenty = 0;
  if (opcje_.DrukujMomenty == 0) return;
  if (!walutaWydruku_.empty()) {
    STRINGWGKURSU = OpisKursuBanku(walutaWydruku_.clip(), DOKHRAP.ZRODLO_KURSU);
    Pokaz({"STRINGWGKURSU"});
  }
  DrukujPasmo("SPECMOMENTNAGLOWEK", 1, 0, 1, 0);
  sulrun::EXECSQL("select * from dbo.VN_Func_PodajMomentyFaktury(" + Id(id_dok_handl) + ")");
  SprawdzBlad();
  WierszeMomentow(ResultFileOf(ResultFileId::VAX), WALUTA_NAW.clip() == "(zł)", WALUTA_VAT.clip() == "(zł)",
                  /*bruttoZNetto*/ true);
}

// The VAT summary of advances: the caption band reduced to its VAT part, the "RAZEM" line with the
// gross sum, then one line per rate and the total.
void FakturaVAT::PodsumowanieVatZaliczek(const std::string& zapytanie, bool wczesniejsze) {
  // The rows are copied and VAX released before any band prints; they are needed twice, for the
  // gross sum and for the lines.
  sulrun::EXECSQL(zapytanie);
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  // vatPln comes from column 4, which the callers select only for a currency document, and it is
  // printed only then.
  struct Wiersz {
    std::string kod;
    Decimal netto, vat, vatPln;
  };
  std::vector<Wiersz> wiersze;
  while (vax.Next() == 0) wiersze.push_back({Kolumna(vax, 1), Kol(vax, 2), Kol(vax, 3), Kol(vax, 4)});
  vax.Release();
  // For the earlier parts the gross is summed here; for the closing summary
  // DrukujRozliczenieZaliczek has set SUMA_BRUTTO already and it must not be overwritten.
  if (wczesniejsze) {
    Decimal suma;
    for (const auto& w : wiersze) suma += w.netto + w.vat;
    SUMA_BRUTTO = suma;
  }
  auto naglowek = Raport.band("NAGLOWEKPOZYCJI");
  // The earlier visibility is kept with each control, so that after printing a column hidden on
  // purpose, as on a bill, stays hidden instead of being shown with the rest.
  std::vector<std::pair<report::ControlRef, bool>> ukryte;
  for (auto c : naglowek.controls()) {
    if (c.x() < 5157 || c.kind() == report::ControlKind::Box) {
      ukryte.push_back({c, c.hidden()});
      c.hide();
    }
  }
  DrukujPasmo("NAGLOWEKPOZYCJI", 1, 0, 1, 0);
  for (auto& [c, byla] : ukryte) c.setHidden(byla);
  const bool nettoWidoczne = !Raport.control("SUMA_NETTO").hidden();
  const bool bruttoWidoczne = !Raport.control("SUMA_BRUTTO").hidden();
  Pokaz({"SUMA_BRUTTO"});
  Ukryj({"SUMA_NETTO", "LINE25"});
  // The frame lines close around the gross total alone: with lewa at 8000 and prawa at 10000 the
  // rule is 2000 wide. Positions come from the LINEK3 controls, not from the moved lines, so a
  // second call gives the same result.
  const int prawa = Raport.control("LINEK3").x(), lewa = Raport.control("LINEK3:11").x();
  Raport.control("LINE26").setX(prawa);
  Raport.control("LINE26:2").setX(lewa);
  Raport.control("LINE29").setX(lewa);
  Raport.control("LINE29").setWidth(prawa - lewa);
  DrukujPasmo("PODSUMOWANIE", 0, 0, 1, 0);
  Raport.control("SUMA_NETTO").setHidden(!nettoWidoczne);
  Raport.control("SUMA_BRUTTO").setHidden(!bruttoWidoczne);
  Pokaz({"LINE25"});
  if (trybRachunku_) return;  // a bill prints no VAT lines (its VAT columns are hidden)
  Decimal sn, sv, sb;
  for (const auto& w : wiersze) {
    VAT_STAWKA = w.kod;
    VAT_NETTO = w.netto;
    VAT_VAT = w.vat;
    VAT_BRUTTO = w.netto + w.vat;
    // Replaced after the gross is worked out: net 100, VAT 23 and vatPln 92 print as 100, 92 and
    // 123. The totals below add the printed figures, so the VAT total is not gross less net here.
    if (walutowy_ == 1) VAT_VAT = w.vatPln;
    DrukujPasmo("SEKCJAVAT", 0, 0, 1, 0);
    sn += VAT_NETTO.value();
    sv += VAT_VAT.value();
    sb += VAT_BRUTTO.value();
  }
  SUMA_VATNETTO = sn;
  SUMA_VAT_VAT = Kwota(sv);
  SUMA_VATBRUTTO = Kwota(sb);
  Raport.control("STRING69").setText("");
  Napis("STRING70", "OGÓŁEM");
  DrukujPasmo("PODSUMOWANIEVAT", 0, 0, 1, 0);
}

// Prints up to three blocks: payments from earlier parts of the chain, those of this document when
// it is an advance invoice, and the closing summary, which does not depend on the other two. The
// first two share LP, RAZEM_FZAL and VAX, so both reset the counters before their query.
void FakturaVAT::DrukujRozliczenieZaliczek() {
  const bool zadatek = opcje_.ZaliczkaZadatek == 1;
  const bool walutowy = walutowy_ == 1;
  const std::string id = Id(id_dok_handl);
  const std::string lancuch = Id(DOKHRAP.ID_FZAL_ORG);
  const bool tekstowy = TrybTekstowyRaportu();
  // Pads on the left by characters, not bytes, since Polish letters take two bytes in UTF-8.
  // Tytułem has 7 characters, so a width of 45 gives 38 spaces; a text already long enough comes
  // back as it is.
  auto doLewej = [](std::string t, std::size_t n) {
    const std::size_t d = utf8::Length(t);
    return d < n ? std::string(n - d, ' ') + t : t;
  };
  WYDANOG.clear();
  DrukujPasmo("DOKMAG", 0, 1, 0, 0);
  std::string tresc = "Data i numer faktury VAT";
  std::string nrDokFin = opcje_.DrukujDateDokFinFzal == 1 ? "Data otrzymania należności i nr dok. fin." : "Nr dokumentu finansowego";
  std::string kwota = WALUTA_NAW.empty() ? "Wartość otrzymanej kwoty brutto " : "Otrzymana kwota brutto " + WALUTA_NAW.clip();
  // Captures by reference, so the advance block can change tresc alone and call it again.
  auto naglowkiZaliczek = [&] {
    Napis("STRING_FZAL_TRESC", tekstowy ? doLewej(tresc, 45) : tresc);
    Napis("STRING_FZAL_NRDOKFIN", tekstowy ? doLewej(nrDokFin, 45) : nrDokFin);
    Napis("STRING_FZAL_KWOTA0", tekstowy ? doLewej(kwota, 37) : kwota);
  };
  naglowkiZaliczek();
  // Column 7 is the document number and column 6 its date. An empty number takes the first branch,
  // so no date is put before the missing-payment text. Under zadatek, -zaliczka inside the number
  // is reworded to -zadatek.
  auto tekstDokFin = [&](ResultFile& vax) {
    std::string t = Kolumna(vax, 7);
    if (t.empty()) {
      t = "            brak płatności!";
    } else if (opcje_.DrukujDateDokFinFzal == 1) {
      t = faktura::Data(Dzien(vax, 6)) + " " + t;
    }
    if (zadatek) t = sulrun::REPLACEPROC2(t, "-zaliczka", "-zadatek");
    return t;
  };
  auto naglowekSekcji = [&](const std::string& napis) {
    auto c = Raport.control("STRINGDOKMAG");
    auto f = c.font();
    f.weight = report::kFontBold;
    c.setFont(f);
    Napis("STRINGDOKMAG", napis);
    Ukryj({"LINEDOKMAG"});
    DrukujPasmo("NAGLOWEKDOKMAG", 0, 1, 0, 0);
  };
  auto& vax = ResultFileOf(ResultFileId::VAX);

  // The earlier parts of the chain.
  if (DOKHRAP.ID_FZAL_ORG != DOKHRAP.ID_FZAL_OST) {
    LP = 0;
    RAZEM_FZAL = Decimal(0);
    sulrun::EXECSQL("select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(" + id + "," + lancuch + ",0)");
    SprawdzBlad();
    while (vax.Next() == 0) {
      ++LP;
      // A part with neither an amount nor a financial document is shown at a fallback column, 10
      // for currency or 5 otherwise, in place of the paid amount in 8 or 4.
      const bool bezPlatnosci = Kol(vax, 4).isZero() && Kolumna(vax, 7).empty();
      KWOTA_FZAL = walutowy ? (bezPlatnosci ? Kol(vax, 10) : Kol(vax, 8)) : (bezPlatnosci ? Kol(vax, 5) : Kol(vax, 4));
      RAZEM_FZAL += KWOTA_FZAL.value();
      std::string t = faktura::Data(Dzien(vax, 1)) + "  " + Kolumna(vax, 2) + " ";
      // The 16 spaces match the length of "korekta zaliczki", so ordinary rows take the same room
      // as corrections.
      t += KWOTA_FZAL.value() < Decimal(0) ? (zadatek ? "korekta zadatku" : "korekta zaliczki") : std::string(16, ' ');
      TRESC_FZAL = t;
      NRDOKFIN_FZAL = tekstDokFin(vax);
      // Headings wait for the first row, so an empty result prints neither headings nor a total.
      if (LP == 1) {
        naglowekSekcji("Zestawienie otrzymanych wcześniej części należności");
        DrukujPasmo("FZAL_NAG_NALEZNOSCI", 1, 0, 1, 0);
      }
      DrukujPasmo("FZAL_POZ_NALEZNOSCI", 0, 0, 1, 0);
    }
    vax.Release();
    if (LP > 0) {
      if (opcje_.Podsumowanie2Fzal == 0) {
        DrukujPasmo("FZAL_RAZEM_NALEZNOSCI", 0, 0, 1, 0);
      } else {
        Napis("STRINGDOKMAG", "");
        DrukujPasmo("NAGLOWEKDOKMAG", 0, 1, 0, 0);
        // Takes in documents of the same chain with a lower id: in a chain 100, 105, 110 the
        // invoice 110 sums 100 and 105. This rests on ids growing in the order of issue.
        PodsumowanieVatZaliczek(std::string(" select f.kod_vat, ") +
                                    (walutowy ? "sum(isnull(f.netto_wal,0)), sum(isnull(f.vat_wal,0)), sum(f.vat) "
                                              : "sum(f.netto), sum(f.vat) ") +
                                    " from inter_dokh_vat_fzal f,stawka_vat v,dokument_handlowy d  where "
                                    "f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and d.ID_DOKUMENTU_HANDLOWEGO < " +
                                    id + " and d.id_fzal_org = " + lancuch +
                                    " and f.KOD_VAT = v.KOD_VAT group by f.kod_vat,v.stawka  order by v.stawka desc",
                                true);
      }
    }
  }

  // The parts of this advance invoice.
  if (DOKHRAP.TRYBREJESTRACJI == 3) {
    tresc = "Tytułem";
    naglowkiZaliczek();
    LP = 0;
    RAZEM_FZAL = Decimal(0);
    sulrun::EXECSQL("select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(" + id + "," + lancuch + ",1)");
    SprawdzBlad();
    while (vax.Next() == 0) {
      ++LP;
      const std::string t = Kolumna(vax, 2);
      // A row titled with this document's own number is the advance itself and gets a worded
      // title; other titles print as they come.
      TRESC_FZAL = t == DOKHRAP.NUMER.clip()
                       ? std::string(zadatek ? "zadatku" : "zaliczki") + " do zamówienia wg w/w specyfikacji"
                       : t;
      NRDOKFIN_FZAL = tekstDokFin(vax);
      KWOTA_FZAL = walutowy ? Kol(vax, 8) : Kol(vax, 4);
      RAZEM_FZAL += KWOTA_FZAL.value();
      if (LP == 1) {
        WYDANOG.clear();
        DrukujPasmo("DOKMAG", 0, 1, 0, 0);
        naglowekSekcji("Pobrana część należności");
        DrukujPasmo("FZAL_NAG_NALEZNOSCI", 1, 0, 1, 0);
      }
      DrukujPasmo("FZAL_POZ_NALEZNOSCI", 0, 0, 1, 0);
    }
    vax.Release();
    if (opcje_.Podsumowanie2Fzal == 0 && LP > 0) DrukujPasmo("FZAL_RAZEM_NALEZNOSCI", 0, 0, 1, 0);
  }

  // The closing summary: what the parts of the chain leave, kept on one page with its heading (a
  // line per rate of the document).
  RazemNaStronie({{"DOKMAG", 1}, {"NAGLOWEKDOKMAG", 1}, {"NAGLOWEKPOZYCJI", 1}, {"PODSUMOWANIE", 1},
                  {"SEKCJAVAT", std::max(liniiVat_, 1)}, {"PODSUMOWANIEVAT", 1}});
  WYDANOG.clear();
  DrukujPasmo("DOKMAG", 0, 1, 0, 0);
  Ukryj({"LINEDOKMAG"});
  auto napis = Raport.control("STRINGDOKMAG");
  if (DOKHRAP.TRYBREJESTRACJI == 3) {
    Napis("STRINGDOKMAG", DOKHRAP.KWOTA_ZALICZKI.value().isZero() ? "Wartość pobranej części należności"
                                                                   : "Wartość części należności");
    napis.setX(5156);
  } else {
    Napis("STRINGDOKMAG", "Wartość po uwzględnieniu wcześniejszych części należności");
    napis.setX(Raport.control("SYMBOL_STR").x());
  }
  DrukujPasmo("NAGLOWEKDOKMAG", 0, 1, 0, 0);
  // The caption control is shared with other sections, so its place is reset once the band is out.
  napis.setX(0);
  // Must come before the call below, which prints SUMA_BRUTTO as it finds it when its last
  // argument is false.
  SUMA_BRUTTO = faktura::Liczba(sulrun::FUNCSQL(
      std::string("select ") + (walutowy ? "sum(isnull(netto_wal,0)+isnull(vat_wal,0))" : "sum(netto+vat)") +
      " from inter_dokh_vat_fzal where id_dokumentu_handlowego = " + id));
  SprawdzBlad();
  PodsumowanieVatZaliczek(std::string(" select f.kod_vat, ") +
                              (walutowy ? "isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0) " : "f.netto, f.vat ") +
                              " from inter_dokh_vat_fzal f,stawka_vat v  where f.ID_DOKUMENTU_HANDLOWEGO = " + id +
                              " and f.KOD_VAT = v.KOD_VAT order by v.stawka desc",
                          false);
}

void FakturaVAT::Opakowania() {
  OPR_WYDANO = Decimal(0);
  OPR_PRZYJETO = Decimal(0);
  OPR_WARTOSC = Decimal(0);
  // Grouped rows are joined by name, index and price, so one article sold at two prices still
  // gives two lines.
  const bool grupowanie = DOKHRAP.GRUPOWANIE == 1;
  const std::string cena = walutowy_ == 1 ? "pf.cena_netto_wal" : "pf.cena_netto";
  const std::string ilosci = grupowanie ? " sum(p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK), sum(p.OPAKOWANIA_WYDANO/p.PRZELICZNIK) "
                                        : "p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, p.OPAKOWANIA_WYDANO/p.PRZELICZNIK";
  const std::string warunek = " where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and "
                              "p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=" + Id(id_dok_handl);
  std::string sql;
  // The left join keeps articles without an entry for the contractor's group, and the case falls
  // back to the article's own name and index when the entry is missing or blank.
  if (NazwyKontrahenta()) {
    const std::string nazwy = "case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end,  "
                              "case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end";
    sql = " select " + nazwy + ", " + ilosci + ", " + cena +
          " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON "
          "(ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = " +
          Id(KON.ID_GRUPY) + ") " + warunek;
    // Selected columns that are not summed must be grouped, hence the case expressions repeated in
    // full.
    if (grupowanie) sql += " group by " + nazwy + ", " + cena;
  } else {
    sql = " select a.NAZWA, a.INDEKS_KATALOGOWY," + ilosci + ", " + cena +
          " from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a" + warunek;
    if (grupowanie) sql += " group by a.NAZWA, a.INDEKS_KATALOGOWY," + cena;
  }
  sulrun::EXECSQL(sql);
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  OP_LP = 0;
  while (vax.Next() == 0) {
    OP_NAZWA = Kolumna(vax, 1);
    OP_PRZYJETO = Kol(vax, 3);
    OP_WYDANO = Kol(vax, 4);
    OP_CENA = Kol(vax, 5);
    // Issued less returned: 10 out and 4 back at 5.00 give 30.00. More back than out gives a
    // negative value, which lowers the total.
    OP_WARTOSC = (OP_WYDANO.value() - OP_PRZYJETO.value()) * OP_CENA.value();
    if (OP_LP == 0) {
      DrukujPasmo("NAGLOWEKOPAKOWANPRE", 1, 1, 0, 0);
      DrukujPasmo("NAGLOWEKOPAKOWAN", 1, 0, 1, 0);
    }
    ++OP_LP;
    DrukujPasmo("POZYCJAOPAKOWANIA", 0, 0, 1, 0);
    OPR_WYDANO += OP_WYDANO.value();
    OPR_PRZYJETO += OP_PRZYJETO.value();
    OPR_WARTOSC += OP_WARTOSC.value();
  }
  vax.Release();
  if (OP_LP > 0) DrukujPasmo("PODSUMOWANIEOPAKOWAN", 0, 0, 1, 0);
}

void FakturaVAT::DoZaplaty() {
  // With packaging, sumaDokumentu_ is too low because the VAT table left the packaging out, so the
  // amount due comes from the document. Without it the table's own sum serves.
  const Decimal doZaplaty = opakowania_ == 1 ? (walutowy_ == 0 ? DOKHRAP.BRUTTO_NALEZNE.value() : DOKHRAP.BRUTTO_NALEZNE_WAL.value())
                                             : sumaDokumentu_;
  const std::string symbol = symbolWaluty_.clip();
  DOZAPLATYSLOWNIE = "Słownie:" + sulrun::SLOWNIE(doZaplaty, symbol);
  const bool zaplacono = DOKHRAP.TRYBREJESTRACJI == 3 && DOKHRAP.KWOTA_ZALICZKI.value().isZero();
  DOZAPLATYSTR = (zaplacono ? "ZAPŁACONO: " : "DO ZAPŁATY: ") + Kwota(doZaplaty) + " " + WALUTA.clip();
  POZOSTALO = Decimal(0);
  WPLATA_BIEZACA = Decimal(0);
  ZALICZKI = Decimal(0);
  const Decimal zaplaconoPln = DOKHRAP.ZAPLACONO.value(), zaplaconoWal = DOKHRAP.ZAPLACONO_WAL.value();
  const Decimal zaliczki = DOKHRAP.ZALICZKI_POBRANE.value();
  // Advances converted at kurs_ and rounded to 2 places: 100.00 at 4.3215 gives 432.15.
  const Decimal zaliczkiWgKursu = (zaliczki * kurs_).rounded(2);
  if (zaplaconoPln > Decimal(0) || zaplaconoWal > Decimal(0)) {
    // The symbol picks the paid amount: ZAPLACONO without one, ZAPLACONO_WAL with one. Advances go
    // in unconverted in the last branch and, without a print currency, in the first. With 500.00
    // paid, 200.00 of it advances, the current payment is 300.00, and a 600.00 document leaves
    // 100.00.
    if (walutowy_ == 0 && symbol.empty()) {
      const Decimal a = walutaWydruku_.empty() ? zaliczki : zaliczkiWgKursu;
      WPLATA_BIEZACA = zaplaconoPln - a;
      ZALICZKI = a;
    } else if (walutowy_ == 0) {
      WPLATA_BIEZACA = zaplaconoWal - zaliczkiWgKursu;
      ZALICZKI = zaliczkiWgKursu;
    } else if (symbol.empty()) {
      WPLATA_BIEZACA = zaplaconoPln - zaliczkiWgKursu;
      ZALICZKI = zaliczkiWgKursu;
    } else {
      WPLATA_BIEZACA = zaplaconoWal - zaliczki;
      ZALICZKI = zaliczki;
    }
    POZOSTALO = doZaplaty - WPLATA_BIEZACA.value() - ZALICZKI.value();
  }
  // Something left to pay: no paid box; a fast print has none at all.
  if (POZOSTALO.value() > Decimal(0) || GLO.DRUKUJTEKSTOWO == 1) Ukryj({"BOX10", "ZAPLACONO_STR"});
  DrukujPasmo("DOZAPLATY", 2, 1, 0, 0);
  // The settlement block needs a payment, and then either something left to pay or advances to
  // show; a plain invoice paid in full goes without it.
  if (opcje_.DrukujZaliczki == 0 && zaplaconoPln > Decimal(0) &&
      (DOKHRAP.TRYBREJESTRACJI != 3 || DOKHRAP.KWOTA_ZALICZKI.value() > Decimal(0)) &&
      (POZOSTALO.value() > Decimal(0) || ZALICZKI.value() > Decimal(0))) {
    // A remainder of nil gets the fixed word zero instead of going through SLOWNIE.
    POZOSTALO_SLOWNIE = POZOSTALO.value().isZero() ? "zero " + WALUTA.clip()
                                                   : "Słownie:" + sulrun::SLOWNIE(POZOSTALO.value(), symbol);
    DrukujPasmo("ZALICZKI", 2, 1, 0, 0);
  }
}

void FakturaVAT::DokumentyFinansowe() {
  WYDANOG.clear();
  const double rozrachunek = faktura::Liczba(sulrun::FUNCSQL("select id_rozrachunku from rozrachunek_mag_v  with (nolock) where id_firmy=" +
                                                             Id(DOKHRAP.ID_FIRMY) + " and typ_dok='h' and id_nag_dok_m=" +
                                                             Id(id_dok_handl)))
                                 .toDouble();
  SprawdzBlad();
  // No settlement means no list and no heading.
  if (rozrachunek <= 0) return;
  sulrun::EXECSQL("select distinct f.numer, f.data, f.kwota, f.sym_wal, f.kwota_wal from dokument_finansowy f inner join "
                  "inter_fin_rozrach i on (f.id_dokumentu_finansowego=i.id_dokumentu_finansowego) where f.id_firmy=" +
                  Id(DOKHRAP.ID_FIRMY) + " and i.id_rozrachunku=" + Id(rozrachunek) + " and czy_powstaje_rozrachunek=2");
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) WYDANOG += Kolumna(vax, 1) + " z dnia " + faktura::Data(Dzien(vax, 2)) + ";";
  vax.Release();
  auto napis = Raport.control("STRINGDOKMAG");
  // Other sections move this caption and change its font, so both are set again here.
  auto f = napis.font();
  f.weight = report::kFontBold;
  napis.setFont(f);
  napis.setX(42);
  Napis("STRINGDOKMAG", "Zestawienie finansowych dokumentów rozliczających");
  DrukujPasmo("NAGLOWEKDOKMAG", 0, 1, 0, 0);
  DrukujPasmo("DOKMAG", 0, 1, 0, 0);
  WYDANOG.clear();
}

void FakturaVAT::KwotaRabatu() {
  sulrun::EXECSQL("call VN_PodajKwoteRabatuDokHandlowego(" + Id(id_dok_handl) + "," + (walutowy_ == 1 ? "1" : "0") +
                  ",'Brutto')");
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  if (vax.Next() == 0) {
    // The sign picks the word: above zero a surcharge, below zero a discount, and zero prints
    // nothing.
    const Decimal kwota = Kol(vax, 1);
    if (!kwota.isZero())
      LiniaWolna(std::string("Udzielono łącznego ") + (kwota > Decimal(0) ? "narzutu brutto" : "rabatu brutto") +
                 (DOKHRAP.TRYBREJESTRACJI == 3 ? " wg specyfikacji faktury" : "") + ": " + Kwota(kwota) + " " +
                 (symbolWaluty_.empty() ? std::string("zł") : symbolWaluty_.clip()));
  }
  vax.Release();
}

void FakturaVAT::OpisyCen() {
  sulrun::EXECSQL("select distinct opis_ceny from pozycja_dokumentu_magazynowego with (nolock) where id_dok_handlowego=" +
                  Id(id_dok_handl) + " and isnull(opis_ceny,'')<>''");
  SprawdzBlad();
  // Starts empty because the pricing line may have left its text here; the line break goes in only
  // between descriptions.
  DUZYTEKST.clear();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  while (vax.Next() == 0) DUZYTEKST += (DUZYTEKST.empty() ? "" : "\r\n") + Kolumna(vax, 1);
  vax.Release();
  DrukujPasmo("BARDZODUZYTEKST", 1, 1, 0, 0);
}

void FakturaVAT::Naleznosci() {
  const double strona = opcje_.NaleznosciKontrPlat == 1 ? idPlatnika_ : DOKHRAP.ID_KONTRAHENTA;
  Napis("STRING109", opcje_.DrukujNaleznosci == 1 ? "Lista wszystkich należności" : "Lista przeterminowanych należności");
  const std::string data = std::to_string(DOKHRAP.DATA_WYSTAWIENIA);
  std::string sql = "select numer, data_wystawienia, case when sym_wal<>'' then wartosc_brutto_wal else wartosc_brutto end , "
                    "case when sym_wal<>'' then pozostalo_wal else pozostalo end , termin_platnosci,sym_wal from rozrachunek_v "
                    "with (nolock)  where id_platnika = " +
                    Id(strona) + " and   typ_platnika = 'k'";
  // Setting 1 takes in documents issued up to and including the invoice date. Otherwise both dates
  // must lie before it, so a receivable due on the invoice date itself is not yet overdue.
  if (opcje_.DrukujNaleznosci == 1)
    sql += " and   rozliczony <> 2 and data_wystawienia<=" + data;
  else
    sql += " and   rozliczony <> 2 and data_wystawienia<" + data + " and   termin_platnosci<" + data;
  // Keeps the invoice being printed out of its own list.
  sql += " and   not (typ_dok='h' and id_dokumentu=" + Id(id_dok_handl) +
         ") and   rodzaj='N' and isnull(id_dokumentu,0)<>0 order by termin_platnosci";
  sulrun::EXECSQL(sql);
  SprawdzBlad();
  ListaNaleznosci(true);
}

void FakturaVAT::DrukujPunktyLojalnosciowe() {
  if (opcje_.PunktyProgLojal == 0 || KON.PROGRAM_LOJALNOSCIOWY != 1) return;
  sulrun::EXECSQL("select ilosc_pkt,wartosc from PROGRAM_LOJAL_V with (nolock) where id_dok_handlowego=" + Id(id_dok_handl));
  SprawdzBlad();
  auto& vax = ResultFileOf(ResultFileId::VAX);
  // Stays 0 when the document has no loyalty row or an empty count, so the line still prints.
  std::string punkty = "0";
  Decimal wartosc;
  if (vax.Next() == 0) {
    punkty = Kolumna(vax, 1).empty() ? std::string("0") : Kolumna(vax, 1);
    wartosc = Kol(vax, 2);
  }
  vax.Release();
  std::string t;
  const bool bezWartosci = opcje_.PunktyProgLojalBezWart == 1;
  // Reuses vax for a second query, which is why the first result is copied and released before
  // this can run.
  auto laczne = [&] {
    sulrun::EXECSQL("select isnull(sum(ilosc_pkt),0),isnull(sum(wartosc),0) from PROGRAM_LOJAL_V with (nolock) where "
                    "id_kontrahenta=" +
                    Id(DOKHRAP.ID_KONTRAHENTA));
    SprawdzBlad();
    std::string s = "0";
    Decimal w;
    if (vax.Next() == 0) {
      s = Kolumna(vax, 1).empty() ? std::string("0") : Kolumna(vax, 1);
      w = Kol(vax, 2);
    }
    vax.Release();
    return s + (bezWartosci ? std::string() : " o wartości " + Kwota(w));
  };
  // Setting 3 prints the balance alone, 2 the points of this document followed by the balance,
  // other non-zero settings just the document's points.
  if (opcje_.PunktyProgLojal == 3) {
    t = "Program lojalnościowy: stan łączny " + laczne();
  } else {
    t = "Program lojalnościowy: naliczono punktów " + punkty + (bezWartosci ? std::string() : " o wartości " + Kwota(wartosc));
    if (opcje_.PunktyProgLojal == 2) t += "; stan łączny " + laczne();
  }
  LiniaWolna(t);
}

}  // namespace kv
