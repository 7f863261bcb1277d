#pragma once
// libxlsxwriter, loaded only when a workbook is written. Linked to the program, it and the
// libraries it needs (minizip, zlib and libcrypto) would be loaded at every start of every mode,
// where a start now loads the C library alone.
#include <xlsxwriter.h>

#include <string>

namespace vantrel {

// The library's functions that the workbook uses, by their own names.
class XlsxLibrary {
 public:
  // Throws std::runtime_error saying which library is missing, or which of its functions.
  XlsxLibrary();
  ~XlsxLibrary();
  XlsxLibrary(const XlsxLibrary&) = delete;
  XlsxLibrary& operator=(const XlsxLibrary&) = delete;

  decltype(&::workbook_add_chart) workbook_add_chart = nullptr;
  decltype(&::workbook_add_format) workbook_add_format = nullptr;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
  decltype(&::workbook_close) workbook_close = nullptr;
  decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
  decltype(&::worksheet_activate) worksheet_activate = nullptr;
  decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
  decltype(&::worksheet_insert_chart_opt) worksheet_insert_chart_opt = nullptr;
  decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
  decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
  decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
  decltype(&::worksheet_write_formula_num) worksheet_write_formula_num = nullptr;
  decltype(&::worksheet_write_formula_str) worksheet_write_formula_str = nullptr;
  decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
  decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
  decltype(&::format_set_align) format_set_align = nullptr;
  decltype(&::format_set_bold) format_set_bold = nullptr;
  decltype(&::format_set_bottom) format_set_bottom = nullptr;
  decltype(&::format_set_bottom_color) format_set_bottom_color = nullptr;
  decltype(&::format_set_font_color) format_set_font_color = nullptr;
  decltype(&::format_set_font_size) format_set_font_size = nullptr;
  decltype(&::format_set_italic) format_set_italic = nullptr;
  decltype(&::format_set_num_format) format_set_num_format = nullptr;
  decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
  decltype(&::chart_add_series) chart_add_series = nullptr;
  decltype(&::chart_axis_get) chart_axis_get = nullptr;
  decltype(&::chart_axis_set_min) chart_axis_set_min = nullptr;
  decltype(&::chart_axis_set_name) chart_axis_set_name = nullptr;
  decltype(&::chart_axis_set_num_format) chart_axis_set_num_format = nullptr;
  decltype(&::chart_legend_set_position) chart_legend_set_position = nullptr;
  decltype(&::chart_series_set_categories) chart_series_set_categories = nullptr;
  decltype(&::chart_series_set_line) chart_series_set_line = nullptr;
  decltype(&::chart_series_set_marker_type) chart_series_set_marker_type = nullptr;
  decltype(&::chart_series_set_name_range) chart_series_set_name_range = nullptr;
  decltype(&::chart_series_set_values) chart_series_set_values = nullptr;
  decltype(&::chart_show_blanks_as) chart_show_blanks_as = nullptr;
  decltype(&::chart_title_set_name) chart_title_set_name = nullptr;
  decltype(&::lxw_strerror) lxw_strerror = nullptr;

 private:
  void* handle_ = nullptr;
};

// The library tells of failures in lines of its own on standard error ("[ERROR] ...: Error
// creating output xlsx file ..."): while this stands, they are caught instead, so that the run's
// one line of its problem can tell them. The process must have no other thread writing there.
class LibraryMessages {
 public:
  LibraryMessages();
  // Standard error as it was.
  ~LibraryMessages();
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // The lines caught so far, each without its "[ERROR]" and the like, joined by "; ".
  std::string Text() const;

 private:
  int saved_ = -1;
  int caught_ = -1;
};

}  // namespace vantrel
