#include "plan_export/xlsx_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vantrel {

XlsxLibrary::XlsxLibrary() : handle_(dlopen(VANTREL_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    throw std::runtime_error("a workbook needs libxlsxwriter (" VANTREL_XLSXWRITER_SONAME
                             "), which could not be loaded: " +
                             std::string(dlerror()));
  }
  const auto Load = [this](auto& function, const char* name) {
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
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
  dlclose(handle_);
}

}  // namespace vantrel
