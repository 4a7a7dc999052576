// The steps of Kelvane's introduction wizard for the frame's wizard window.
#pragma once

#include <vector>

#include "ui/introduction_wizard.h"

namespace kelvane {

std::vector<ludrix::ui::WizardStep> KelvaneWizardSteps();

}  // namespace kelvane
