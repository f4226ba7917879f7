// Stand-ins of the product database's scalar and table functions that the report frame, the
// printout helpers and the invoice printouts call (db/README.md lists what each gives).
#include <string>

#include "db/demo/identifiers.h"
#include "db/standins/values.h"
#include "platform/db/standins.h"

namespace kv::productdb {
namespace {

using db::ScalarFunction;
using db::SqlValue;
using db::StandInContext;
using db::TableFunction;


// Whether a contractor's mark (usage code, user, object id) is set: the count of its rows.
KV_DB_STAND_IN(ScalarFunction{
    .name = "ZD_Func_CzyZaznaczony",
    .parameters = {"uzycie", "id_sesji", "id"},
    .returns = "INTEGER",
    .sql = "select count(*) from ZAZNACZONE where UZYCIE = :uzycie and ID_SESJI = :id_sesji and ID = :id"});

// The virtual account of a contractor on a company account of virtual accounts (symbol "WIRT"):
// the account's sort code, the digit 2 and the contractor's number in 15 digits, with check
// digits of its own; '' for any other account.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_RachunekWirtualnyKontr",
    .parameters = {"id_kontrahenta", "id_rachunku"},
    .returns = "VARCHAR(40)",
    .native = [](StandInContext& db, const std::vector<SqlValue>& a) -> SqlValue {
      SqlValue account = db.value("select NUMER_RACHUNKU from RACHUNEK_FIRMY where ID_RACHUNKU = ? and SYMBOL = 'WIRT'",
                                  {a[1]});
      std::string number = Text(account);
      if (number.size() < 8) return std::string();
      char id[32];
      std::snprintf(id, sizeof id, "%015lld", Whole(a[0]));
      std::string bban = number.substr(0, 8) + "2" + id;
      return AccountCheckDigits(bban) + bban;
    }});

// The caption under an invoice's title: what kind of invoice it is. An invoice of an advance chain
// (ID_FZAL_ORG) gets no advance caption: its printout names it itself ("zaliczkowa", "zadatkowa"
// or, as the variant chooses, nothing). An intra-Community document on the purchase side ('z') is
// an acquisition, on the sales side a supply.
constexpr const char* kKindCaption =
    "select case when t.SYGNATURA = 'FZUE' and :rodzaj in ('z', 'Z') then 'Wewnątrzwspólnotowe nabycie towarów' "
    "when d.WEWNETRZNY = 1 then 'Faktura wewnętrzna' "
    "when d.MARZOWY = 1 then 'Procedura marży' "
    "when t.SYGNATURA in ('FUE', 'FZUE') then 'Wewnątrzwspólnotowa dostawa towarów' "
    "when t.SYGNATURA = 'FW' then 'Eksport towarów' "
    "when d.TRYBREJESTRACJI = 3 and ifnull(d.ID_FZAL_ORG, 0) = 0 then 'Faktura zaliczkowa' ";
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_UstalOpisFaktury",
    .parameters = {"id", "rodzaj"},
    .returns = "VARCHAR(100)",
    .sql = std::string(kKindCaption) +
           "else '' end from DOKUMENT_HANDLOWY d left join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
           "where d.ID_DOKUMENTU_HANDLOWEGO = :id and :rodzaj in ('s', 'z', 'S', 'Z')"});
// From 2013 the caption also names a purchase from a flat-rate farmer (an RR invoice on the
// purchase side, and its correction), the cash method (MP, the invoice "VAT-MP") and the reverse charge.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_UstalOpisFaktury2013",
    .parameters = {"id", "rodzaj"},
    .returns = "VARCHAR(100)",
    .sql = std::string(kKindCaption) +
           "when t.SYGNATURA in ('FR', 'FRk') and :rodzaj in ('z', 'Z') then 'Zakup od rolnika ryczałtowego' "
           "when d.MP = 1 then 'Metoda kasowa' "
           "when d.ODWROTNY = 1 then 'Odwrotne obciążenie' "
           "else '' end from DOKUMENT_HANDLOWY d left join TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU "
           "where d.ID_DOKUMENTU_HANDLOWEGO = :id and :rodzaj in ('s', 'z', 'S', 'Z')"});

