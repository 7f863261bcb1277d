// vantrel._vantrel: the library's binding for Python. It converts nothing but containers and
// strings; the texts are read, checked and computed by the binding, as the command line does.
// Computing releases the GIL.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "binding/library_books.h"
#include "binding/library_loan.h"
#include "binding/library_plan.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "platform/local_date.h"

namespace py = pybind11;

namespace vantrel {

namespace {

// A refusal raised as vantrel.Error, with the command line's line and exit status.
struct Refused : std::runtime_error {
  // Copies the message and the status as a number, so the exception does not depend on the Refusal
  // it was made from.
  explicit Refused(const Refusal& refusal)
      : std::runtime_error(refusal.message), status(ExitCode(refusal.status)) {}
  int status;
};

// Turns the library's way of refusing, an empty optional with a filled Refusal, into an exception.
// The refusal is read only when there is no value, and the value is moved out, not copied.
template <class T>
T Given(std::optional<T> value, const Refusal& refusal) {
  if (!value) throw Refused(refusal);
  return std::move(*value);
}

// Json and Csv touch no Python object, which is what allows their bindings to run without the GIL.
struct PythonPlan {
  plan::Plan plan;
  std::string Json() const { return PlanJson(plan); }
  std::string Csv() const { return PlanCsv(plan); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const plan::ScenarioPlan& scenario : plan.scenarios) names.push_back(scenario.name);
    return names;
  }
};

using OptionPairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Keeps scenarios and pairs in the order given and does not merge equal keys, so a repeatable
// option such as two "lump" pairs reaches the library twice. A pair whose value is None arrives as
// an empty optional, a flag given alone.
PythonPlan PlanOfOptionPairs(const std::vector<std::pair<std::string, OptionPairs>>& given) {
  std::vector<ScenarioOptions> scenarios;
  for (const auto& [name, pairs] : given) {
    ScenarioOptions& scenario = scenarios.emplace_back();
    scenario.name = name;
    for (const auto& [key, value] : pairs) scenario.options.push_back({key, value});
  }
  Refusal refusal;
  // Declared outside the block so that the result outlives it: the GIL is held again at the
  // closing brace, before Given may throw towards Python.
  std::optional<plan::Plan> computed;
  {
    py::gil_scoped_release released;
    computed = PlanOfOptions(scenarios, LocalToday(), refusal);
  }
  return {Given(std::move(computed), refusal)};
}

PythonPlan PlanOfFilePath(const std::string& path) {
  Refusal refusal;
  std::optional<plan::Plan> computed;
  {
    py::gil_scoped_release released;
    computed = PlanOfFile(path, LocalToday(), refusal);
  }
  return {Given(std::move(computed), refusal)};
}

PythonPlan PlanOfFileText(const std::string& text, const std::string& shown) {
  Refusal refusal;
  std::optional<plan::Plan> computed;
  {
    py::gil_scoped_release released;
    computed = PlanOfText(text, shown, LocalToday(), refusal);
  }
  return {Given(std::move(computed), refusal)};
}

// Rows of values as rows of texts, a cell a column of the header: a str as it is (the most
// cells: a book read as text), any other value as `cell_text(value, column)` writes it.
std::vector<std::vector<std::string>> CellTexts(const std::vector<std::string>& header,
                                                const py::list& rows,
                                                const py::function& cell_text) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  for (const py::handle row : rows) {
    std::vector<std::string>& cells = texts.emplace_back();
    // Checked before any cell is read, because the cells' count is used below as an index into the
    // header.
    if (py::len(row) != header.size())
      throw py::value_error("a row of another length than its header");
    for (const py::handle value : row) {
      Py_ssize_t size = 0;
      // The pointer is to UTF-8 bytes that the str itself owns, so they are copied into the cell
      // while the row still holds it.
      const char* text =
          PyUnicode_Check(value.ptr()) ? PyUnicode_AsUTF8AndSize(value.ptr(), &size) : nullptr;
      // Null has two causes: the value is not a str, or it is one that cannot be encoded, such as
      // a lone surrogate. Only the second leaves a Python error set, and that error is passed on
      // as it is.
      if (text == nullptr) {
        if (PyErr_Occurred()) throw py::error_already_set();
        // The cells already stored give this one's column: with two stored, the value belongs to
        // header[2]. An exception raised by cell_text ends the whole conversion.
        cells.push_back(py::cast<std::string>(cell_text(value, header[cells.size()])));
      } else {
        // Built with its size, so a NUL inside the text does not cut it short.
        cells.emplace_back(text, static_cast<std::size_t>(size));
      }
    }
  }
  return texts;
}

