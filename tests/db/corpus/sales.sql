-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select top 1 ID_DOK_HANDLOWEGO from SERWIS_POZYCJA_KOSZTORYSU_V where ID_SERWIS_ZLECENIE=5 and ID_POZ_DOK_MAG>0
select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=5
select ID_FZAL_ORG from DOKUMENT_MAGAZYNOWY where ID_DOK_MAGAZYNOWEGO=5
select id_rozrachunku from rozrachunek_mag_v with (nolock) where id_firmy=5 and id_nag_dok_m=5 and typ_dok='h'
select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=5 and kod_vat<>'0'
Call KT_Faktura_Pre (5,5,5,5,5)
Call SL_Rachunek_Pre (5,1,1,80010,3)
select dbo.ZD_Func_IleMomentowVAT(5)
select count(*) from inter_fin_rozrach where id_rozrachunku=5 and czy_powstaje_rozrachunek=2
select a.nazwa_pelna,a.ULICA_LOKAL,a.KOD_POCZTOWY,a.MIEJSCOWOSC,a.NIP,a.REGON,a.SYM_KRAJU,a.PLATNIK_VAT,a.PESEL  from dbo.VN_Func_AdresKontrahenta(5,5) a
select top 1 przelicznik_wal_vat from dokument_magazynowy where id_dokumentu_handlowego=5 order by id_dok_magazynowego
select dbo.VN_Func_UstalOpisFaktury(5,'s')
select dbo.ZD_Func_Ascii2EAN13('abc')
select count(1) from pozycja_dokumentu_magazynowego where id_dok_handlowego=5 and rodzaj_artykulu='O'
select p.KOD_VAT, p.netto_wal, p.vat_wal, p.vat  from inter_dokh_vat p inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5
select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat p inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5
select p.KOD_VAT, p.netto_wal, p.vat_wal, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5
select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5
select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum (5) s_brutto  from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO =5 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc
select dbo.ZD_Func_CzyDHzZamInternetowego(5)
select d.NUMER, d.DATA, d.MAGAZYN from DOKUMENT_MAGAZYNOWY_V d with (nolock) where d.ID_DOKUMENTU_HANDLOWEGO=5
select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (5,0)
select count(*) from pozycja_dokumentu_magazynowego with (nolock) where id_dok_handlowego=5 and RODZAJ_ARTYKULU<>'O'
select 1 from pozycja_dokumentu_magazynowego where id_dok_handlowego=5 and kod_vat='--'
select * from dbo.VN_Func_PodajMomentyFaktury(5)
select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(5,5,0)
select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(5,5,1)
select id_rozrachunku from rozrachunek_mag_v  with (nolock) where id_firmy=5 and typ_dok='h' and id_nag_dok_m=5
call VN_PodajKwoteRabatuDokHandlowego(5,5,'Brutto')
select distinct opis_ceny from pozycja_dokumentu_magazynowego with (nolock) where id_dok_handlowego=5 and isnull(opis_ceny,'')<>''
select distinct 5 from zamowienie z with (nolock),pozycja_zamowienia tpz with (nolock),pozycja_dokumentu_magazynowego pdm with (nolock)where 1=1
select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from pozycja_dokumentu_magazynowego p with (nolock)    where p.id_dok_handlowego=5 group by p.jednostka
select numer, data_wystawienia, case when sym_wal<>'' then wartosc_brutto_wal else wartosc_brutto end , case when sym_wal<>'' then pozostalo_wal else pozostalo end , termin_platnosci,sym_wal from rozrachunek_v with (nolock)  where id_platnika =5 and   typ_platnika = 'k'
select ID_DOKUMENTU_HANDLOWEGO from DOKUMENT_MAGAZYNOWY with (nolock) where ID_DOK_MAGAZYNOWEGO=5
select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO, ID_KOREKTY_ZBIORCZEJ from DOKUMENT_HANDLOWY with (nolock) where ID_DOKUMENTU_HANDLOWEGO =5
select id_fzal_org from dokument_handlowy with (nolock) where id_dokumentu_handlowego =5
select count(1) from pozycja_dokumentu_magazynowego  with (nolock) where id_dok_handlowego=5 and kod_vat<>'0'
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r  with (nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku=5
select r.numer_rachunku, b.nazwa , r.lk, r.sym_waluty,r.sym_kraju,b.swift from rachunek_firmy r  with (nolock)  INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku =5
select * from dbo.VN_Func_ZaplatyDoFakturyZalKon(5,5,3)
select sygnatura from typ_dokumentu_handlowego with (nolock) where id_typu=5
select t.sygnatura from typ_dokumentu_handlowego t with (nolock) ,dokument_handlowy d  with (nolock) where t.id_typu=d.id_typu and d.id_dokumentu_handlowego=5
call ZD_SumaKorektyZbiorczejPrzed(5)
select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_dok_mag=5 order by k.kod_egzemplarza
select id_typu from typ_dokumentu_handlowego where id_firmy=5 and sygnatura='PR'
call ZD_NadajNumerParagonu(5)
select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end from  ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY =5) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA =5)  where a.ID_ARTYKULU=5
select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select pf.KOD_VAT, sum (pf.wartosc_netto) s_netto  from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO =5 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc
select p.KOD_VAT, p.netto, p.vat  from inter_dokh_vat_v p  inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5 order by s.stawka desc,s.kod_vat asc

