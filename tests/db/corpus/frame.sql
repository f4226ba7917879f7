-- Statements the library sends, as it sends them (with sample values in place of ids, days and texts).
-- One statement a line; lines starting with "--" are comments; \r\n inside a line stands for a line break.

select top 1 id_wariantu from wariant with (nolock) where id_raportu=5 order by id_raportu,nazwa
select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=5 and dok_zablokowany=1
update dokument_handlowy with (rowlock) set dok_zablokowany=1 where id_dokumentu_handlowego=5 and dok_zablokowany=0
update dokument_magazynowy with (rowlock) set dok_zablokowany=1  where 5=5 and dok_zablokowany=0
update dokument_finansowy with (rowlock) set dok_zablokowany=1  where id_dokumentu_finansowego=5 and dok_zablokowany=0
update zamowienie with (rowlock) set dok_zablokowany=1  where id_zamowienia=5 and dok_zablokowany=0
select id_kontrahenta from dokument_magazynowy where id_dok_magazynowego=5
select id_kontrahenta from dokument_handlowy where id_dokumentu_handlowego=5
select id_kontrahenta from zamowienie where id_zamowienia=5
select id_kontrahenta from serwis_zlecenie where id_serwis_zlecenie=5
select KTORY_MAIL_DO_RAPORTOW,adres_email from kontrahent with (nolock) where  id_kontrahenta=5
select e_mail,e_mail_dw from kontakt with (nolock) where  id_kontrahenta=5 and domyslny=1 and isnull(e_mail,'')<>'' order by id_kontaktu
select e_mail,e_mail_dw from kontakt with (nolock) where  id_kontrahenta=5 and isnull(e_mail,'')<>'' order by id_kontaktu
select count(1) from zaznaczone with (nolock) where uzycie=5 and id_sesji=5
select id from zaznaczone with (nolock) where uzycie=5 and id_sesji=5 order by ID_AUTO
select t.rodzaj from dokument_magazynowy d with (nolock), typ_dokumentu_magazynowego t with (nolock) where t.id_typu=d.id_typu and d.id_dok_magazynowego=5
select t.sygnatura from dokument_finansowy d  with (nolock), typ_dokumentu_finansowego t with (nolock) where t.id_typu=d.id_typu and d.id_dokumentu_finansowego=5
select t.sygnatura from dokument_handlowy d  with (nolock), typ_dokumentu_handlowego t with (nolock) where t.id_typu=d.id_typu and d.id_dokumentu_handlowego=5
select typ_dok,pozostalo from rozrachunek_v with (nolock) where id_rozrachunku=5
select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_ro=5
select id_ro from dokument_magazynowy with (nolock) where id_dok_magazynowego=5
select trybrejestracji from dokument_handlowy with (nolock) where id_dokumentu_handlowego=5
select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=5 and (semafor is not null) AND (semafor <> 5)
select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=5 and fiskalny_ok=1
select 1 from dokument_handlowy with (nolock) where id_dokumentu_handlowego=5 and (semafor is not null)
select id_dok_magazynowego from dokument_magazynowy with (nolock) where id_dokumentu_handlowego=5
select 1 from dokument_handlowy dh, typ_dokumentu_handlowego tdh  where dh.id_typu=tdh.id_typu and tdh.sygnatura='FN' and dh.id_dokumentu_handlowego=5
select distinct i.ID_RAPORTU, r.NAZWA, i.KOLEJNOSC,r.CRYSTAL, r.plik, r.zapisany_do_bazy, r.opis  from INTER_RAPORTMENU i with (nolock) INNER JOIN RAPORT r  with (nolock)  ON (i.ID_RAPORTU = r.ID_RAPORTU) where i.ID_MENU='abc' or i.ID_MENU='abc' order by i.KOLEJNOSC
select r.nazwa, r.id_raportu, i.id_menu, r.crystal, isnull(r.plik,''), isnull(ru.id_uzytkownika,0),r.opis from inter_raportmenu i with (nolock) , raport r  with (nolock) left outer join raport_uzytkownika ru with (nolock)  on (r.id_raportu=ru.id_raportu and ru.id_uzytkownika=5) where r.id_raportu = i.id_raportu and i.id_menu in ('STAN_MAG','STAN_ZAM' ,'ANAL_SPRZ','ZEST_FIN','REJ_DOK','VN_AktywnoscRR','ANAL_ZAKUPU') order by i.id_menu, i.kolejnosc
insert into raport_uzytkownika(id_raportu,id_uzytkownika)  values(5,5)
delete raport_uzytkownika where id_raportu=5 and id_uzytkownika=5
call pr_bi_zapisz_filtr_aplikacji_prg(5,3,'abc')
call VNW_KartotekaZapisSkasuj('kontrahent',5,5)
call VNW_KartotekaSemaforPoloz('kontrahent',5,5)
select id_klasyfikacji,nazwa from KLASYFIKACJA_KONTRAHENTA where id_firmy=5
select id_grupy,nazwa from GRUPA_KONTRAHENTA where id_firmy=5
call VN_ZmienGrupeCenowa(5,5,5,5,5)
call VN_ZmienKlasyfikacje(1,5,2,3,120)
select dbo.ZD_Func_CzyZaznaczony(5,5,5)
select naglowek from magazyn with (nolock) where id_magazynu=5
select nazwa_pelna,nip,SYM_KRAJU,KOD_POCZTOWY,MIEJSCOWOSC,ULICA_LOKAL,WOJEWODZTWO from dbo.VN_Func_AdresKontrahenta(5,5)
select dbo.VN_Func_RachunekWirtualnyKontr(5,5)
select k.adres_email,'','','','', k.nazwa, k.nazwa_pelna,k.id_kontrahenta from kontrahent k inner join zaznaczone z on (k.id_kontrahenta=z.id and z.uzycie=5 and z.id_sesji=5) where k.adres_email<>'' order by k.nazwa
select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, kon.id_kontrahenta, kon.adres_email, k.domyslny, k.id_kontaktu  from kontakt k with (nolock)   left outer join kontrahent kon with (nolock)  on (k.id_kontrahenta=kon.id_kontrahenta)  inner join  zaznaczone z with (nolock)  on (k.id_kontaktu=z.id and z.uzycie=5 and z.id_sesji=5) order by k.nazwisko, k.imie

