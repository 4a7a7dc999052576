// Quenby's message table: the texts the window shows later (questions,
// messages, log captions, the wizard's nineteen steps), each with its
// built-in English text, by the identifiers of "Quenby.lang".
#pragma once

#include "common/text_table.h"

namespace quenby {

ludrix::TTextTable QuenbyMessages();

enum Text {
  kStatementsCaption = 180,
  kYaccCaption = 181,
  kOutputLogCaption = 182,
  kSaveQuestion = 183,
  kAnimationRefused = 184,
  kNewRuleTitle = 185,
  kNewRuleName = 186,
  kCodeForRule = 187,
  kGlobalCode = 188,
  kNoDisplayBatch = 189,
  kFpcMissing = 190,
  kConsoleRun = 191,
  kConsoleType = 192,
  kConsoleParameter = 193,
  kWizardFirst = 200,  // 200 to 218: the wizard's steps 0 to 18
  kWizardSteps = 19,
};

}  // namespace quenby