-- the VAT table of an invoice priced gross
 select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select pf.KOD_VAT, sum (pf.wartosc_brutto) s_brutto  from POZYCJA_FAKTURY_V pf  where pf.ID_DOK_HANDLOWEGO = 12 and   pf.RODZAJ_ARTYKULU <> 'O' group by pf.KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc
-- earlier advance invoices of a chain
 select f.kod_vat, sum(isnull(f.netto_wal,0)), sum(isnull(f.vat_wal,0)), sum(f.vat)  from inter_dokh_vat_fzal f,stawka_vat v,dokument_handlowy d  where f.ID_DOKUMENTU_HANDLOWEGO = d.ID_DOKUMENTU_HANDLOWEGO and d.ID_DOKUMENTU_HANDLOWEGO < 12 and d.id_fzal_org = 9 and f.KOD_VAT = v.KOD_VAT group by f.kod_vat,v.stawka  order by v.stawka desc
select sum(isnull(netto_wal,0)+isnull(vat_wal,0)) from inter_dokh_vat_fzal where id_dokumentu_handlowego = 12
 select f.kod_vat, isnull(f.netto_wal,0), isnull(f.vat_wal,0), isnull(f.vat,0)  from inter_dokh_vat_fzal f,stawka_vat v  where f.ID_DOKUMENTU_HANDLOWEGO = 12 and f.KOD_VAT = v.KOD_VAT order by v.stawka desc
select isnull((select top 1 numer from dokument_handlowy where id_fzal_org=a.ID_FZAL_ORG and id_dokumentu_handlowego < a.ID_DOKUMENTU_HANDLOWEGO order by ID_DOKUMENTU_HANDLOWEGO desc),''), a.numer from dokument_handlowy a where a.id_dokumentu_handlowego = 12
-- packaging taken back and given out
 select a.NAZWA, a.INDEKS_KATALOGOWY, sum(p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK), sum(p.OPAKOWANIA_WYDANO/p.PRZELICZNIK) , pf.CENA_NETTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=12 group by a.NAZWA, a.INDEKS_KATALOGOWY,pf.CENA_NETTO
 select case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end,  case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, pf.CENA_NETTO from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p,POZYCJA_FAKTURY_V pf, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 2 and ci.sprzedaz_zakup=0) where p.ID_ARTYKULU=a.ID_ARTYKULU and p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=12