// The book's lines (each ending in its line end) for rows under one header.
std::vector<std::string> BookLines(BookRows book, int jobs, bool csv, bool loans) {
  Refusal refusal;
  std::optional<std::vector<BookLine>> lines;
  {
    // The rows are plain C++ strings by now, so the whole book is computed without the GIL. Only
    // plans take today's date.
    py::gil_scoped_release released;
    lines = loans ? LoanBookLines(book, jobs, csv ? LoanBookOutput::Csv : LoanBookOutput::JsonLines,
                                  refusal)
                  : PlanBookLines(book, jobs, LocalToday(),
                                  csv ? PlanBookOutput::Csv : PlanBookOutput::JsonLines, refusal);
  }
  std::vector<std::string> texts;
  // Given returns by value, and the loop keeps that vector alive to its end, so each line's text
  // can be moved out of it.
  for (BookLine& line : Given(std::move(lines), refusal)) texts.push_back(std::move(line.text));
  return texts;
}

// A loan's figures, computed once; each output is asked for with its options, as on the
// command line.
struct PythonLoan {
  LibraryLoan loan;

  // Works from the stored texts and figures, so asking for several outputs does not compute the
  // loan again. Options that are refused raise here, not when the loan is made.
  std::string Output(const std::vector<std::string>& options) const {
    Refusal refusal;
    std::optional<std::string> text;
    {
      py::gil_scoped_release released;
      text = LoanOutputOf(loan.texts, loan.figures, options, refusal);
    }
    return Given(std::move(text), refusal);
  }
};

PythonLoan LoanOfFields(const LoanTexts& texts) {
  Refusal refusal;
  std::optional<LibraryLoan> computed;
  {
    py::gil_scoped_release released;
    computed = LoanOf(texts, refusal);
  }
  return {Given(std::move(computed), refusal)};
}

}  // namespace

}  // namespace vantrel

PYBIND11_MODULE(_vantrel, module) {
  using namespace vantrel;
  module.doc() = "The library's binding; use the package vantrel.";
  // Static because the translator below captures nothing and still has to reach it. With
  // ValueError as its base, a caller's "except ValueError" catches refusals too.
  static py::exception<Refused> error(module, "Error", PyExc_ValueError);
  // Only Refused is caught; any other exception leaves the lambda and goes on to pybind11's other
  // translators.
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const Refused& refused) {
      // The exception object is made by hand, since setting only a message would leave no instance
      // to carry the status attribute.
      py::object raised = py::reinterpret_borrow<py::object>(error)(refused.what());
      raised.attr("status") = refused.status;
      PyErr_SetObject(error.ptr(), raised.ptr());
    }
  });
  module.attr("version") = VANTREL_VERSION;
  module.def("plan_help", &PlanHelp);

  py::class_<PythonPlan>(module, "Plan")
      .def("json", &PythonPlan::Json, py::call_guard<py::gil_scoped_release>())
      .def("csv", &PythonPlan::Csv, py::call_guard<py::gil_scoped_release>())
      .def("names", &PythonPlan::Names);
  module.def("plan_of_options", &PlanOfOptionPairs, py::arg("scenarios"));
  module.def("plan_of_file", &PlanOfFilePath, py::arg("path"));
  module.def("plan_of_text", &PlanOfFileText, py::arg("text"), py::arg("shown"));

  module.def(
      "book_lines",
      [](std::vector<std::string> header, const py::list& rows, int64_t header_line, int jobs,
         bool csv, bool loans, const py::function& cell_text) {
        // A statement of its own, ahead of the return: it reads the header, which the next line
        // moves away. It also calls back into Python and so needs the GIL, which BookLines
        // releases later.
        std::vector<std::vector<std::string>> texts = CellTexts(header, rows, cell_text);
        return BookLines({std::move(header), std::move(texts), header_line}, jobs, csv, loans);
      },
      py::arg("header"), py::arg("rows"), py::arg("header_line"), py::arg("jobs"), py::arg("csv"),
      py::arg("loans"), py::arg("cell_text"));

  py::class_<PythonLoan>(module, "Loan")
      .def_property_readonly("summary", [](const PythonLoan& loan) { return loan.loan.summary; })
      .def("report",
           [](const PythonLoan& loan, int report, bool comparison) {
             // Report 2 with its comparison becomes "--report=2" and "--comparison", the same
             // texts the command line takes.
             std::vector<std::string> options{"--report=" + std::to_string(report)};
             if (comparison) options.push_back("--comparison");
             // Bytes, so that the report reaches Python unchanged and undecoded; schedules_csv
             // returns a std::string, which pybind11 decodes from UTF-8 into a str.
             return py::bytes(loan.Output(options));
           })
      .def("schedules_csv", [](const PythonLoan& loan) { return loan.Output({"--csv"}); });
  module.def(
      "loan",
      [](std::optional<std::string> balance, std::optional<std::string> terms,
         std::optional<std::string> apr, std::optional<std::string> payment,
         std::optional<std::string> principals, std::optional<std::string> monthly_amount) {
        // Filled by position, so this order has to match the members of LoanTexts. No argument has
        // a default: the caller passes all six, with None for a field left out.
        return LoanOfFields({std::move(balance), std::move(terms), std::move(apr),
                             std::move(payment), std::move(principals), std::move(monthly_amount)});
      },
      py::arg("balance"), py::arg("terms"), py::arg("apr"), py::arg("payment"),
      py::arg("principals"), py::arg("monthly_amount"));
}
