// The data library's whole road on the demo database: a trade document with its contractor through
// a view filtered by a bound id, the company's addresses walked in key order, a statement's rows
// read from VAX.
#include "demo_database.h"

namespace kv::kelda {
namespace {

using DataLibrary = DemoDatabase;

TEST_F(DataLibrary, DocumentAddressesAndResultFileOnTheDemoDatabase) {
  GLO.ID_FIRMY = 1;
  // 1. the invoice and its buyer, as the invoice printout reads them
  std::string id = Value("select min(d.ID_DOKUMENTU_HANDLOWEGO) from DOKUMENT_HANDLOWY d join "
                         "TYP_DOKUMENTU_HANDLOWEGO t on t.ID_TYPU = d.ID_TYPU where t.SYGNATURA = 'FV'");
  {
    BindScope scope;
    double idDok = std::stod(id);
    BIND("id_dok_handl", &idDok);
    View v = View::Of<DOKUMENT_HANDLOWY_RAP>();
    v.InnerJoin("KONTRAHENT", "KON:ID_KONTRAHENTA = DOKHRAP:ID_KONTRAHENTA");
    v.OuterJoin("KONTRAHENT3", "KON3:ID_KONTRAHENTA = DOKHRAP:ID_PLATNIKA");
    v.SetFilter("DOKHRAP:ID_DOKUMENTU_HANDLOWEGO = id_dok_handl");
    ASSERT_EQ(v.Open(), 0) << ERROR();
    ASSERT_EQ(v.Next(), 0) << FILEERROR();
    EXPECT_EQ(DOKHRAP.NUMER.str(), Value("select NUMER from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id));
    EXPECT_EQ(DOKHRAP.ID_KOREKTY, std::stoi(Value("select isnull(max(ID_DOKUMENTU_HANDLOWEGO), " + id +
                                                  ") from DOKUMENT_HANDLOWY where ID_DOK_KORYGOWANEGO = " + id)));
    EXPECT_EQ(KON.ID_KONTRAHENTA, DOKHRAP.ID_KONTRAHENTA);
    EXPECT_EQ(KON3.ID_KONTRAHENTA, DOKHRAP.ID_PLATNIKA);
    EXPECT_FALSE(KON.NAZWA_PELNA.empty());
    EXPECT_EQ(v.Next(), kErrRecordNotAvailable);
    v.Close();
  }
  // 2. the company's addresses in the order of ADRSYFIR_IDFIR_DATA
  auto& a = Access<ADRESY_FIRMY>();
  ASSERT_EQ(a.Open(), 0);
  a.Clear();
  ADRFIR.ID_FIRMY = GLO.ID_FIRMY;
  ASSERT_EQ(a.SetAt(ADRSYFIR_IDFIR_DATA), 0);
  std::vector<std::string> walk;
  while (a.Next() == 0 && ADRFIR.ID_FIRMY == GLO.ID_FIRMY)
    walk.push_back(ADRFIR.RODZAJ.str() + " " + DayToIso(ADRFIR.DATA_OD) + " " + ADRFIR.MIEJSCOWOSC.str());
  EXPECT_EQ(walk, (std::vector<std::string>{"K 2015-03-01 Poznań", "S 2015-03-01 Gutowo Wielkie",
                                            "S 2023-04-01 Września", "S 2024-09-01 Września"}));
  a.Close();
  // 3. a statement's rows in VAX
  ResultFile& vax = ResultFileOf(ResultFileId::VAX);
  ASSERT_EQ(vax.SetSql("select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s on "
                       "(p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO = " + id + " order by s.stawka desc,s.kod_vat asc"),
            0)
      << FILEERROR();
  Decimal net, vat;
  int rows = 0;
  while (vax.Next() == 0) {
    ++rows;
    net += *Decimal::Parse(VAX.P2.str());
    vat += *Decimal::Parse(VAX.P3.str());
  }
  EXPECT_GT(rows, 0);
  EXPECT_EQ(net.toString(2), Value("select WARTOSC_NETTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id));
  EXPECT_EQ((net + vat).toString(2), Value("select WARTOSC_BRUTTO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO = " + id));
  vax.Close();
}

}  // namespace
}  // namespace kv::kelda