// The number of tax points of a document: its distinct VAT dates.
KV_DB_STAND_IN(ScalarFunction{
    .name = "ZD_Func_IleMomentowVAT",
    .parameters = {"id"},
    .returns = "INTEGER",
    .sql = "select count(distinct DATA_VAT) from POZYCJA_FAKTURY_V where ID_DOK_HANDLOWEGO = :id"});

// The thirteen digits of an EAN-13 code: twelve digits get their check digit, thirteen are kept
// when their check digit is right; anything else gives ''.
KV_DB_STAND_IN(ScalarFunction{
    .name = "ZD_Func_Ascii2EAN13",
    .parameters = {"cyfry"},
    .returns = "VARCHAR(13)",
    .native = [](StandInContext&, const std::vector<SqlValue>& a) -> SqlValue {
      std::string digits;
      for (char c : Text(a[0]))
        if (c != ' ') digits += c;
      if (digits.size() != 12 && digits.size() != 13) return std::string();
      int sum = 0;
      for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return std::string();
        if (i < 12) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
      }
      char check = static_cast<char>('0' + (10 - sum % 10) % 10);
      if (digits.size() == 13) return digits[12] == check ? digits : std::string();
      return digits + check;
    }});

// 1 when a trade document comes from an order of the web shop.
KV_DB_STAND_IN(ScalarFunction{
    .name = "ZD_Func_CzyDHzZamInternetowego",
    .parameters = {"id"},
    .returns = "INTEGER",
    .sql = "select case when exists (select 1 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "join POZYCJA_ZAMOWIENIA pz on pz.ID_POZYCJI_ZAMOWIENIA = p.ID_POZ_ZAM "
           "join ZAMOWIENIE z on z.ID_ZAMOWIENIA = pz.ID_ZAMOWIENIA "
           "where p.ID_DOK_HANDLOWEGO = :id and z.INTERNETOWE = 1) then 1 else 0 end"});

// The waste-management cost of one unit of a position: net ("NETTO", "Netto") or gross
// ("Brutto") at the position's VAT rate; in the document's currency when the flag is 1.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajCeneKGO",
    .parameters = {"id_pozycji", "rodzaj", "waluta"},
    .returns = "DECIMAL(15,4)",
    .sql = "select round(a.KOSZT_KGO * case when upper(:rodzaj) = 'BRUTTO' then (100 + ifnull(s.STAWKA, 0)) / 100.0 "
           "else 1 end / case when :waluta = 1 and d.PRZELICZNIK_WAL > 0 then d.PRZELICZNIK_WAL else 1 end, 4) "
           "from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p join ARTYKUL a on a.ID_ARTYKULU = p.ID_ARTYKULU "
           "left join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT "
           "left join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO "
           "where p.ID_POZ_DOK_MAG = :id_pozycji"});

// The bar code of an article in a unit: the article's own code for its base unit, the code of the
// unit when that unit has one of its own (none in the demo data), else ''.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PobierzKodKresArt",
    .parameters = {"id_artykulu", "jednostka"},
    .returns = "VARCHAR(20)",
    .sql = "select case when j.ID_JEDNOSTKI is null or j.ID_ARTYKULU = 0 then a.KOD_KRESKOWY else '' end "
           "from ARTYKUL a left join JEDNOSTKA j on j.ID_JEDNOSTKI = a.ID_JEDNOSTKI and j.SKROT = :jednostka "
           "where a.ID_ARTYKULU = :id_artykulu"});

// The contractor's name, address, NIP, PESEL and VAT-payer flag valid on a date: its last row of
// DANE_KONTRAHENTA valid from that day or earlier, else (no earlier data, or a day before the first
// of them) the KONTRAHENT record; no row for a contractor of no record.
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_AdresKontrahenta",
    .parameters = {"id", "data"},
    .sql = "select NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO, REGON, "
           "PLATNIK_VAT, PESEL from (select 0 as KOLEJNOSC, DATA_OD, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, "
           "MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO, REGON, PLATNIK_VAT, PESEL from DANE_KONTRAHENTA "
           "where ID_KONTRAHENTA = :id and DATA_OD <= :data "
           "union all select 1, 0, NAZWA_PELNA, NIP, SYM_KRAJU, KOD_POCZTOWY, MIEJSCOWOSC, ULICA_LOKAL, WOJEWODZTWO, "
           "REGON, PLATNIK_VAT, PESEL from KONTRAHENT where ID_KONTRAHENTA = :id) dane "
           "order by KOLEJNOSC, DATA_OD desc limit 1"});

