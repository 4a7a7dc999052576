// The text identifiers of the frame's own controls: one table for every
// program, so the same control has the same identifier in each program's
// language file.  The numbers are the automaton editor's, whose table is
// the fullest;
// the frame's own messages sit above every program's range.  A program
// whose identifier for a control is fixed otherwise changes that entry,
// and 0 leaves a control without a language text.
#pragma once

namespace ludrix::ui {

struct FrameTextIds {
  // tool bar (" " + value + " ")
  int open_tool = 10, save_tool = 11, undo_tool = 12, redo_tool = 13, new_tool = 14;
  int notepad = 15;  // tool bar button and Notepad window caption
  // menus
  int file_menu = 20, new_project = 21, open_project = 22, save_project = 23, save_project_as = 24;
  int exit = 31, help_menu = 32, online_help = 33, wizard = 34, change_language = 35, about = 36, online_faq = 37;
  // start page
  int project_heading = 40, wizard_button = 41, wizard_explanation = 42, new_button = 43, new_explanation = 44,
      open_button = 45, open_explanation = 46, help_heading = 47, faq_button = 48, faq_explanation = 49,
      web_site_button = 50, web_site_explanation = 51, tip_heading = 52;
  // introduction wizard
  int wizard_close = 55, wizard_previous = 56, wizard_next = 57;
  // every page's Back and Next
  int back = 66, next = 67;
  // messages
  int save_question = 198, loss_question = 199;
  int stop_question = 900;  // closing while work runs
};

// The built-in English texts of the frame's messages.
inline constexpr const char* kSaveQuestionText = "Save current Project?";
inline constexpr const char* kLossQuestionText = "All current data will be lost. Are you sure?";
inline constexpr const char* kStopQuestionText = "A task is still running. Stop it and close the window?";

}  // namespace ludrix::ui
