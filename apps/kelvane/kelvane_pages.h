// The page slots of Kelvane's window in their fixed order of creation.
// Only some are built in a mode; the frame treats a missing page as
// hidden, so Next, Back and the modes work on the full order.
#pragma once

namespace kelvane {

enum Page {
  kEditorPage = 0,
  kWorkbookPage = 1,
  kLessonsPage = 2,
  kTypePage = 3,
  kAlphabetPage = 4,
  kTablePage = 5,
  kGraphPage = 6,
  kPublishPage = 7,
  kSubmitPage = 8,
  kSimulationPage = 9,
};

}  // namespace kelvane
