/*
 * Installs the behavior's start flags, journals the hook and lets start-up continue.
 */
#include "tests/support/RecordingState.h"

#include "engine/core/StartFlags.h"

namespace tarn::test {

bool TestBehavior::OnPreInit() {
    StartFlags() = flags;
    journal.push_back("OnPreInit");
    return true;
}

}  // namespace tarn::test