// The tax points of a document: one row per VAT date and VAT code with the PLN and currency values,
// each computed from the sums of its positions as the VAT table of the document is
// (INTER_DOKH_VAT_V): priced net the VAT from the net, priced gross from the gross, a currency
// document's złoty from its currency net at the document's rate; so a document with one tax point
// a code shows the amounts of its VAT table. The additional costs that add to the tax base count at
// the document's own tax point (its sale date), as INTER_DOKH_VAT_V counts them.
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajMomentyFaktury",
    .parameters = {"id"},
    .sql = "select DATA_MOMENTU, DATA_KURSU, KURS, SYM_WAL, KOD_VAT, NETTO, VAT, NETTO + VAT as BRUTTO, NETTO_WAL, "
           "VAT_WAL, NETTO_WAL + VAT_WAL as BRUTTO_WAL "
           "from (select DATA_MOMENTU, DATA_KURSU, KURS, SYM_WAL, KOD_VAT, NETTO_WAL, VAT_WAL, "
           "case when WALUTOWY = 1 then kv_round(NETTO_WAL * KURS, 2) + DOD_NETTO else NETTO_PLN end as NETTO, "
           "case when WALUTOWY = 1 then kv_round((kv_round(NETTO_WAL * KURS, 2) + DOD_NETTO) * STAWKA / 100.0, 2) "
           "else VAT_PLN end as VAT "
           "from (select DATA_MOMENTU, DATA_KURSU, KURS, SYM_WAL, KOD_VAT, STAWKA, WALUTOWY, VAT_PLN, VAT_WAL, DOD_NETTO, "
           "case when WG_NETTO = 1 then S_NETTO else S_BRUTTO - VAT_PLN end as NETTO_PLN, "
           "case when WG_NETTO = 1 then S_NETTO_WAL else S_BRUTTO_WAL - VAT_WAL end as NETTO_WAL "
           "from (select *, "
           "case when WG_NETTO = 1 then kv_round(S_NETTO * STAWKA / 100.0, 2) "
           "else kv_round(S_BRUTTO * STAWKA / (100.0 + STAWKA), 2) end as VAT_PLN, "
           "case when WG_NETTO = 1 then kv_round(S_NETTO_WAL * STAWKA / 100.0, 2) "
           "else kv_round(S_BRUTTO_WAL * STAWKA / (100.0 + STAWKA), 2) end as VAT_WAL "
           "from (select p.DATA_VAT as DATA_MOMENTU, d.DATA_KURSU, d.PRZELICZNIK_WAL as KURS, d.SYM_WAL, p.KOD_VAT, "
           "ifnull(s.STAWKA, 0) as STAWKA, case when d.OBLICZANIE_WG_CEN = 'Netto' then 1 else 0 end as WG_NETTO, "
           "case when d.DOK_WAL = 1 and d.PRZELICZNIK_WAL > 0 then 1 else 0 end as WALUTOWY, "
           "kv_round(sum(p.WARTOSC_NETTO), 2) as S_NETTO, kv_round(sum(p.WARTOSC_BRUTTO), 2) as S_BRUTTO, "
           "kv_round(sum(p.WARTOSC_NETTO_WAL), 2) as S_NETTO_WAL, kv_round(sum(p.WARTOSC_BRUTTO_WAL), 2) as S_BRUTTO_WAL, "
           "kv_round(sum(p.DOD_NETTO), 2) as DOD_NETTO "
           "from (select ID_DOK_HANDLOWEGO, DATA_VAT, KOD_VAT, WARTOSC_NETTO, WARTOSC_BRUTTO, WARTOSC_NETTO_WAL, "
           "WARTOSC_BRUTTO_WAL, 0 as DOD_NETTO from POZYCJA_FAKTURY_V where ID_DOK_HANDLOWEGO = :id "
           "union all select k.ID_DOKUMENTU_HANDLOWEGO, dk.DATA_SPRZEDAZY, k.KOD_VAT, k.WARTOSC_NETTO, k.WARTOSC_BRUTTO, "
           "case when dk.DOK_WAL = 1 and ifnull(dk.KOSZTY_W_PLN, 0) <> 1 then k.WARTOSC_NETTO else 0 end, "
           "case when dk.DOK_WAL = 1 and ifnull(dk.KOSZTY_W_PLN, 0) <> 1 then k.WARTOSC_BRUTTO else 0 end, "
           "case when dk.DOK_WAL = 1 and dk.KOSZTY_W_PLN = 1 then k.WARTOSC_NETTO else 0 end "
           "from KOSZT_DOK_HANDL k join DOKUMENT_HANDLOWY dk on dk.ID_DOKUMENTU_HANDLOWEGO = k.ID_DOKUMENTU_HANDLOWEGO "
           "where k.ID_DOKUMENTU_HANDLOWEGO = :id and k.BEZ_WPLYWU_NA_VAT = 0) p "
           "join DOKUMENT_HANDLOWY d on d.ID_DOKUMENTU_HANDLOWEGO = p.ID_DOK_HANDLOWEGO "
           "left join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT "
           "where p.ID_DOK_HANDLOWEGO = :id group by p.DATA_VAT, p.KOD_VAT) sumy) stawki) tabela) wynik "
           "order by DATA_MOMENTU, KOD_VAT"});