-- positions of an invoice with the contractor's own names and bar codes
select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, p.opis, pf.ILOSC, p.JEDNOSTKA, pf.CENA_NETTO, pf.CENA_BRUTTO, pf.RABAT, p.KOD_VAT, dbo.VN_Func_PobierzKodKresArt(a.id_artykulu,p.JEDNOSTKA), a.NAZWA2, a.PKWIU, 0, p.ID_POZ_DOK_MAG, p.data_waznosci, p.nr_serii, pf.wartosc_netto, pf.wartosc_brutto, a.nazwa_certyfikatu from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p , pozycja_faktury_v pf, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 2 and ci.sprzedaz_zakup=0) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 5) where p.ID_ARTYKULU=a.ID_ARTYKULU and  p.id_poz_dok_mag=pf.id_poz_dok_mag and p.RODZAJ_ARTYKULU<>'O' and p.ID_DOK_HANDLOWEGO=12 order by p.ID_POZ_DOK_MAG
-- order numbers settled by an invoice
select distinct z.numer,z.nr_zamowienia_klienta from zamowienie z with (nolock),pozycja_zamowienia tpz with (nolock),pozycja_dokumentu_magazynowego pdm with (nolock)where tpz.id_pozycji_zamowienia=pdm.id_poz_zam and         z.id_zamowienia=tpz.id_zamowienia and         pdm.id_dok_magazynowego in (select id_dok_magazynowego from dokument_magazynowy with (nolock) where ID_DOKUMENTU_HANDLOWEGO    in (select ID_DOKUMENTU_HANDLOWEGO from dokument_handlowy with (nolock) where ID_DOK_ORYGINALNEGO in     (select ID_DOK_ORYGINALNEGO from dokument_handlowy with (nolock) where ID_DOKUMENTU_HANDLOWEGO =12)))  order by z.numer,z.nr_zamowienia_klienta
-- earlier corrections of an invoice
select top 2 b.numer, b.data_wystawienia from dokument_handlowy b where exists (select 1 from dokument_handlowy a where a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego = 10) and b.id_dokumentu_handlowego < 14 and (b.id_dokumentu_handlowego=b.id_dok_oryginalnego or b.id_dokumentu_handlowego = 13) order by b.id_dokumentu_handlowego desc
select distinct b.numer, b.data_wystawienia from dokument_handlowy b, dokument_magazynowy dm1, dokument_magazynowy dm2, dokument_magazynowy dm3 where dm1.ID_DOK_MAGAZYNOWEGO=dm2.id_dok_korygowanego and dm1.id_dok_oryginalnego = dm3.id_dok_oryginalnego and dm3.ID_DOKUMENTU_HANDLOWEGO = 14 and dm2.ID_DOK_MAGAZYNOWEGO<dm3.ID_DOK_MAGAZYNOWEGO and b.id_dokumentu_handlowego = dm2.id_dokumentu_handlowego
-- positions before a correction, only those corrected
select a.NAZWA, '', sum(case when p.RODZAJ_POZYCJI='R' then pf.ILOSC else -pf.ILOSC end), p.JEDNOSTKA, pf.CENA_NETTO, pf.CENA_BRUTTO, pf.RABAT, p.KOD_VAT from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join pozycja_faktury_v pf on (p.id_poz_dok_mag = pf.id_poz_dok_mag) inner join ARTYKUL a on (p.ID_ARTYKULU = a.ID_ARTYKULU) where p.ID_POZ_ORYGINALNEJ is not null and p.ID_DOK_HANDLOWEGO =13 and p.rodzaj_pozycji='R' and p.id_poz_dok_mag in (select pk.id_poz_korygowanej from pozycja_dokumentu_magazynowego pk,pozycja_dokumentu_magazynowego pp where pk.id_dok_handlowego=14 and  pp.id_poz_dok_mag=pk.id_poz_korygowanej and (pp.ilosc<>pk.ilosc or pp.rabat<>pk.rabat or pp.rabat2<>pk.rabat2 or pp.cena_netto<>pk.cena_netto or pp.cena_brutto<>pk.cena_brutto)) group by a.NAZWA, p.JEDNOSTKA, pf.CENA_NETTO, pf.CENA_BRUTTO, pf.RABAT, p.KOD_VAT
select a.NAZWA, p.KOD_VAT from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join ARTYKUL a on (p.ID_ARTYKULU = a.ID_ARTYKULU) where isnull(p.ID_POZ_ORYGINALNEJ,0)<>0 and p.ID_DOK_KORYGUJACEGO_ZBIORCZO =14 and 1=0
-- the retail receipt
select p.kod_vat, sum(round(p.ilosc * p.cena_brutto, 2)) from pozycja_dokumentu_magazynowego p where p.id_dok_handlowego = 12 and p.kod_vat<>'--' group by p.kod_vat order by p.kod_vat
