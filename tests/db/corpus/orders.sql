-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select  dbo.VN_Func_PodajAdresDostawy(5,2)
select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=5 order by k.kod_egzemplarza
select p.jednostka,sum(round(p.zamowiono,4)) from pozycja_zamowienia_v p                  where p.id_zamowienia=5 group by p.jednostka
select k.kod_egzemplarza from KOD_EGZEMPLARZA K where k.id_POZYCJI_zamowienia=5 and k.id_pozycji_dok_mag>0 order by k.kod_egzemplarza
select WARTOSC_NETTO from ZAMOWIENIE where id_zamowienia=5
select WARTOSC_BRUTTO from ZAMOWIENIE where id_zamowienia=5
select WARTOSC_NETTO_WAL from ZAMOWIENIE where id_zamowienia=5
select WARTOSC_BRUTTO_WAL from ZAMOWIENIE where id_zamowienia=5
select tel_kom from kontakt with (nolock) where id_kontaktu=5
select nazwa from serwis_zlecenie_typ where ID_SERWIS_ZLECENIE_TYP=5
select top 1 IMIE_1+' '+NAZWISKO from pracownik where id_uzytkownika=5
select       p.artykul_nazwa, a.indeks_katalogowy, p.jednostka, p.ilosc_przeliczona, p.cena_netto, p.kod_vat, p.cena_brutto,p.wartosc_netto,p.wartosc_brutto from serwis_pozycja_kosztorysu_v p with (nolock) inner join artykul a on (p.id_artykulu=a.id_artykulu) where p.id_serwis_zlecenie =5 order by p.id_pozycji_kosztorysu
select count(*) from ZAMOWIENIE_V A where 1=1
select count(*) from pozycja_zamowienia where id_zamowienia=5
select count(*) from ZAMOWIENIA_ARTYKULU_V A where 1=1
select count(*) from zaznaczone where uzycie=500 and id_sesji=5 and a.id_zadania in (select id from zaznaczone where uzycie=500 and id_sesji=5)
select count(*) from crm_zadanie A where 1=1

-- order state per article: a comma join followed by a left join
select a.ID_ARTYKULU, A.NAZWA, j.skrot, A.STAN, A.ILOSC_EDYTOWANA, A.ZAREZERWOWANO, sum(case when pz.typ=2 then pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p4, sum(case when pz.typ=1 then pz.ZAMOWIONO-pz.ZREALIZOWANO else 0 end) as p5 from Jednostka J, Artykul A left join POZYCJA_ZAMOWIENIA pz on (a.id_artykulu=pz.id_artykulu and pz.trybrejestracji=0)  where j.id_jednostki=a.id_jednostki and A.Rodzaj<>'Usługa' and a.id_magazynu=1 GROUP BY a.ID_ARTYKULU,A.STAN,A.ILOSC_EDYTOWANA,A.ZAREZERWOWANO,A.RODZAJ,A.NAZWA,j.skrot order by a.nazwa
select p.numer, pz.ilosc, a.nazwa from POZYCJA_ZAMOWIENIA_V pz,ARTYKUL a  where a.ID_ARTYKULU=pz.ID_ARTYKULU and pz.id_zamowienia=6 order by pz.lp
select a.numer, a.data, k.nazwa from zamowienie a, kontrahent k where a.id_kontrahenta=k.id_kontrahenta AND A.ID_ZAMOWIENIA in (select P.id_zamowienia from pozycja_zamowienia p where p.id_artykulu = 44) order by a.data desc
select p.jednostka,sum(round(p.zamowiono,4)) from pozycja_zamowienia p where p.id_zamowienia=6 group by p.jednostka 
select imie_1+' '+nazwisko from pracownik with (nolock) where id_pracownika=3
select tel_kom from kontakt with (nolock) where id_kontaktu=9
select a.temat, b.nazwa, a.termin from crm_zadanie a with (nolock) inner join crm_zadanie_typ b with (nolock) on ( a.id_typu=b.id_typu) where a.id_zadania in (select id from zaznaczone where uzycie=500 and id_sesji=3) order by a.termin
select k.id_pozycji_dok_mag from kod_egzemplarza k where k.id_kontrahenta = 4 and k.id_pozycji_dok_mag is null 
select count(*) from ZAMOWIENIA_ARTYKULU_V A where  A.id_artykulu = 44 and j.ID_ARTYKULU is null 
