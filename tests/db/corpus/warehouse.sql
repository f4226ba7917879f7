-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select top 1 ID_DOK_MAGAZYNOWEGO from SERWIS_POZYCJA_KOSZTORYSU_V where ID_SERWIS_ZLECENIE=5 and ID_POZ_DOK_MAG>0 and FAKTUROWANA=0
select 1 from dokument_handlowy where id_dokumentu_handlowego=5 and trybrejestracji=3
select count(*) from pozycja_dokumentu_magazynowego A where 1=1
select symbol+' ( '+nazwa+' )' from magazyn with (nolock) where id_magazynu =5
select numer+' z dnia '+convert(varchar(10),convert(datetime,dh.data_wystawienia-36163),120) from dokument_handlowy dh where dh.id_fzal_org=5 order by dh.id_dokumentu_handlowego asc
select  dbo.VN_Func_PodajAdresDostawy(5,1)
select skrot from jednostka  with (nolock)  where id_jednostki=5
select skrot,przelicznik from jednostka with (nolock) where id_jednostki=5
select * from  dbo.VN_Func_PodajNrSeriiDateWaznosciPozRozch (0,5)
select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from pozycja_dokumentu_magazynowego p                  where p.id_dok_magazynowego=5 group by p.jednostka
select numer from dokument_magazynowy with (nolock) where id_dok_magazynowego=5
select dm.numer from dokument_magazynowy dm where dm.id_dok_oryginalnego=5 and dm.id_dok_magazynowego<=5 and dm.id_dok_magazynowego<> 5order by dm.id_dok_magazynowego
Select sum(ilosc) from pozycja_dokumentu_magazynowego where Rodzaj_Pozycji='R' and Id_Dok_Magazynowego=5
Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and RodzajPozycji='R' and IdDokumentuMagazynowego=5
Select sum(ilosc) from widok_pozycjastanu where PozycjaKorekty=1 and RodzajPozycji='R' and IdDokumentuHandlowego=5
select count(1) from pozycja_dokumentu_magazynowego A where 1=1
select symbol+' ( '+nazwa+' )' from magazyn where id_magazynu =5
select numer from dokument_magazynowy where id_dok_magazynowego=5
select cena_netto,cena_brutto,ilosc,przelicznik,rabat,rabat2 from pozycja_dokumentu_magazynowego where id_poz_dok_mag=5
select count(*) from pozycja_dokumentu_magazynowego p with (nolock) where p.id_dok_magazynowego=5
select * from dbo.VN_Func_PodajTabVatuMag(5,'abc')
select forma_platnosci,termin_platnosci from rozrachunek_mag_v where typ_dok='m' and id_nag_dok_m=5
select skrot from jednostka where id_jednostki=5
select skrot,przelicznik from jednostka where id_jednostki=5
select 1 from zaznaczone where uzycie=4 and id_sesji=5
select numer from dokument_handlowy where id_dokumentu_handlowego in (select id from zaznaczone where uzycie=4 and id_sesji=5)
select numer from dokument_magazynowy where id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=5)
select count(*) from pozycja_dokumentu_magazynowego A,dokument_magazynowy d where a.id_dok_magazynowego=d.id_dok_magazynowego and 1=1 and (A.RODZAJ_POZYCJI='P' and A.RODZAJ_ARTYKULU<>'O' or A.POZ_KOREKTY is not null or d.dok_korekty=1)
select NAZWISKO+' '+isnull(IMIE_1,'') from pracownik where id_pracownika=5
select p.jednostka,sum(round(p.ilosc/p.przelicznik,4)) from pozycja_dokumentu_magazynowego p inner join dokument_magazynowy d on (p.id_dok_magazynowego=d.id_dok_magazynowego)where 1=1 group by p.jednostka
Select sum(p.ilosc) from pozycja_dokumentu_magazynowego p where p.Rodzaj_Pozycji='P' and 1=1
select count(1) from pozycja_dokumentu_magazynowego p where 1=1
select kod_vat,netto,vat from inter_dokh_vat_v where id_dokumentu_handlowego

