/*
 * Supplies Ostrel's built-in English texts in three forms: the frame's identifiers for its save
 * and loss questions, a table from identifier to text, and the twenty wizard steps. The wizard
 * steps pair each entry of kWizardTexts with identifier kWizardFirstStep plus its index and with
 * the page WizardPage picks for it. The array order, kWizardSteps and the identifier range 160 to
 * 179 must therefore stay in step. No state is shared, and each function builds a fresh value on
 * every call.
 */
#include "ostrel_texts.h"

#include <utility>

namespace ostrel_app {
namespace {

// The wizard's walk through a small Java diagram: compile a program with
// javac, run the bytecode on the Java interpreter with an input and an
// output file, execute.
const char* const kWizardTexts[kWizardSteps] = {
    "Welcome to Ostrel! This wizard builds a small T-diagram with you: a Java program is compiled by javac and "
    "its bytecode runs on the Java interpreter, reading an input file and writing an output file. Press \"Next "
    "Step\" to begin.",
    "This is the diagram page. On the left is the \"Components\" palette: program, input/output file, interpreter "
    "and compiler. Drag the compiler (the T shape) onto the diagram and drop it there.",
    "When you drop a compiler, the \"Select predefined\" window opens. Choose \"javac (JAVA Compiler)\" and press "
    "\"OK\". The compiler now translates Java into Java bytecode and runs on the machine M.",
    "The selected element is drawn light yellow. An element that is not connected to anything is drawn pink; the "
    "coloured strokes show where other elements can dock.",
    "Below the palette, the property panel shows the fields of the selected element: the languages, RunningOn and "
    "the Filename, which is the command line that runs the compiler.",
    "Press the button beside \"Filename\" to open the run parameter window. \"Filename:\" holds the program to "
    "start, \"Parameters:\" its arguments. %InFile stands for the file docked on the left, %OutFile for the one on "
    "the right.",
    "For javac the parameters are \"-classpath %InFilePath %InFile\": the Java file is compiled in its own folder. "
    "Close the window with \"OK\".",
    "Now drag a program onto the diagram and drop it so that it touches the left end of the compiler's bar. This "
    "is the Java source the compiler reads.",
    "Select the program, press the button beside \"WrittenIn\" and choose \"Java\" in the language window. Give it "
    "the label \"Test\".",
    "Drag a second program to the right end of the compiler's bar: the compiled program. Its language is \"Java "
    "Bytecode\".",
    "Programs dock to the compiler only where the languages match: the compiler's input language on the left, "
    "its output language on the right. Docked sides show two short black marks.",
    "Snap the programs exactly into place: positions move on a grid of 12, and docking needs an exact fit. A "
    "program that docked is no longer pink.",
    "Set the Filename of the Java program to the source file, for example \"Test.java\", lying in the diagram's "
    "folder.",
    "The compiled program's Filename names the class file, \"Test.class\", followed by the parameters \"%InFile "
    "%OutFile\". Where file names match, the whole group docks and runs in one go.",
    "Drag an interpreter below the compiled program and choose \"java (JAVA Bytecode Interpreter)\". The program "
    "stands on it and is run by it.",
    "Drag an input/output file to the left of the compiled program and name it \"input.txt\" through its "
    "Filename. Because the command line contains %InFile, the file docks and is passed as %InFile.",
    "Add a second file on the right, \"output.txt\": it is passed as %OutFile. Save the diagram in the folder of "
    "your Java file.",
    "Press \"Execute Diagram\". Ostrel writes a shell script beside the diagram and runs it: javac first, then "
    "java with both files. The output appears on this page as it arrives.",
    "Every command is shown before it runs. A command that fails stops the script with an error message. Use "
    "\"Execute external\" when a program needs input from the keyboard: it runs in a terminal window.",
    "That is all! Build your own diagrams with the compilers and interpreters of your course, and export the "
    "picture with \"Export Diagram\". Have fun with Ostrel.",
};

// Maps a wizard step to the page index shown with it. For the twenty steps, steps 0 and 19 give 0,
// steps 1 to 16 give 1, and steps 17 and 18 give 2. Steps 17 and 18 are the two whose texts
// describe executing the diagram.
int WizardPage(int step) {
  // The last step is tested here first, which keeps step 19 on page 0 even though it is above 16.
  if (step == 0 || step == kWizardSteps - 1) return 0;
  // The bound 16 is a literal. Inserting or removing a step text before step 17 moves the texts
  // past the page switch unless this number moves with them.
  return step <= 16 ? 1 : 2;
}

}  // namespace

// Only the notepad and the two question identifiers are set here.
ludrix::ui::FrameTextIds OstrelFrameIds() {
  ludrix::ui::FrameTextIds ids;
  // 0 matches no TextId, whose values start at 1.
  ids.notepad = 0;
  // The save and loss questions (198 and 199) have entries in OstrelTexts, so the frame reads them
  // from the same table as everything else.
  ids.save_question = kSaveQuestion;
  ids.loss_question = kLossQuestion;
  return ids;
}

ludrix::TTextTable OstrelTexts() {
  // Several identifiers have no entry here, such as kOk, kCancel and the window captions; the
  // windows register those with their widgets through RegisterTexts. The property captions double
  // as the keys PropertyPanel::Row looks rows up by, so both sides must read them through the same
  // table.
  ludrix::TTextTable t{
      {kSaveFirst, "You need to save your diagram first!"},
      {kTerminalFailed, "The terminal could not be started: "},
      {kEditorFailed, "The text editor could not be started: "},
      {kRunFinished, "Finished."},
      {kRunFailed, "The script could not be started: "},
      {kSaveQuestion, "Save current diagram?"},
      {kLossQuestion, "Current diagram will be lost. Continue?"},
      {kKindCompiler, "Compiler"},
      {kKindProgram, "Program"},
      {kKindFile, "E/A"},
      {kKindComment, "Comment"},
      {kKindInterpreter, "Interpreter"},
      {kPropertiesWord, "Properties"},
      {kPropInputLanguage, "InputLanguage"},
      {kPropOutputLanguage, "OutputLanguage"},
      {kPropWrittenIn, "WrittenIn"},
      {kPropRunningOn, "RunningOn"},
      {kPropFilename, "Filename"},
      {kPropLabel, "Label"},
      {kPropText, "Text"},
      {kRunExecutableHelp,
       "Filename: the program to start, or the file this element stands for. A name without a folder is looked "
       "for in the diagram's folder first and then on the system path (PATH). A name with spaces is quoted "
       "automatically."},
      {kRunParametersHelp,
       "Parameters: what the program gets on its command line. %InFile is the file docked on the left (for a "
       "compiler: the program it reads), %OutFile the one on the right. Variants: %InFileNoExt (without "
       "extension), %InFileNoPath (without folder), %InFileNoExtNoPath, %InFilePath (the folder only); the same "
       "for %OutFile. Letter case does not matter."},
      {kPredefinedHelp,
       "The predefined compilers and interpreters are started by their names, so they must be installed and on "
       "the system path (PATH): javac and java from OpenJDK, mcs and mono for C#, fpc for Delphi, Chez Scheme as "
       "\"scheme\", perl, python3, gcc and g++."},
  };
  // Each call returns a new table, so changes made to one copy, for instance by loading a language
  // file, do not reach later calls.
  return t;
}

// Pairs each step index i with identifier 160 + i, its page and its built-in text. Step 17, for
// example, gets identifier 177, page 2 and the "Execute Diagram" text.
std::vector<ludrix::ui::WizardStep> OstrelWizardSteps() {
  std::vector<ludrix::ui::WizardStep> steps;
  // The text array is sized by kWizardSteps, so fewer texts than steps would leave null pointers
  // in the last entries this loop reads.
  for (int i = 0; i < kWizardSteps; ++i) steps.push_back({kWizardFirstStep + i, WizardPage(i), kWizardTexts[i]});
  return steps;
}

}  // namespace ostrel_app
