/*
 * Holds the fixed vocabulary from which demo people, addresses, companies and articles can be put
 * together, with one function that derives a feminine surname. The tables are constant vectors of
 * string literals, so the pointers in them stay valid for the whole run. They are filled during
 * static initialization, whose order across source files is not fixed, so another file's static
 * initializer must not read them. Rows are filled by position, and swapping two neighbouring text
 * fields still compiles.
 */
#include "db/demo/names.h"

namespace kv::productdb::names {

// Twenty masculine names, then twenty feminine ones. The flag, not the position, tells which form
// of a surname fits: a name marked true goes with the result of Feminine().
const std::vector<Person> kFirstNames = {
    {"Adam", false},      {"Piotr", false},     {"Krzysztof", false}, {"Tomasz", false},
    {"Paweł", false},     {"Michał", false},    {"Marcin", false},    {"Łukasz", false},
    {"Grzegorz", false},  {"Jakub", false},     {"Mateusz", false},   {"Andrzej", false},
    {"Wojciech", false},  {"Zbigniew", false},  {"Jerzy", false},     {"Rafał", false},
    {"Sławomir", false},  {"Bartłomiej", false}, {"Kazimierz", false}, {"Józef", false},
    {"Anna", true},       {"Katarzyna", true},  {"Małgorzata", true}, {"Agnieszka", true},
    {"Barbara", true},    {"Ewa", true},        {"Krystyna", true},   {"Magdalena", true},
    {"Joanna", true},     {"Aleksandra", true}, {"Zofia", true},      {"Dorota", true},
    {"Elżbieta", true},   {"Beata", true},      {"Justyna", true},    {"Iwona", true},
    {"Łucja", true},      {"Jadwiga", true},    {"Grażyna", true},    {"Żaneta", true},
};

// Store the masculine form here, because Feminine() works from the ending. An adjectival surname
// with another ending, such as -ny or -wy, would come back unchanged and need a new rule there.
const std::vector<const char*> kSurnames = {
    "Nowak",      "Kowalski",   "Wiśniewski", "Wójcik",      "Kowalczyk",  "Kamiński",
    "Lewandowski", "Zieliński", "Szymański",  "Woźniak",     "Dąbrowski",  "Kozłowski",
    "Jankowski",  "Mazur",      "Kwiatkowski", "Krawczyk",   "Piotrowski", "Grabowski",
    "Nowakowski", "Pawłowski",  "Michalski",  "Nowicki",     "Adamczyk",   "Dudek",
    "Zając",      "Wieczorek",  "Jabłoński",  "Król",        "Majewski",   "Olszewski",
    "Jaworski",   "Wróbel",     "Malinowski", "Pawlak",      "Witkowski",  "Walczak",
    "Stępień",    "Górski",     "Rutkowski",  "Michalak",    "Sikora",     "Ostrowski",
    "Baran",      "Duda",       "Szewczyk",   "Tomaszewski", "Pietrzak",   "Marciniak",
    "Wróblewski", "Zalewski",   "Jakubowski", "Jasiński",    "Zawadzki",   "Sadowski",
    "Bąk",        "Chmielewski", "Włodarczyk", "Borkowski",  "Czarnecki",  "Sawicki",
    "Łukasiewicz", "Żak",       "Łęcki",      "Śliwiński",   "Żurawski",   "Ćwikła",
};

// Replaces the final "i" of an adjectival surname with "a" and returns other surnames as they are:
// "Kowalski" gives "Kowalska", "Sawicki" gives "Sawicka", while "Mazur" and "Zając" stay the same.
// A surname already in the feminine form also passes through unchanged, so applying the function
// twice does no harm.
std::string Feminine(const std::string& surname) {
  // The length check has to come first: for a surname shorter than the ending the unsigned
  // subtraction would wrap round, and compare would throw std::out_of_range.
  auto ends = [&](const std::string& e) {
    return surname.size() >= e.size() && surname.compare(surname.size() - e.size(), e.size(), e) == 0;
  };
  // "dzki" needs its own test, since "Zawadzki" ends in neither "ski" nor "cki". Lengths are
  // counted in bytes, yet cutting one off is right here: the last letter is a plain "i", one byte
  // even in UTF-8, whatever Polish letters come before it.
  if (ends("ski") || ends("cki") || ends("dzki")) return surname.substr(0, surname.size() - 1) + "a";
  return surname;
}

// The prefix is text so that the leading zero of "00" and "09" survives. It does not identify a
// city: Gliwice and Żory share "44", and Kalisz, Ślesin and Września share "62". Province names
// are spelled exactly as in kProvinces; keep the two in step when adding a city.
const std::vector<City> kCities = {
    {"Warszawa", "00", "mazowieckie"},          {"Kraków", "30", "małopolskie"},
    {"Łódź", "90", "łódzkie"},                  {"Wrocław", "50", "dolnośląskie"},
    {"Poznań", "60", "wielkopolskie"},          {"Gdańsk", "80", "pomorskie"},
    {"Szczecin", "70", "zachodniopomorskie"},   {"Bydgoszcz", "85", "kujawsko-pomorskie"},
    {"Lublin", "20", "lubelskie"},              {"Białystok", "15", "podlaskie"},
    {"Katowice", "40", "śląskie"},              {"Gdynia", "81", "pomorskie"},
    {"Częstochowa", "42", "śląskie"},           {"Radom", "26", "mazowieckie"},
    {"Toruń", "87", "kujawsko-pomorskie"},      {"Kielce", "25", "świętokrzyskie"},
    {"Rzeszów", "35", "podkarpackie"},          {"Gliwice", "44", "śląskie"},
    {"Zabrze", "41", "śląskie"},                {"Olsztyn", "10", "warmińsko-mazurskie"},
    {"Bielsko-Biała", "43", "śląskie"},         {"Zielona Góra", "65", "lubuskie"},
    {"Opole", "45", "opolskie"},                {"Gorzów Wielkopolski", "66", "lubuskie"},
    {"Elbląg", "82", "warmińsko-mazurskie"},    {"Płock", "09", "mazowieckie"},
    {"Tarnów", "33", "małopolskie"},            {"Koszalin", "75", "zachodniopomorskie"},
    {"Kalisz", "62", "wielkopolskie"},          {"Legnica", "59", "dolnośląskie"},
    {"Leszno", "64", "wielkopolskie"},          {"Łomża", "18", "podlaskie"},
    {"Żory", "44", "śląskie"},                  {"Świdnica", "58", "dolnośląskie"},
    {"Ślesin", "62", "wielkopolskie"},          {"Września", "62", "wielkopolskie"},
};

// The sixteen Polish provinces in Polish alphabetical order, where "ł" follows "l" and "ś" follows
// "s". Each of them has at least one city in kCities.
const std::vector<const char*> kProvinces = {
    "dolnośląskie", "kujawsko-pomorskie", "lubelskie",   "lubuskie",       "łódzkie",
    "małopolskie",  "mazowieckie",        "opolskie",    "podkarpackie",   "podlaskie",
    "pomorskie",    "śląskie",            "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie",
    "zachodniopomorskie",
};

// The kind of street is part of the text ("ul.", "al.", "os.", "pl."), so nothing should be put in
// front of it. House numbers are not included.
const std::vector<const char*> kStreets = {
    "ul. Długa",          "ul. Krótka",         "ul. Polna",           "ul. Leśna",
    "ul. Słoneczna",      "ul. Szkolna",        "ul. Ogrodowa",        "ul. Lipowa",
    "ul. Łąkowa",         "ul. Brzozowa",       "ul. Kwiatowa",        "ul. Kościelna",
    "ul. Mickiewicza",    "ul. Słowackiego",    "ul. Kopernika",       "ul. Żeromskiego",
    "ul. Piłsudskiego",   "ul. Kościuszki",     "ul. Sienkiewicza",    "ul. Reymonta",
    "ul. Przemysłowa",    "ul. Fabryczna",      "ul. Składowa",        "ul. Magazynowa",
    "ul. Zielona",        "ul. Żwirki i Wigury", "ul. Źródlana",       "ul. Świętokrzyska",
    "al. Jana Pawła II",  "al. Niepodległości", "al. Wojska Polskiego", "os. Słoneczne",
    "pl. Wolności",       "ul. Marii Curie-Skłodowskiej", "ul. Ściegiennego", "ul. Ćwiklińskiej",
};

const std::vector<const char*> kCompanyStems = {
    "Elektro",  "Budmax",   "Instal",   "Mirbud",   "Techmar",  "Polkab",   "Energo",
    "Świetlik", "Lumen",    "Domex",    "Agrotech", "Żarnik",   "Wolt",     "Ampera",
    "Kabelex",  "Montex",   "Sanit",    "Stalbud",  "Łączność", "Promień",  "Iskra",
    "Gród",     "Zorza",    "Jantar",   "Bór",      "Wiatrak",  "Sokół",    "Orzeł",
};

const std::vector<const char*> kCompanyTrades = {
    "Hurtownia Elektryczna", "Zakład Instalacyjny",   "Przedsiębiorstwo Budowlane",
    "Sklep Elektryczny",     "Usługi Elektryczne",    "Firma Handlowa",
    "Zakład Usługowy",       "Przedsiębiorstwo Handlowo-Usługowe", "Biuro Projektowe",
    "Spółdzielnia Mieszkaniowa", "Zakład Energetyki Cieplnej", "Pracownia Automatyki",
};

// Abbreviations of legal forms, written to follow the company's name: limited liability company,
// joint-stock company, civil, registered and limited partnership.
const std::vector<const char*> kCompanyForms = {
    "Sp. z o.o.", "S.A.", "s.c.", "Sp. j.", "Sp. k.", "",
};

// Prices are whole grosze for one unit of the row: 385 for a cable in "m" is 3.85 zł a metre, and
// 2490 for connectors in "opak." is 24.90 zł a pack. The VAT code is text because "zw" (exempt) is
// not a number and differs from the rate "0". PackagingDemo looks up a category by the name
// "Opakowania zwrotne" and falls back to category 0 when it finds none, so keep that spelling the
// same in both places.
const std::vector<Good> kGoods = {
    {"Przewód YDY", "m", "23", "Towar", 385, "Przewody i kable"},
    {"Przewód YDYp", "m", "23", "Towar", 342, "Przewody i kable"},
    {"Przewód LgY", "m", "23", "Towar", 129, "Przewody i kable"},
    {"Kabel YKY", "m", "23", "Towar", 812, "Przewody i kable"},
    {"Przewód OMY", "m", "23", "Towar", 264, "Przewody i kable"},
    {"Gniazdo pojedyncze z uziemieniem", "szt.", "23", "Towar", 1190, "Osprzęt"},
    {"Gniazdo podwójne z uziemieniem", "szt.", "23", "Towar", 1690, "Osprzęt"},
    {"Łącznik jednobiegunowy", "szt.", "23", "Towar", 990, "Osprzęt"},
    {"Łącznik świecznikowy", "szt.", "23", "Towar", 1290, "Osprzęt"},
    {"Puszka podtynkowa", "szt.", "23", "Towar", 85, "Osprzęt"},
    {"Wyłącznik nadprądowy", "szt.", "23", "Towar", 1450, "Aparatura"},
    {"Wyłącznik różnicowoprądowy", "szt.", "23", "Towar", 11900, "Aparatura"},
    {"Rozdzielnica natynkowa", "szt.", "23", "Towar", 8900, "Aparatura"},
    {"Stycznik modułowy", "szt.", "23", "Towar", 7450, "Aparatura"},
    {"Żarówka LED", "szt.", "23", "Towar", 790, "Oświetlenie"},
    {"Świetlówka liniowa", "szt.", "23", "Towar", 1290, "Oświetlenie"},
    {"Oprawa hermetyczna", "szt.", "23", "Towar", 6900, "Oświetlenie"},
    {"Naświetlacz LED", "szt.", "23", "Towar", 8990, "Oświetlenie"},
    {"Plafon łazienkowy", "szt.", "23", "Towar", 5490, "Oświetlenie"},
    {"Taśma izolacyjna", "szt.", "23", "Towar", 350, "Drobne"},
    {"Złączka instalacyjna", "opak.", "23", "Towar", 2490, "Drobne"},
    {"Opaska kablowa", "opak.", "23", "Towar", 990, "Drobne"},
    {"Rura karbowana", "m", "23", "Towar", 145, "Drobne"},
    {"Listwa elektroinstalacyjna", "m", "23", "Towar", 460, "Drobne"},
    {"Przedłużacz bębnowy", "szt.", "23", "Towar", 15900, "Przedłużacze"},
    {"Listwa zasilająca", "szt.", "23", "Towar", 3990, "Przedłużacze"},
    {"Miernik cęgowy", "szt.", "23", "Towar", 21900, "Narzędzia"},
    {"Wkrętarka akumulatorowa", "szt.", "23", "Towar", 38900, "Narzędzia"},
    {"Szczypce do ściągania izolacji", "szt.", "23", "Towar", 6490, "Narzędzia"},
    {"Poradnik elektryka (książka)", "szt.", "5", "Towar", 4990, "Wydawnictwa"},
    {"Katalog aparatury (wydanie drukowane)", "szt.", "5", "Towar", 2990, "Wydawnictwa"},
    {"Montaż instalacji w budynku mieszkalnym", "godz.", "8", "Usługa", 9000, "Usługi"},
    {"Pomiary elektryczne instalacji", "kpl.", "23", "Usługa", 35000, "Usługi"},
    {"Transport towaru", "usł.", "23", "Usługa", 12000, "Usługi"},
    {"Szkolenie stanowiskowe BHP", "os.", "zw", "Usługa", 25000, "Usługi"},
    {"Dostawa wewnątrzwspólnotowa (usługa serwisowa)", "usł.", "0", "Usługa", 50000, "Usługi"},
    {"Bęben drewniany", "szt.", "23", "Opakowanie", 8000, "Opakowania zwrotne"},
    {"Paleta EUR", "szt.", "23", "Opakowanie", 4500, "Opakowania zwrotne"},
};

// One flat list mixes cable cross-sections, colours, breaker ratings, bulb types, protection
// classes and lengths. Nothing here says which variant suits which good, so that choice rests with
// the code that joins them. Decimals use the Polish comma, as in "3x1,5".
const std::vector<const char*> kGoodVariants = {
    "3x1,5",  "3x2,5",  "5x2,5",  "2x1",     "biały",  "czarny",   "szary",
    "B16",    "B20",    "C25",    "40A/30mA", "E27 9W", "E14 5W",   "GU10 6W",
    "IP65",   "IP44",   "12M",    "24M",     "10 m",   "25 m",     "100 szt.",
};

// All six fields are text, so the compiler will not notice two that are swapped. Postal codes keep
// their leading zeros ("02826", "01001") and have no country prefix. Country and VAT prefix are
// equal in these rows but remain separate fields, because they can differ: Greece is GR as a
// country and EL in VAT numbers.
const std::vector<ForeignContractor> kForeignContractors = {
    {"Elektrohandel Müller GmbH", "DE", "Görlitz", "02826", "Berliner Straße 14", "DE"},
    {"Lichttechnik Schäfer KG", "DE", "Frankfurt (Oder)", "15230", "Karl-Marx-Straße 3", "DE"},
    {"Elektro Dvořák s.r.o.", "CZ", "Ostrava", "70200", "Nádražní 112", "CZ"},
    {"Svetlo Novák a.s.", "SK", "Žilina", "01001", "Hlinkovo námestie 7", "SK"},
    {"UAB Elektra Vilnius", "LT", "Vilnius", "01108", "Gedimino pr. 9", "LT"},
};

}  // namespace kv::productdb::names
