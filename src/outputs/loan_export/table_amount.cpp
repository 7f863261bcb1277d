#include "loan_export/table_amount.h"

#include "text/number_text.h"
#include "text/picture_field.h"

namespace vantrel {

std::string TableAmount(float amount, Thousands thousands) {
  // The table's own picture field with two decimals, as wide as a field may be: the rounding
  // depends on the decimals alone, so the cents are those of the table.
  const PictureField field{kMaxPictureFieldWidth - 4, true, 2, thousands == Thousands::Grouped};
  std::string text = TrimLeft(FormatPictureField(SingleItem(amount), field));
  // A number too long even for this field comes whole after the overflow mark.
  if (!text.empty() && text.front() == kOverflowMark) text.erase(0, 1);
  return text;
}

}  // namespace vantrel