-- the packaging settlement and the collective issue document
select a.nazwa, p.jednostka, sum(p.opakowania_wydano), sum(p.opakowania_przyjeto), sum(p.opakowania_wydano) - sum(p.opakowania_przyjeto) from pozycja_dokumentu_magazynowego p inner join artykul a on (p.id_artykulu = a.id_artykulu) inner join dokument_magazynowy d on (p.id_dok_magazynowego=d.id_dok_magazynowego)where d.id_ro=31 and p.rodzaj_artykulu='O' group by a.nazwa, p.jednostka order by a.nazwa
select a.nazwa, p.jednostka, p.kod_vat, sum(p.ilosc), p.przelicznik, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,min(p.id_poz_dok_mag) id_poz,a.jed_wagi,a.waga, p.data_waznosci, p.nr_serii ,a.id_jednostki,a.id_jednostki_sprz ,sum(p.opakowania_wydano),sum(p.opakowania_przyjeto) from pozycja_dokumentu_magazynowego p inner join artykul a on (p.id_artykulu=a.id_artykulu) where p.id_dok_magazynowego in (select id from zaznaczone where uzycie=1 and id_sesji=3) group by a.nazwa, p.jednostka, p.kod_vat, p.przelicznik, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.rabat2,a.lokalizacja,a.jed_wagi,a.waga, p.data_waznosci, p.nr_serii ,a.id_jednostki,a.id_jednostki_sprz order by id_poz
select dm.numer from dokument_magazynowy dm where dm.id_dok_oryginalnego= 31 and dm.id_dok_magazynowego<=33 and dm.id_dok_magazynowego<> 33order by dm.id_dok_magazynowego

-- the receipt document
select a.nazwa, p.jednostka, p.kod_vat,p.cena_netto, p.cena_brutto,p.ilosc,p.przelicznik, a.indeks_katalogowy, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,a.swwku,a.lokalizacja,p.czb_marza,a.stan from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu)  where p.id_dok_magazynowego = 5 order by p.id_poz_dok_mag
select case when isnull(ck.nazwa_artykulu,'')<>'' then ck.nazwa_artykulu else case when isnull(ci.nazwa_artykulu,'') = '' then a.NAZWA else ci.nazwa_artykulu end end, p.jednostka,  a.vat_sprzedazy,ca.cena_netto, ca.cena_brutto,p.ilosc,p.przelicznik, a.indeks_handlowy+' '+case when isnull(ck.indeks,'')<>'' then ck.indeks else case when isnull(ci.indeks,'')='' then a.INDEKS_KATALOGOWY else ci.indeks end end,p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,'',a.lokalizacja,p.czb_marza,a.stan from pozycja_dokumentu_magazynowego p INNER JOIN      artykul a ON (p.id_artykulu = a.id_artykulu) LEFT OUTER JOIN CENNIK_INDYWIDUALNY ci ON (ci.ID_ARTYKULU = a.id_artykulu and ci.ID_GRUPY = 5 and ci.SPRZEDAZ_ZAKUP=1 ) LEFT OUTER JOIN CENNIK_KONTRAHENTA ck ON (ck.ID_ARTYKULU = a.id_artykulu and ck.ID_KONTRAHENTA = 5 and ck.SPRZEDAZ_ZAKUP=1 ) LEFT OUTER JOIN CENA_ARTYKULU_V ca ON (ca.ID_ARTYKULU = p.ID_ARTYKULU and ca.ID_CENY=1) where p.id_dok_magazynowego = 5 and p.poz_korekty=1 order by a.nazwa
select a.nazwa, p.jednostka, h.kod_vat,case when h.ilosc=0 then 0 else round(h.wartosc_zakupu/h.ilosc,2) end,case when h.ilosc=0 then 0 else round(h.wartosc_zakupu_brutto/h.ilosc,2) end,h.ilosc,p.przelicznik, a.KOD_KRESKOWY, p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,a.plu,a.lokalizacja,p.czb_marza,a.stan from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu) inner join  HIST_MAG_POM_POZ h on (p.id_poz_dok_mag=h.id_poz_rozch) where p.id_dok_magazynowego = 5 and p.RODZAJ_POZYCJI='R'  order by a.lokalizacja
select a.nazwa, p.jednostka, a.vat_sprzedazy,p.cn_sprz_pz, p.cb_sprz_pz,p.ilosc,p.przelicznik, '',p.rodzaj_artykulu, p.rabat,a.nazwa2,p.opis,p.rodzaj_pozycji,p.id_poz_dok_mag,p.rabat2,p.nr_serii,p.data_waznosci,p.id_poz_korygowanej,a.KOD_cn,a.lokalizacja,p.czb_marza,a.stan from artykul a INNER JOIN pozycja_dokumentu_magazynowego p ON (p.id_artykulu = a.id_artykulu)  where p.id_dok_magazynowego = 5 order by a.kod_kreskowy
select count(*) from pozycja_dokumentu_magazynowego p with (nolock) where p.id_dok_magazynowego=5 and p.RODZAJ_POZYCJI='R' 
select p.jednostka,sum(round(p.ilosc/case when p.przelicznik=0 then 1 else p.przelicznik end,4)) from pozycja_dokumentu_magazynowego p                  where p.id_dok_magazynowego=5  and p.rodzaj_pozycji='P' group by p.jednostka 
