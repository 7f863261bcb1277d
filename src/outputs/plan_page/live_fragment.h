#pragma once
// A computed plan as the live page's fragment: its option pairs (`amount=300000.00&rate=6.25&
// ...&vs=NAME&...`), each scenario giving only what it changes from the base, as --vs does, so
// that the page opened with it computes the same plan.
#include <string>

#include "plan/plan.h"

namespace vantrel {

// Every term is written as the texts read it back (cents, exact rates, ISO dates, terms in
// years where they are whole); the first scenario's name is the page's base, "base".
std::string LiveFragment(const plan::Plan& plan);

}  // namespace vantrel
