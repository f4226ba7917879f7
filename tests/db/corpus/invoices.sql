-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select dbo.VN_Func_UstalOpisFaktury2013(5,'z')
select ID_DOK_KORYGOWANEGO, ID_DOK_ORYGINALNEGO from DOKUMENT_HANDLOWY where ID_DOKUMENTU_HANDLOWEGO =5
select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy a,dokument_handlowy b where a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=5 and b.id_dokumentu_handlowego<5 order by b.id_dokumentu_handlowego
select t.sygnatura from typ_dokumentu_handlowego t,dokument_handlowy d where t.id_typu=d.id_typu and d.id_dokumentu_handlowego=5
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_firmy r INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku =5
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r INNER JOIN banki b on (b.id_banku = r.id_banku) where r.id_rachunku in (select id_rachunku from kontrahent where id_kontrahenta=5)
select miejsce_wystawienia from magazyn where id_magazynu=5
select KOD_VAT, NETTO, VAT from INTER_DOKH_VAT where ID_DOKUMENTU_HANDLOWEGO =5
select NAZWA,WARTOSC_POTRACENIA,WARTOSC_ODNIESIENIA from POTRACENIA_NA_FUNDUSZE_PR_ART_ROL_V where id_dokumentu_handlowego=5 order by nazwa asc
select distinct 5 from zamowienie z with (nolock),pozycja_zamowienia tpz with (nolock),pozycja_dokumentu_magazynowego pdm with (nolock) where tpz.id_pozycji_zamowienia=pdm.id_poz_zam and         z.id_zamowienia=tpz.id_zamowienia and         pdm.id_dok_magazynowego in (5)
Call KT_Faktura_Pre (5,1,1,80010,3)
select dbo.VN_Func_UstalOpisFaktury2013(5,'s')
select miejsce_wystawienia from magazyn with (nolock) where id_magazynu=5
select id_rozrachunku from rozrachunek_mag_v where id_firmy=5 and id_nag_dok_m=5 and typ_dok='h'
select dbo.VN_Func_UstalOpisFaktury(5,'z')
select d.NUMER, d.DATA, m.NAZWA from DOKUMENT_MAGAZYNOWY d with (nolock), MAGAZYN m with (nolock) where d.ID_DOKUMENTU_HANDLOWEGO=5 and d.ID_MAGAZYNU=m.ID_MAGAZYNU
select b.NUMER, b.DATA_WYSTAWIENIA, b.DATA_SPRZEDAZY from dokument_handlowy a with (nolock) ,dokument_handlowy b with (nolock)  where a.id_dokumentu_handlowego=b.id_dok_korygowanego and a.id_dok_oryginalnego=5 and b.id_dokumentu_handlowego<5 order by b.id_dokumentu_handlowego
select t.sygnatura from typ_dokumentu_handlowego t with (nolock) ,dokument_handlowy d with (nolock)  where t.id_typu=d.id_typu and d.id_dokumentu_handlowego=5
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_firmy r  with (nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku =5
select r.numer_rachunku, b.nazwa, r.lk, r.sym_waluty from rachunek_kontrahenta r  with (nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku in (select id_rachunku from kontrahent where id_kontrahenta=5)
select KOD_VAT, NETTO, VAT, netto_wal, vat_wal from inter_dokh_vat_v with (nolock) where ID_DOKUMENTU_HANDLOWEGO =5
select pk.id_poz_dok_mag
select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from koszt_dok_handl  with (nolock) where id_dokumentu_handlowego=5 and bez_wplywu_na_vat=0 order by id_kosztu
select sum(i.NETTO_WAL),sum(i.NETTO), sum(i.VAT)  from inter_dokh_vat_v i, DOKUMENT_HANDLOWY d where d.id_dokumentu_handlowego=i.id_dokumentu_handlowego and d.ID_DOK_ORYGINALNEGO =5 and d.ID_DOKUMENTU_HANDLOWEGO <=5
select k.kod_egzemplarza from KOD_EGZEMPLARZA K  with (nolock) where k.id_POZYCJI_dok_mag=5 order by k.kod_egzemplarza
select count(1)  from INTER_DOKH_FUNDUSZ_RR i INNER JOIN FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy a INNER JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where 1=1 and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO
select  case when isnull(k.nazwa_pelna,'')='' then k.nazwa else k.nazwa_pelna end, a.data_wystawienia, i.WARTOSC_ODNIESIENIA, i.WARTOSC_POTRACENIA, a.numer, a.typ_dokumentu,  i.ID_FPROM,  f.NAZWA  from INTER_DOKH_FUNDUSZ_RR i INNER JOIN FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy a INNER JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta  where 1=1 and a.dok_handlowy = 1 and i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO
select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, a.PKWIU
select a.NAZWA, a.PKWIU
select p.KOD_VAT, ROUND(p.S_BRUTTO - p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2), ROUND(p.S_BRUTTO * v.STAWKA / (v.STAWKA + 100),2)  from (select KOD_VAT, sum (round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_brutto * (1 + RABAT / 100) * (1 + RABAT2 / 100),2),2)) s_brutto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO =5 and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT
select p.KOD_VAT, p.s_netto, round(p.s_netto * v.STAWKA / 100,2)  from (select KOD_VAT, sum (round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_netto * (1 + RABAT / 100) * (1 + RABAT2 / 100),2),2)) s_netto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO =5 and   RODZAJ_ARTYKULU <> 'O' group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT
select case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end, case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, p.cena_netto from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY =5) where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=5
select a.NAZWA, a.INDEKS_KATALOGOWY, p.OPAKOWANIA_PRZYJETO/p.PRZELICZNIK, p.OPAKOWANIA_WYDANO/p.PRZELICZNIK, p.cena_netto from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a where p.ID_ARTYKULU=a.ID_ARTYKULU and p.RODZAJ_ARTYKULU='O' and p.ID_DOK_HANDLOWEGO=5
select numer, data_wystawienia, wartosc_brutto, pozostalo, termin_plat from dokument_handlowy where id_platnika =5 and   typ_platnika = 'k' and   pozostalo > 0 and   pozostalo * rodzaj_plat > 0 and   id_dokumentu_handlowego <> 5 order by termin_plat
select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from pozycja_dokumentu_magazynowego p                  where p.id_dok_handlowego=5 group by p.jednostka
select sum(i.NETTO),sum(i.NETTO), sum(i.VAT)  from inter_dokh_vat_v i, DOKUMENT_HANDLOWY d where d.id_dokumentu_handlowego=i.id_dokumentu_handlowego and d.ID_DOK_ORYGINALNEGO =5 and d.ID_DOKUMENTU_HANDLOWEGO <=5
select count(*)  from koszt_dok_handl where id_dokumentu_handlowego=5 and bez_wplywu_na_vat=0
select nazwa,ilosc,cena_netto,cena_brutto,kod_vat,wartosc_netto,wartosc_brutto  from koszt_dok_handl where id_dokumentu_handlowego=5 and bez_wplywu_na_vat=0 order by id_kosztu
select p.KOD_VAT, p.netto, p.vat, p.netto_wal, p.vat_wal  from inter_dokh_vat_v p inner join stawka_vat s on (p.kod_vat=s.kod_vat) where p.ID_DOKUMENTU_HANDLOWEGO =5 order by s.stawka desc,s.kod_vat asc

