/*
 * Opens the spreadsheet library at run time and fills one function pointer for each call a
 * workbook needs, and separately holds back what is written to standard error. XlsxLibrary either
 * comes out of its constructor with all its pointers set or throws, so its callers need no null
 * checks. LibraryMessages swaps file descriptor 2 for a file in memory while it lives; Text reads
 * that file and the destructor puts the old descriptor back.
 */
#include "plan_export/xlsx_library.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include <stdexcept>
#include <string>

namespace vantrel {

// RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not at some later
// call in the middle of a workbook.
XlsxLibrary::XlsxLibrary() : handle_(dlopen(VANTREL_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    throw std::runtime_error("a workbook needs libxlsxwriter (" VANTREL_XLSXWRITER_SONAME
                             "), which could not be loaded: " +
                             std::string(dlerror()));
  }
  const auto Load = [this](auto& function, const char* name) {
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
      // A constructor that throws gets no destructor call, so the handle has to be closed here.
      dlclose(handle_);
      throw std::runtime_error(std::string(VANTREL_XLSXWRITER_SONAME " has no ") + name);
    }
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
  };
  Load(workbook_add_chart, "workbook_add_chart");
  Load(workbook_add_format, "workbook_add_format");
  Load(workbook_add_worksheet, "workbook_add_worksheet");
  Load(workbook_close, "workbook_close");
  Load(workbook_new_opt, "workbook_new_opt");
  Load(worksheet_activate, "worksheet_activate");
  Load(worksheet_freeze_panes, "worksheet_freeze_panes");
  Load(worksheet_insert_chart_opt, "worksheet_insert_chart_opt");
  Load(worksheet_set_column, "worksheet_set_column");
  Load(worksheet_set_row, "worksheet_set_row");
  Load(worksheet_write_boolean, "worksheet_write_boolean");
  Load(worksheet_write_formula_num, "worksheet_write_formula_num");
  Load(worksheet_write_formula_str, "worksheet_write_formula_str");
  Load(worksheet_write_number, "worksheet_write_number");
  Load(worksheet_write_string, "worksheet_write_string");
  Load(format_set_align, "format_set_align");
  Load(format_set_bold, "format_set_bold");
  Load(format_set_bottom, "format_set_bottom");
  Load(format_set_bottom_color, "format_set_bottom_color");
  Load(format_set_font_color, "format_set_font_color");
  Load(format_set_font_size, "format_set_font_size");
  Load(format_set_italic, "format_set_italic");
  Load(format_set_num_format, "format_set_num_format");
  Load(format_set_text_wrap, "format_set_text_wrap");
  Load(chart_add_series, "chart_add_series");
  Load(chart_axis_get, "chart_axis_get");
  Load(chart_axis_set_min, "chart_axis_set_min");
  Load(chart_axis_set_name, "chart_axis_set_name");
  Load(chart_axis_set_num_format, "chart_axis_set_num_format");
  Load(chart_legend_set_position, "chart_legend_set_position");
  Load(chart_series_set_categories, "chart_series_set_categories");
  Load(chart_series_set_line, "chart_series_set_line");
  Load(chart_series_set_marker_type, "chart_series_set_marker_type");
  Load(chart_series_set_name_range, "chart_series_set_name_range");
  Load(chart_series_set_values, "chart_series_set_values");
  Load(chart_show_blanks_as, "chart_show_blanks_as");
  Load(chart_title_set_name, "chart_title_set_name");
  Load(lxw_strerror, "lxw_strerror");
}

XlsxLibrary::~XlsxLibrary() {
  // The loaded pointers may dangle from here on, so none may be copied out and called later.
  dlclose(handle_);
}

LibraryMessages::LibraryMessages() {
  // Text already buffered belongs to the time before the catch and must reach the old standard
  // error first.
  std::fflush(stderr);
  caught_ = memfd_create("vantrel-library-messages", MFD_CLOEXEC);
  // A copy of the old descriptor is the only way back to it once dup2 has replaced it; -1 stands
  // for nothing caught.
  saved_ = caught_ < 0 ? -1 : dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(caught_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;  // nothing caught: the lines go where they always went
  }
}

LibraryMessages::~LibraryMessages() {
  if (saved_ >= 0) {
    // Flushed before the swap, or buffered lines would come out on the restored standard error.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  if (caught_ >= 0) close(caught_);
}

std::string LibraryMessages::Text() const {
  if (saved_ < 0) return "";
  std::fflush(stderr);
  std::string lines;
  // Descriptor 2 and caught_ share one file offset: pread at 0 leaves it alone, so later lines are
  // still appended and Text can be called again.
  char buffer[4096];
  // The library's lines are few and short: the first few kilobytes say it all.
  const ssize_t got = pread(caught_, buffer, sizeof buffer, 0);
  if (got > 0) lines.assign(buffer, static_cast<std::size_t>(got));
  std::string text;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    std::string line = lines.substr(start, end - start);
    start = end + 1;
    // "[ERROR][./src/packager.c:1541]: " says only that it is the library's.
    while (line.starts_with('[') && line.find(']') != std::string::npos) {
      // Each pass drops one bracketed group: two passes leave ": Error", and the two checks below
      // leave "Error".
      line.erase(0, line.find(']') + 1);
    }
    if (line.starts_with(":")) line.erase(0, 1);
    if (line.starts_with(" ")) line.erase(0, 1);
    if (!line.empty()) text += (text.empty() ? "" : "; ") + line;
  }
  return text;
}

}  // namespace vantrel
