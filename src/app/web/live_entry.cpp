/*
 * Hands LivePlan's answer over as a malloc copy with its ending NUL, or null when the allocation
 * fails.
 */
#include "web/live_entry.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "web/live_plan.h"

char* VantrelLivePlan(const char* request) {
  const std::string answer = vantrel::LivePlan(request, VANTREL_VERSION);
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy != nullptr) std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}