// Payments of a chain of advance invoices. Mode 0: the earlier invoices of the chain (before the
// document); 1: this document's own payments; 2 and 3 (a correction of an advance invoice with the
// advance invoice as the chain, a final invoice with its chain): the advance invoices of the chain
// and their corrections before the document. Columns: date,
// document text, currency, amount paid, amount of the invoice (PLN), date and number of the
// financial document, amount paid and of the invoice in the currency, the invoice's currency amount.
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_ZaplatyDoFakturyZalKon",
    .parameters = {"id", "id_lancucha", "tryb"},
    .sql = "select d.DATA_WYSTAWIENIA as DATA, d.NUMER as TRESC, d.SYM_WAL, ifnull(i.KWOTA, 0) as KWOTA, "
           "d.WARTOSC_BRUTTO, ifnull(f.DATA, 0) as DATA_DOK_FIN, ifnull(f.NUMER, '') as NUMER_DOK_FIN, "
           "ifnull(i.KWOTA_WAL, 0) as KWOTA_WAL, d.ID_DOKUMENTU_HANDLOWEGO, d.WARTOSC_BRUTTO_WAL "
           "from DOKUMENT_HANDLOWY d "
           "left join ROZRACHUNEK r on r.TYP_DOK = 'h' and r.ID_DOKUMENTU = d.ID_DOKUMENTU_HANDLOWEGO "
           "left join INTER_FIN_ROZRACH i on i.ID_ROZRACHUNKU = r.ID_ROZRACHUNKU "
           "left join DOKUMENT_FINANSOWY f on f.ID_DOKUMENTU_FINANSOWEGO = i.ID_DOKUMENTU_FINANSOWEGO "
           "where (d.ID_FZAL_ORG = :id_lancucha or d.ID_DOKUMENTU_HANDLOWEGO = :id_lancucha) "
           "and ((:tryb = 0 and d.ID_DOKUMENTU_HANDLOWEGO < :id) or (:tryb = 1 and d.ID_DOKUMENTU_HANDLOWEGO = :id) "
           "or (:tryb in (2, 3) and d.ID_DOKUMENTU_HANDLOWEGO < :id and d.TRYBREJESTRACJI = 3)) "
           "order by d.ID_DOKUMENTU_HANDLOWEGO, f.DATA"});

