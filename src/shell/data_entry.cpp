#include "shell/data_entry.h"

namespace vantrel {

// Stand-in until the form lands: one key leaves the form.
void RunDataEntry(Program& program) { WaitKey(program.platform); }

}  // namespace vantrel
