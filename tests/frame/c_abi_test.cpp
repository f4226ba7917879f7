// The C interface as hosts use it: the library loaded with dlopen, every entry found by its name,
// and a host written in C compiled against include/kolvantera.h.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kolvantera.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/report/page_painter.h"
#include "platform/runtime/report/printer.h"
#include "support/demo_database.h"
#include "support/loaded_library.h"
#include "support/temp_dir.h"

namespace {

// The path is needed as text because the C host loads the library itself, in its own process.
std::string Biblioteka() { return kvtest::LoadedLibrary::Path(); }

// Opens the library for each test after the database is set up and closes it before the database
// is torn down, so the library is loaded just while the database is there.
class CAbi : public kvtest::DemoDatabase {
 protected:
  void SetUp() override {
    DemoDatabase::SetUp();
    const std::string blad = biblioteka_.Open();
    // A fatal failure in SetUp makes the test framework skip the test body, so no entry is looked
    // up in a library that did not load.
    ASSERT_TRUE(blad.empty()) << blad;
  }
  void TearDown() override {
    biblioteka_.Close();
    DemoDatabase::TearDown();
  }
  // The caller states the function type and nothing checks it against the library: a wrong
  // signature compiles and goes wrong at the call. Pointers obtained here must not be used after
  // Close.
  template <class F>
  F Funkcja(const char* nazwa) {
    return biblioteka_.Entry<F>(nazwa);
  }
  kvtest::LoadedLibrary biblioteka_;
};

TEST_F(CAbi, EveryEntryIsExportedUnderItsName) {
  // Looked up by plain names, so an entry that lost its C linkage would be missing. EXPECT lets
  // one run report more than one missing name.
  for (const char* nazwa : {"KOLVANTERA_INIT", "KOLVANTERA_KILL", "EXECKTRAP", "EXECVNRAP", "EXECZDRAP", "EXECSLRAP",
                            "KOLVANTERA_EXECREPORT", "KOLVANTERA_GLOBALRESPONSE", "KOLVANTERA_SETGLOBAL",
                            "KOLVANTERA_GETGLOBAL", "KOLVANTERA_SETPDFG", "KOLVANTERA_MARK", "KOLVANTERA_OPENDATABASE",
                            "KOLVANTERA_CLOSEDATABASE", "KOLVANTERA_LOCKFAILED", "REJESTRZAKUPU_RAP", "STANMAGAZYNU_RAP",
                            "ANALIZAPRODUKCJI_RAP"})
    EXPECT_NE(biblioteka_.Find(nazwa), nullptr) << nazwa;
}

TEST_F(CAbi, GlobalsByNameAsTheHostSetsThem) {
  auto ustaw = Funkcja<int (*)(const char*, const char*)>("KOLVANTERA_SETGLOBAL");
  auto pobierz = Funkcja<int (*)(const char*, char*, size_t)>("KOLVANTERA_GETGLOBAL");
  auto pdfg = Funkcja<int (*)(const char*, unsigned char)>("KOLVANTERA_SETPDFG");
  // 0 means the value was taken. -1 covers an unknown name as well as text that is no number for a
  // numeric field, such as "dwa".
  EXPECT_EQ(ustaw("GLO:ID_MAGAZYNU", "2"), 0);
  EXPECT_EQ(ustaw("PRL:KONTEKST", "KT_FV_S"), 0);
  EXPECT_EQ(ustaw("GLO:NIE_MA_TAKIEJ", "1"), -1);
  EXPECT_EQ(ustaw("GLO:ID_MAGAZYNU", "dwa"), -1);
  // A value the field cannot hold is refused, not wrapped round.
  for (auto [nazwa, wartosc] : {std::pair{"GLO:DRUKUJTEKSTOWO", "300"}, {"GLO:DRUKUJTEKSTOWO", "-1"},
                                {"GLO:ILOSCKOPII", "99999999999"}, {"GLO:ILOSCKOPII", "1e300"},
                                {"GLO:WERSJABAZY", "123456"}})
    EXPECT_EQ(ustaw(nazwa, wartosc), -1) << nazwa << "=" << wartosc;
  // The edges that must still be accepted: 255 where 300 and -1 were refused, 2147483647 where
  // 99999999999 was refused, and -999.9999 where 123456 was refused.
  EXPECT_EQ(ustaw("GLO:DRUKUJTEKSTOWO", "255"), 0);
  EXPECT_EQ(ustaw("GLO:ILOSCKOPII", "2147483647"), 0);
  EXPECT_EQ(ustaw("GLO:WERSJABAZY", "-999.9999"), 0);
  // Puts the two globals back to ordinary values, since the edge values would otherwise stay set.
  EXPECT_EQ(ustaw("GLO:DRUKUJTEKSTOWO", "0"), 0);
  EXPECT_EQ(ustaw("GLO:ILOSCKOPII", "1"), 0);
  EXPECT_EQ(ustaw(nullptr, nullptr), -1);
  char bufor[32];
  // The result is the length of the text without the closing zero: "KT_FV_S" gives 7.
  EXPECT_EQ(pobierz("PRL:KONTEKST", bufor, sizeof bufor), 7);
  EXPECT_STREQ(bufor, "KT_FV_S");
  EXPECT_EQ(pobierz("GLO:ID_MAGAZYNU", bufor, sizeof bufor), 1);
  EXPECT_STREQ(bufor, "2");
  // A value longer than the buffer is cut on a character boundary; the whole length is given.
  EXPECT_EQ(ustaw("GLO:SUBJECT", "Dowód wpłaty"), 0);
  // Six bytes leave five for text. In UTF-8 "Dow" takes three and "ó" two, so "Dowó" and the
  // closing zero fill the buffer, while the call returns the full 14 bytes.
  char maly[6];
  EXPECT_EQ(pobierz("GLO:SUBJECT", maly, sizeof maly), static_cast<int>(std::string("Dowód wpłaty").size()));
  EXPECT_STREQ(maly, "Dowó");
  EXPECT_EQ(pobierz("GLO:NIE_MA_TAKIEJ", bufor, sizeof bufor), -1);
  EXPECT_EQ(pdfg("GENERATE", 1), 0);
  EXPECT_EQ(pdfg("NIEMA", 1), -1);
  // The empty name is accepted, unlike the unknown name before it.
  EXPECT_EQ(pdfg("", 0), 0);
  ustaw("PRL:KONTEKST", "");
  ustaw("GLO:SUBJECT", "");
}

TEST_F(CAbi, AHostMarksRowsAndPrintsAReport) {
  kv::automation::Script script;
  // These types repeat the declarations of the C header by hand; a change to a signature there has
  // to be made here too.
  auto zaznacz = Funkcja<int (*)(int32_t, const double*, int32_t)>("KOLVANTERA_MARK");
  auto init = Funkcja<void (*)(KolvanteraErrorClass*, KolvanteraIniClass*)>("KOLVANTERA_INIT");
  auto vn = Funkcja<void (*)(double, double, unsigned char)>("EXECVNRAP");
  auto raport = Funkcja<void (*)(double, double, unsigned char)>("KOLVANTERA_EXECREPORT");
  auto odpowiedz = Funkcja<unsigned char (*)()>("KOLVANTERA_GLOBALRESPONSE");
  auto kill = Funkcja<void (*)()>("KOLVANTERA_KILL");

  const double ids[] = {3, 14};
  EXPECT_EQ(zaznacz(3, ids, 2), 0);
  EXPECT_EQ(Value("select count(*) from zaznaczone where uzycie=3 and id_sesji=1"), "2");
  EXPECT_EQ(zaznacz(3, ids, 1), 0);  // the user's marks of that code are replaced
  EXPECT_EQ(Value("select count(*) from zaznaczone where uzycie=3 and id_sesji=1"), "1");
  // The count alone would not tell which mark is left. A maximum of 3 shows that 14 is gone.
  EXPECT_EQ(Value("select max(id) from zaznaczone where uzycie=3 and id_sesji=1"), "3");

  std::string slad;
  // Takes the pages in place of a printer and keeps their text; returning true reports the print
  // as done. The lambda writes to the local `slad`, so it has to be removed before the test ends.
  kv::report::SetPrintSpooler([&](const kv::report::PageQueue& p, const kv::report::PrintJob&, std::string&) {
    slad = kv::report::TextTrace(p);
    return true;
  });
  // Both pointers may be null. The reports run between this call and kill().
  init(nullptr, nullptr);
  // Report 111 for document 3. The response 1 and the heading in the trace together show that it
  // was printed.
  vn(111, 3, 0);
  EXPECT_EQ(odpowiedz(), 1);
  EXPECT_NE(slad.find("DOWÓD WPŁATY"), std::string::npos);
  raport(110, 999999, 0);  // no such document
  EXPECT_EQ(odpowiedz(), 2);
  raport(450, 0, 0);  // no family: nothing runs
  kv::report::SetPrintSpooler(nullptr);
  kill();
}

// A host in C: compiled against the header, the library found at run time.
const char* kHostC = R"(#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include "kolvantera.h"

#define ENTRY(ret, name, args) ret(*name##_f) args = (ret(*) args)dlsym(lib, #name); \
  if (!name##_f) { printf("no %s\n", #name); return 2; }

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  void* lib = dlopen(argv[1], RTLD_NOW);
  if (!lib) { printf("dlopen: %s\n", dlerror()); return 2; }
  ENTRY(int, KOLVANTERA_OPENDATABASE, (const char*))
  ENTRY(int, KOLVANTERA_SETGLOBAL, (const char*, const char*))
  ENTRY(int, KOLVANTERA_GETGLOBAL, (const char*, char*, size_t))
  ENTRY(void, KOLVANTERA_INIT, (KolvanteraErrorClass*, KolvanteraIniClass*))
  ENTRY(void, EXECVNRAP, (double, double, unsigned char))
  ENTRY(void, EXECKTRAP, (double, double, unsigned char))
  ENTRY(unsigned char, KOLVANTERA_GLOBALRESPONSE, (void))
  ENTRY(int, KOLVANTERA_MARK, (int32_t, const double*, int32_t))
  ENTRY(void, KOLVANTERA_KILL, (void))
  ENTRY(void, KOLVANTERA_CLOSEDATABASE, (void))
  if (KOLVANTERA_OPENDATABASE_f(argv[2]) != 0) { printf("database\n"); return 1; }
  if (KOLVANTERA_OPENDATABASE_f("/nie/ma/takiej/bazy.db") != -1) { printf("no database accepted\n"); return 1; }
  if (KOLVANTERA_OPENDATABASE_f(argv[2]) != 0) { printf("database again\n"); return 1; }
  KOLVANTERA_SETGLOBAL_f("GLO:ID_UZYTKOWNIKA", "1");
  KOLVANTERA_SETGLOBAL_f("GLO:ID_FIRMY", "1");
  char value[16];
  KOLVANTERA_GETGLOBAL_f("GLO:ID_FIRMY", value, sizeof value);
  double ids[] = {3};
  int marked = KOLVANTERA_MARK_f(3, ids, 1);
  KOLVANTERA_INIT_f(NULL, NULL);
  EXECVNRAP_f(111, 999999, 0);
  unsigned char missing = KOLVANTERA_GLOBALRESPONSE_f();
  EXECKTRAP_f(1, 1, 0);
  unsigned char notBuilt = KOLVANTERA_GLOBALRESPONSE_f();
  KOLVANTERA_KILL_f();
  KOLVANTERA_CLOSEDATABASE_f();
  printf("firma=%s zaznaczone=%d brak=%u niezbudowany=%u\n", value, marked, missing, notBuilt);
  return 0;
}
)";

