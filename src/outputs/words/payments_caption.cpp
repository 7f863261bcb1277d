/*
 * Trims the leading blank of the number text, so the caption starts with the count.
 */
#include "words/payments_caption.h"

#include "text/number_text.h"

namespace vantrel {

std::string PaymentsCaption(int16_t payments) {
  return TrimLeft(NumberText(payments)) + " Payments";
}

}  // namespace vantrel
