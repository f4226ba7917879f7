/*
 * Lets the user pick one day from a month laid out as six weeks of buttons. KALENDARZ builds the
 * window, runs it and reads the result back. Paging and typed dates end in ShowMonth, which
 * refills the buttons and the table of day numbers behind them; a press is turned into a day
 * through that same table, so the two must be filled together. The picked day is handed out when
 * the window ended with a completed request, otherwise the caller gets his own date back.
 */
#include "platform/sulrun/calendar.h"

#include <memory>
#include <string>

#include "platform/classes/window_manager.h"
#include "platform/runtime/layout_file.h"
#include "platform/runtime/window.h"
#include "platform/sulrun/messages.h"

namespace kv::sulrun {
namespace {

constexpr int kDniSiatki = 42;  // six weeks of seven days, Monday first

const char* const kMiesiace[] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",      "czerwiec",
                                 "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// chosen_ is the result and the bold day, typed_ the buffer of the date entry, and year_ with
// month_ the page on show. Paging and typing move the page without touching chosen_.
class CalendarWindow : public classes::WindowManager {
 public:
  CalendarWindow(std::int32_t x, std::int32_t y, DayNumber date)
      : x_(x), y_(y), chosen_(date > 0 ? date : TODAY()), typed_(chosen_) {
    const CivilDate d = DayToDate(chosen_);
    year_ = d.year;
    month_ = d.month;
  }

  DayNumber Chosen() const { return chosen_; }

  int Init() override {
    if (int rv = WindowManager::Init()) return rv;
    std::unique_ptr<runtime::Window> w;
    try {
      w = runtime::Window::FromLayout("sulrun", "Kalendarz");
    } catch (const layout::LayoutError& e) {
      MSG_OSTRZEZENIE(e.what());
      return classes::Fatal;
    }
    w->SetProcedure("KALENDARZ");
    w->SetPosition(x_, y_, w->Width(), w->Height());
    w->Use("?DATA", typed_);
    if (!Open(std::move(w))) return classes::Fatal;
    CancelControl = window->Number("?ANULUJ");
    // The response starts as cancelled and Choose turns it into completed, so leaving the window
    // without a choice keeps the caller's date.
    Response = classes::RequestCancelled;
    ShowMonth();
    return classes::Benign;
  }

  int TakeAccepted() override {
    const int field = window->Field();
    const auto is = [&](const char* label) { return field == window->Number(label); };
    if (is("?POPRZEDNIMIESIAC") || is("?NASTEPNYMIESIAC")) {
      month_ += is("?NASTEPNYMIESIAC") ? 1 : -1;
      // Stepping back from month 1 gives month 12 of the year before, stepping on from month 12
      // gives month 1 of the next.
      if (month_ < 1) month_ = 12, --year_;
      if (month_ > 12) month_ = 1, ++year_;
      ShowMonth();
    } else if (is("?POPRZEDNIROK") || is("?NASTEPNYROK")) {
      year_ += is("?NASTEPNYROK") ? 1 : -1;
      ShowMonth();
    } else if (is("?DATA")) {
      if (typed_ > 0) {  // the month of a typed date is shown
        const CivilDate d = DayToDate(typed_);
        year_ = d.year;
        month_ = d.month;
        ShowMonth();
      }
    } else if (is("?DZIS")) {
      Choose(TODAY());
    } else if (is("?WYBIERZ")) {
      // Brings the entry's text into typed_ before it is tested.
      window->Update();
      if (typed_ > 0) Choose(typed_);
    } else {
      for (int k = 1; k <= kDniSiatki; ++k)
        if (is(("?DZIEN" + std::to_string(k)).c_str()) && days_[k - 1] > 0) Choose(days_[k - 1]);
    }
    return WindowManager::TakeAccepted();
  }

 private:
  void Choose(DayNumber day) {
    chosen_ = day;
    SetResponse(classes::RequestCompleted);
  }

  // The buttons of the month's days, the chosen day in bold; the weeks the month does not reach
  // are hidden.
  void ShowMonth() {
    if (year_ < 1801) year_ = 1801;
    if (year_ > 9999) year_ = 9999;
    (*window)["?MIESIAC"].SetText(std::string(kMiesiace[month_ - 1]) + " " + std::to_string(year_));
    const DayNumber first = DateToDay(year_, month_, 1);
    // Cells before day 1, counted from Monday: a weekday number of 3 gives (3 + 6) % 7 = 2, so
    // cells 0 and 1 stay empty. The longest case needs 6 + 31 = 37 of the 42 cells.
    const int offset = (DayOfWeek(first) + 6) % 7;
    const int length = DaysInMonth(year_, month_);
    for (int k = 0; k < kDniSiatki; ++k) {
      runtime::Control& b = (*window)["?DZIEN" + std::to_string(k + 1)];
      const int day = k - offset + 1;
      const bool inMonth = day >= 1 && day <= length;
      // Zero marks a cell outside the month, which TakeAccepted ignores.
      days_[k] = inMonth ? first + day - 1 : 0;
      b.SetText(inMonth ? std::to_string(day) : std::string());
      b.SetHidden(!inMonth);
      runtime::Font f = b.GetFont();
      f.weight = inMonth && days_[k] == chosen_ ? 700 : 0;
      b.SetFont(f);
    }
    window->Display();
  }

  std::int32_t x_, y_;
  DayNumber chosen_;
  DayNumber typed_;
  int year_ = 2000, month_ = 1;
  DayNumber days_[kDniSiatki] = {};
};

}  // namespace

DayNumber KALENDARZ(std::int32_t x, std::int32_t y, DayNumber date) {
  CalendarWindow w(x, y, date);
  const int response = w.Run();
  return response == classes::RequestCompleted ? w.Chosen() : date;
}

}  // namespace kv::sulrun