// Builds the host in a temporary directory and runs it as a separate process, so it has to open
// the database and set its globals itself.
TEST_F(CAbi, AHostWrittenInC) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir.file("host.c"), kHostC);
  // With -std=c11 and -Werror, a header that needs C++ or that gives a warning in C stops the
  // build, which makes the compile step a check of its own.
  std::vector<std::string> opcje = {"-std=c11", "-Wall", "-Wextra", "-Werror", "-I", KV_SOURCE_DIR "/include",
                                    dir.file("host.c").string(), "-o", dir.file("host").string(), "-ldl"};
#ifdef KV_SANITIZED
  // A sanitized library can only be loaded by a program that carries the sanitizers' run time.
  opcje.insert(opcje.begin(), "-fsanitize=address,undefined");
#endif
  auto kompilacja = kvtest::RunProgram("cc", opcje);
  // Fatal, because without the compiled program there is nothing to run.
  ASSERT_EQ(kompilacja.exitCode, 0) << kompilacja.err;
#ifdef KV_SANITIZED
  // The leak checker cannot follow a program that unloads the library it loaded at run time.
  auto wynik = kvtest::RunProgram("env", {"ASAN_OPTIONS=detect_leaks=0", dir.file("host").string(), Biblioteka(), File()});
#else
  // The host takes the library path as its first argument and the database file as its second;
  // with fewer it exits with 2.
  auto wynik = kvtest::RunProgram(dir.file("host").string(), {Biblioteka(), File()});
#endif
  // The host exits with 2 when the library or an entry cannot be loaded and with 1 when opening a
  // database goes differently than expected, so the code tells the stage.
  EXPECT_EQ(wynik.exitCode, 0) << wynik.out << wynik.err;
  EXPECT_NE(wynik.out.find("firma=1 zaznaczone=0 brak=2 niezbudowany=2"), std::string::npos) << wynik.out << wynik.err;
}

}  // namespace
