/*
 * Checks the error manager: the procedure names it puts in titles, the boxes it shows and the
 * history it keeps. An error is raised with a Throw method or handed over by a file manager; its
 * text is joined with the current error status, shown unless the manager is silent, recorded, and
 * answered with the level of its id. A live Script collects the boxes, so no person has to close
 * them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/classes/error_class.h"
#include "platform/runtime/automation.h"
#include "platform/runtime/errors.h"

namespace kv::classes {
namespace {

TEST(ErrorClass, ProcedureNamesNestAndArePerThread) {
  ErrorClass errors;
  errors.Init();
  EXPECT_EQ(errors.GetProcedureName(), "");
  errors.SetProcedureName("ExecRap");
  errors.SetProcedureName("FakturaVAT_War");
  EXPECT_EQ(errors.GetProcedureName(), "FakturaVAT_War");
  std::string other = "?";
  std::thread t([&] {
    // The other thread has names of its own, so this one does not cover FakturaVAT_War in the
    // first thread.
    errors.SetProcedureName("WYDRUKGRUPOWY_SRC");
    other = errors.GetProcedureName();
    errors.SetProcedureName({}, true);
  });
  t.join();
  EXPECT_EQ(other, "WYDRUKGRUPOWY_SRC");
  // An empty name with true ends the innermost procedure, as the call without arguments below
  // does, so ExecRap comes back.
  errors.SetProcedureName({}, true);
  EXPECT_EQ(errors.GetProcedureName(), "ExecRap");
  errors.SetProcedureName();
  EXPECT_EQ(errors.GetProcedureName(), "");
  errors.SetProcedureName();  // more ends than starts: nothing happens
  EXPECT_EQ(CurrentProcedureName(), "");
}

TEST(ErrorClass, ShowsTheErrorWithTheStatusAndAnswersItsLevel) {
  automation::Script script;
  ErrorClass errors;
  errors.SetProcedureName("FakturaVAT_Rap");
  SetDriverError("42S02", "Invalid object name 'dokument_handlowy_rap'.", "DOKUMENT_HANDLOWY_RAP");
  EXPECT_EQ(errors.ThrowFile(ErrorId::ReadFailed, "DOKUMENT_HANDLOWY_RAP"), Notify);
  EXPECT_EQ(errors.Throw(ErrorId::OpenFailed), Fatal);  // shown; the program goes on
  // Without this the third box would carry the driver's status too; its text is compared whole.
  ClearError();
  errors.SetFatality(ErrorId::RecordNotFound, Benign);
  EXPECT_EQ(errors.ThrowMessage(ErrorId::RecordNotFound, "klucz 17"), Benign);

  auto log = script.Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].title, "Błąd programu: FakturaVAT_Rap");
  EXPECT_EQ(log[0].text,
            "Błąd odczytu z pliku DOKUMENT_HANDLOWY_RAP.\n\nBłąd 90: File System Error\n(42S02) Invalid object name "
            "'dokument_handlowy_rap'.");
  // rfind with position 0 tests the beginning only; the file name comes from the status, as
  // Throw() was given none.
  EXPECT_EQ(log[1].text.rfind("Nie można otworzyć pliku DOKUMENT_HANDLOWY_RAP.", 0), 0u);
  EXPECT_EQ(log[2].text, "Nie znaleziono rekordu w pliku.\nklucz 17");
  EXPECT_TRUE(script.Failures().empty());  // one button: nothing to answer

  auto history = errors.History();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].code, kErrDriver);
  EXPECT_EQ(history[0].procedure, "FakturaVAT_Rap");
  EXPECT_EQ(history[1].level, Fatal);
  // Names belong to the thread and not to this object, so one left here could reach a later test.
  errors.SetProcedureName();
}

TEST(ErrorClass, HearsTheFaultsOfFileManagers) {
  automation::Script script;
  ErrorClass errors;
  kelda::ErrorManager& attached = errors;  // what SETERRORS keeps
  struct Case {
    int code;
    ErrorId id;
    const char* text;
  } cases[] = {{kErrFileNotOpen, ErrorId::OpenFailed, "Nie można otworzyć pliku KONTRAHENT."},
               {kErrDuplicateKey, ErrorId::DuplicateKey, "Rekord o takim kluczu już jest w pliku KONTRAHENT."},
               {kErrInvalidFilter, ErrorId::ViewOpenFailed, "Nie można otworzyć widoku KONTRAHENT."},
               {kErrDriver, ErrorId::FileFailed, "Błąd operacji na pliku KONTRAHENT."}};
  for (const auto& c : cases) {
    ErrorStatus status;
    status.code = c.code;
    status.message = StandardErrorText(c.code);
    status.file = "KONTRAHENT";
    if (c.code == kErrDriver) {
      status.fileCode = "23000";
      status.fileMessage = "constraint failed";
    }
    attached.TakeFileError(status);
    // Stops here on an empty history, as back() needs an entry.
    ASSERT_FALSE(errors.History().empty());
    EXPECT_EQ(errors.History().back().id, c.id);
    EXPECT_EQ(errors.History().back().text.rfind(c.text, 0), 0u) << errors.History().back().text;
  }
  EXPECT_NE(errors.History().back().text.find("(23000) constraint failed"), std::string::npos);
  EXPECT_EQ(script.Log().size(), 4u);
}

TEST(ErrorClass, SilentRunsOnlyRecord) {
  automation::Script script;
  ErrorClass errors;
  // Silence drops the box but not the record or the answered level.
  errors.SetSilent(true);
  EXPECT_EQ(errors.ThrowMessage(ErrorId::General, "Brak drukarki"), Notify);
  EXPECT_TRUE(script.Log().empty());
  ASSERT_EQ(errors.History().size(), 1u);
  EXPECT_EQ(errors.History()[0].text, "Brak drukarki");
  errors.ClearHistory();
  EXPECT_TRUE(errors.History().empty());
}

}  // namespace
}  // namespace kv::classes