// Serial numbers and expiry dates of an issue position: those of the receipt deliveries it was
// taken from (HIST_MAG_POM_POZ), with the quantity taken from each, or, for a position without a
// recorded delivery, its own. The second argument narrows them to one receipt position (0: any);
// an issue position of 0 asks for that receipt position's own number and date, with quantity 0
// (the caller knows the quantity of the delivery it prints).
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajNrSeriiDateWaznosciPozRozch",
    .parameters = {"id_pozycji", "id_pozycji_przychodu"},
    .columns = {{"NR_SERII", "VARCHAR(40)"}, {"DATA_WAZNOSCI", "INTEGER"}, {"ILOSC", "DECIMAL(15,4)"}},
    .sql = "select h.NR_SERII, h.DATA_WAZNOSCI, h.ILOSC from HIST_MAG_POM_POZ h "
           "where :id_pozycji <> 0 and h.ID_POZ_ROZCH = :id_pozycji and (h.NR_SERII <> '' or h.DATA_WAZNOSCI > 0) "
           "and (:id_pozycji_przychodu = 0 or h.ID_POZ_PRZYCH = :id_pozycji_przychodu) "
           "union all "
           "select p.NR_SERII, p.DATA_WAZNOSCI, p.ILOSC from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "where :id_pozycji <> 0 and p.ID_POZ_DOK_MAG = :id_pozycji and (p.NR_SERII <> '' or p.DATA_WAZNOSCI > 0) "
           "and (:id_pozycji_przychodu = 0 or p.ID_POZ_ORYGINALNEJ = :id_pozycji_przychodu) "
           "and not exists (select 1 from HIST_MAG_POM_POZ x where x.ID_POZ_ROZCH = p.ID_POZ_DOK_MAG) "
           "union all "
           "select p.NR_SERII, p.DATA_WAZNOSCI, 0 from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "where :id_pozycji = 0 and p.ID_POZ_DOK_MAG = :id_pozycji_przychodu "
           "and (p.NR_SERII <> '' or p.DATA_WAZNOSCI > 0)"});

// The VAT table of a warehouse document: one row per VAT code of its positions (code, net, VAT),
// from the highest rate. "Netto": the net values summed and the VAT of the sum; "Brutto": the
// gross values summed, the VAT taken out of the sum and the net what remains. Values keep the
// positions' signs (a correction's returns are negative).
KV_DB_STAND_IN(TableFunction{
    .name = "VN_Func_PodajTabVatuMag",
    .parameters = {"id_dokumentu", "tryb"},
    .columns = {{"KOD_VAT", "VARCHAR(2)"}, {"NETTO", "DECIMAL(15,2)"}, {"VAT", "DECIMAL(15,2)"}},
    .sql = "select x.KOD_VAT, "
           "case when upper(:tryb) = 'BRUTTO' then x.BRUTTO - round(x.BRUTTO * x.STAWKA / (100 + x.STAWKA), 2) "
           "else x.NETTO end as NETTO, "
           "case when upper(:tryb) = 'BRUTTO' then round(x.BRUTTO * x.STAWKA / (100 + x.STAWKA), 2) "
           "else round(x.NETTO * x.STAWKA / 100, 2) end as VAT "
           "from (select p.KOD_VAT, ifnull(max(s.STAWKA), 0) as STAWKA, round(sum(p.WARTOSC_NETTO), 2) as NETTO, "
           "round(sum(p.WARTOSC_BRUTTO), 2) as BRUTTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p "
           "left join STAWKA_VAT s on s.KOD_VAT = p.KOD_VAT where p.ID_DOK_MAGAZYNOWEGO = :id_dokumentu "
           "group by p.KOD_VAT) x order by x.STAWKA desc, x.KOD_VAT"});

// The delivery address of a document of a kind: 1 a warehouse document, 2 an order; its
// contractor's delivery place under the caption "Miejsce dostawy:", as lines of text (name,
// street, postal code and town). '' for a document without a delivery place or of another kind.
KV_DB_STAND_IN(ScalarFunction{
    .name = "VN_Func_PodajAdresDostawy",
    .parameters = {"id_dokumentu", "rodzaj"},
    .returns = "VARCHAR(400)",
    .sql = "select 'Miejsce dostawy:' || char(13, 10) || "
           "trim(m.NAZWA) || case when trim(m.ULICA_LOKAL) <> '' then char(13, 10) || trim(m.ULICA_LOKAL) else '' end || "
           "char(13, 10) || trim(trim(m.KOD_POCZTOWY) || ' ' || trim(m.MIEJSCOWOSC)) "
           "from MIEJSCE_DOSTAWY m where m.ID_MIEJSCA_DOSTAWY = case :rodzaj "
           "when 1 then (select d.ID_MIEJSCA_DOSTAWY from DOKUMENT_MAGAZYNOWY d where d.ID_DOK_MAGAZYNOWEGO = :id_dokumentu) "
           "when 2 then (select z.ID_MIEJSCA_DOSTAWY from ZAMOWIENIE z where z.ID_ZAMOWIENIA = :id_dokumentu) end"});

}  // namespace
}  // namespace kv::productdb
