// Texts as they stand in the loan page.
#include <gtest/gtest.h>

#include "page/html_text.h"

namespace vantrel {
namespace {

TEST(EscapeHtml, MarkupCharactersBecomeReferencesAndTheRestStays) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"", ""},
      {"100000", "100000"},
      {"<", "&lt;"},
      {">", "&gt;"},
      {"&", "&amp;"},
      {"\"", "&quot;"},
      {"'", "&#39;"},
      {"100000 <&\"'>", "100000 &lt;&amp;&quot;&#39;&gt;"},
      // A reference in the text is text: its ampersand is escaped too.
      {"&amp;", "&amp;amp;"},
      // UTF-8 passes unchanged: "é" and "½" as the command line gives them.
      {"caf\xC3\xA9 \xC2\xBD", "caf\xC3\xA9 \xC2\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace vantrel
