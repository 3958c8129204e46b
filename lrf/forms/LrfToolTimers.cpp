/*
 * Forwards the runner's two timer switches to static methods of the export window and the
 * validator.
 */
#include "lrf/forms/LrfToolTimers.h"

#include "lrf/forms/LrsValidator.h"
#include "lrf/forms/MakeLrfF.h"

namespace lrf {

void LrfToolTimers::MakeLrfTimer(bool on) {
    MakeLrfF::SwitchLrfTimer(owner_.get(), on);
}

void LrfToolTimers::ValidatorTimer(bool on) {
    LrsValidator::SwitchCompileTimer(on);
}

}  // namespace lrf