-- mail merge to contractors and their contacts
select k.e_mail, k.imie, k.nazwisko, k.tytul, k.stanowisko, kon.nazwa, kon.nazwa_pelna, kon.id_kontrahenta, kon.adres_email, k.id_kontaktu  from kontrahent kon with (nolock)  inner join  zaznaczone z with (nolock)  on (kon.id_kontrahenta=z.id and z.uzycie=120 and z.id_sesji=3)  left outer join kontakt k with (nolock)  on (kon.id_kontrahenta=k.id_kontrahenta) order by k.nazwisko, k.imie
-- the contractor filter and list
select a.id_kontrahenta, a.nazwa, a.nip from kontrahent a where A.ID_KONTRAHENTA in (select r.id_kontrahenta from rachunek_kontrahenta r where r.numer_rachunku LIKE '%1020%') and A.NAZWA LIKE 'Kow%' and A.ULICA_LOKAL LIKE '%Długa%' and A.LIMIT_KUPIECKI BETWEEN 100 and 5000 and a.id_kontrahenta in (select id from zaznaczone where uzycie=120 and id_sesji=3) order by a.nazwa
select count(1) from zaznaczone where uzycie=120 and id_sesji=3
select id from zaznaczone with (nolock) where uzycie=120 and id_sesji=3 order by ID_AUTO
-- a report's own filter made of a key column and a condition
select id_dokumentu_handlowego from dokument_handlowy where id_kontrahenta in (select id_kontrahenta from kontrahent where id_grupy=2)
-- statements with a trailing semicolon and N'' texts
select top 1 id_wariantu from wariant with (nolock) where id_raportu=1 and nazwa=N'Domyślny' order by id_raportu,nazwa;
update dokument_handlowy with (rowlock) set dok_zablokowany=1 where id_dokumentu_handlowego=10 and dok_zablokowany=0;
