// Ostrel's text identifiers: the frame's controls keep the shared numbers
// of frame_texts.h; everything of Ostrel's own sits between them.  The
// built-in English texts live in one table, which the language file
// "Ostrel.lang" replaces entry by entry.
#pragma once

#include <vector>

#include "common/text_table.h"
#include "ui/frame_texts.h"
#include "ui/introduction_wizard.h"

namespace ostrel_app {

enum TextId {
  kStartPageCaption = 1,
  kGraphPageCaption = 2,
  kExecutePageCaption = 3,
  kComponentsCaption = 70,
  kPropertiesWord = 71,
  kDiagramCaption = 72,
  kPaletteProgram = 73,
  kPaletteFile = 74,
  kPaletteInterpreter = 75,
  kPaletteCompiler = 76,
  kEditLabel = 80,
  kDeleteButton = 81,
  kDeleteHint = 82,
  kSelectConnectedButton = 83,
  kSelectConnectedHint = 84,
  kCloneButton = 85,
  kCloneHint = 86,
  kExecuteSelectedButton = 87,
  kExecuteSelectedHint = 88,
  kPopupDelete = 90,
  kPopupExecute = 91,
  kPopupAddComment = 92,
  kExecuteDiagram = 95,
  kExecuteInside = 96,
  kExecuteExternal = 97,
  kExportDiagram = 98,
  kExecuteButton = 100,
  kKindCompiler = 105,
  kKindProgram = 106,
  kKindFile = 107,
  kKindComment = 108,
  kKindInterpreter = 109,
  kPropInputLanguage = 110,
  kPropOutputLanguage = 111,
  kPropWrittenIn = 112,
  kPropRunningOn = 113,
  kPropFilename = 114,
  kPropLabel = 115,
  kPropText = 116,
  kLanguageCaption = 120,
  kLanguageColumnLabel = 121,
  kLanguageColumnName = 122,
  kLanguageColumnExtension = 123,
  kLanguageSelect = 124,
  kLanguageNew = 125,
  kLanguageEdit = 126,
  kCancel = 127,
  kLanguageNameLabel = 128,
  kLanguageLabelLabel = 129,
  kLanguageExtensionLabel = 130,
  kLanguageCreate = 131,
  kRunCaption = 135,
  kRunFilename = 136,
  kRunParameters = 137,
  kRunBrowse = 138,
  kOk = 139,
  kRunTextFile = 140,
  kRunExecutableHelp = 141,
  kRunParametersHelp = 142,
  kPredefinedCaption = 150,
  kPredefinedHelp = 151,
  kWizardFirstStep = 160,  // 160 to 179: the twenty steps
  kSaveFirst = 180,
  kTerminalFailed = 181,
  kEditorFailed = 182,
  kRunFinished = 183,
  kRunFailed = 184,
  kSaveQuestion = 198,
  kLossQuestion = 199,
};

constexpr int kWizardSteps = 20;

// The frame's shared identifiers with Ostrel's questions; the Notepad is
// not part of a diagram file, so its button has no text.
ludrix::ui::FrameTextIds OstrelFrameIds();

// Every message and window text with its built-in English text.
ludrix::TTextTable OstrelTexts();

// The twenty wizard steps with the pages they show.
std::vector<ludrix::ui::WizardStep> OstrelWizardSteps();

}  // namespace ostrel_app