-- the RR invoice: gross amounts per rate, the group id glued to a keyword
select p.KOD_VAT, p.s_brutto from (select KOD_VAT, sum (round(ROUND(ILOSC / PRZELICZNIK,4) * ROUND(cena_brutto * (1 + RABAT / 100) * (1 + RABAT2 / 100),2),2)) s_brutto  from POZYCJA_DOKUMENTU_MAGAZYNOWEGO  where ID_DOK_HANDLOWEGO = 21 group by KOD_VAT) p, STAWKA_VAT v  where p.KOD_VAT = v.KOD_VAT order by v.stawka desc
select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, MIN(p.ID_POZ_DOK_MAG) ID_POZ_DOK_MAG, sum(p.ILOSC/p.PRZELICZNIK) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p, ARTYKUL a LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY=3and ci.SPRZEDAZ_ZAKUP=1) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 8) where p.ID_ARTYKULU = a.ID_ARTYKULU and p.ID_DOK_HANDLOWEGO = 21 group by a.NAZWA, ci.nazwa_artykulu, ck.nazwa_artykulu order by id_poz_dok_mag
-- the RR correction: positions with their sign, a constant-false filter
select p.nazwa_artykulu, case when p.RODZAJ_POZYCJI='P' then pf.ILOSC else -pf.ILOSC end, dbo.ZD_Func_PotraceniaPoKorekcieRR(p.ID_POZ_DOK_MAG) from POZYCJA_DOKUMENTU_MAGAZYNOWEGO p inner join POZYCJA_FAKTURY_V pf on (p.id_poz_dok_mag = pf.id_poz_dok_mag) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = p.id_artykulu and ci.ID_GRUPY = 3and ci.sprzedaz_zakup=0) where isnull(p.ID_POZ_ORYGINALNEJ,0)<>0 and p.ID_DOK_HANDLOWEGO = 22 and 1=0
-- the RR invoice list: joins after a comma join
select a.NUMER, a.DATA_WYSTAWIENIA, k.NAZWA, f.NAZWA, i.KWOTA from INTER_DOKH_FUNDUSZ_RR i INNER JOIN FUNDUSZ_PROMOCJI_ART_ROLNYCH f ON i.ID_FPROM = f.ID_FPROM,  dokument_handlowy a INNER JOIN kontrahent k ON a.id_kontrahenta = k.id_kontrahenta where i.ID_DOKUMENTU_HANDLOWEGO = a.ID_DOKUMENTU_HANDLOWEGO and  a.data_wystawienia between 80000 and 80030 order by a.DATA_WYSTAWIENIA
-- the margin invoice
select * from dbo.VN_Func_PodajWartosciMarzy(21,'Brutto')
select * from dbo.VN_Func_PodajMomentyFaktury(21)
select dbo.VN_Func_UstalOpisFaktury2013(21,'z')
select r.numer_rachunku, b.nazwa , r.lk, r.sym_waluty,r.sym_kraju,b.swift from rachunek_firmy r  with (nolock) INNER JOIN banki b  with (nolock) on (b.id_banku = r.id_banku) where r.id_rachunku = 2 and 1=0
Call KT_Faktura_Pre (21,1,1,80010,3)
