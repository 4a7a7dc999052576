/*
 * Edits one element's Filename line in two parts. Open splits the stored line with
 * SplitRunParameters, the user edits the executable and the parameters, and Accept joins them with
 * JoinRunParameters and passes the result to accepted. Elements for which TakesParameters is false
 * keep the whole line as the file name; for them the parameter field and help buttons are disabled
 * and the text-file button is shown. The element is held by handle and looked up again on every
 * action. The diagram file given to Open decides how file names are made relative or absolute.
 */
#include "run_parameter_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_name.h"
#include "common/work_folder.h"
#include "ostrel/run_parameters.h"
#include "ostrel_texts.h"
#include "ui/file_dialogs.h"
#include "ui/text_targets.h"

namespace ostrel_app {

using namespace ludrix::ostrel;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Presets offered in the editable parameter box; any other line may be typed as well.
const char* const kParameterChoices[] = {"%InFile %OutFile", "%InFile -o %OutFile", "%InFile %OutFileNoExt.EXE",
                                         "%InFile",          "%InFileNoExt",        "%InFileNoExtNoPath"};

// Keeps everything up to and including the last '/': "/home/u/diagram" gives "/home/u/". A name
// without '/' gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

RunParameterWindow::RunParameterWindow(TDiagram& diagram, ludrix::ui::FileDialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(diagram), dialogs_(dialogs) {
  setObjectName("RunParameterWindow");
  setWindowTitle("Program / Compiler / Interpreter Run parameter settings");
  auto* grid = new QGridLayout(this);
  filename_label_ = new QLabel("Filename:");
  parameters_label_ = new QLabel("Parameters:");
  filename_ = new QLineEdit;
  parameters_ = new QComboBox;
  parameters_->setEditable(true);
  for (const char* c : kParameterChoices) parameters_->addItem(c);
  browse_ = new QPushButton("...");
  filename_help_ = new QPushButton("?");
  parameters_help_ = new QPushButton("?");
  text_file_ = new QPushButton("Open text file");
  grid->addWidget(filename_label_, 0, 0);
  grid->addWidget(filename_, 0, 1);
  grid->addWidget(browse_, 0, 2);
  grid->addWidget(filename_help_, 0, 3);
  grid->addWidget(parameters_label_, 1, 0);
  grid->addWidget(parameters_, 1, 1);
  grid->addWidget(parameters_help_, 1, 3);
  grid->addWidget(text_file_, 2, 1);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton("OK");
  cancel_ = new QPushButton("Cancel");
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 3, 0, 1, 4);
  grid->setColumnMinimumWidth(1, 360);
  // textEdited fires only for typing, so the setText in Open does not count as an edit.
  connect(filename_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  // Changes from setEditText in Open also arrive here, so only changes made while the window is
  // shown mark an edit; Open also clears the flag after filling the fields.
  connect(parameters_, &QComboBox::editTextChanged, this, [this] {
    if (isVisible()) edited_ = true;
  });
  connect(browse_, &QPushButton::clicked, this, [this] { Browse(); });
  connect(filename_help_, &QPushButton::clicked, this, [this] { if (help) help(kRunExecutableHelp); });
  connect(parameters_help_, &QPushButton::clicked, this, [this] { if (help) help(kRunParametersHelp); });
  connect(text_file_, &QPushButton::clicked, this, [this] { OpenTextFile(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { hide(); });
}

void RunParameterWindow::RegisterTexts(ludrix::ui::TextTargets& t) {
  t.Property(kRunCaption, this, "windowTitle");
  t.Caption(kRunFilename, filename_label_);
  t.Caption(kRunParameters, parameters_label_);
  t.Caption(kRunTextFile, text_file_);
  t.Caption(kOk, ok_);
  t.Caption(kCancel, cancel_);
}

std::string RunParameterWindow::DiagramFolder() const { return FolderOf(diagram_file_); }

void RunParameterWindow::Open(ElementHandle element, const std::string& diagram_file) {
  AElement* e = d_.Find(element);
  if (!e) return;
  element_ = element;
  diagram_file_ = diagram_file;
  std::string line;
  // Each kind with a Filename contributes it; a comment, or any other type, leaves the line empty.
  if (auto* p = dynamic_cast<AProgram*>(e)) line = p->Filename;
  if (auto* i = dynamic_cast<AInterpreter*>(e)) line = i->Filename;
  if (auto* c = dynamic_cast<ACompiler*>(e)) line = c->Filename;
  if (auto* a = dynamic_cast<AEA*>(e)) line = a->Filename;
  const bool parameters = TakesParameters(*e);
  // A file name is all executable part, spaces and all, unless it is quoted.
  RunParameters split = SplitRunParameters(line);
  // For a file element the whole line is the name, so "my input.txt" stays one name. Only a line
  // opening with a quote takes the split's executable part, and the parameter part is dropped.
  if (!parameters) split = {line.empty() || line[0] != '"' ? line : split.Executable, {}};
  filename_->setText(Q(split.Executable));
  parameters_->setEditText(Q(split.Parameters));
  parameters_->setEnabled(parameters);
  parameters_help_->setEnabled(parameters);
  // Both help buttons follow the same switch, so file elements offer no help here.
  filename_help_->setEnabled(parameters);
  text_file_->setVisible(!parameters);
  edited_ = false;
  show();
  raise();
}

void RunParameterWindow::Browse() {
  AElement* e = d_.Find(element_);
  if (!e) return;
  const LanguageIndex l = FileLanguage(*e);
  // A negative language index means the element has no file language, and then all files are
  // offered.
  const std::string filter = l < 0 ? kAllFilesFilter : LanguageFilter(d_.Language(l));
  std::optional<std::string> chosen = dialogs_.AskOpenFile(filter);
  if (!chosen) return;
  std::string name = *chosen;
  const std::string folder = DiagramFolder();
  // A chosen file directly inside the diagram's folder is stored as a relative name. With folder
  // "/d/", the choice "/d/Test.java" becomes "Test.java", while "/d/sub/Test.java" stays absolute.
  // Any choice made before the first save also stays absolute.
  if (!folder.empty() && name.rfind(folder, 0) == 0 && name.find('/', folder.size()) == std::string::npos)
    name = name.substr(folder.size());
  filename_->setText(Q(name));
  edited_ = true;
}

void RunParameterWindow::Accept() {
  // The element is looked up before hiding. If it is gone the window still closes, but nothing is
  // reported.
  AElement* e = d_.Find(element_);
  hide();
  if (!e) return;
  const std::string line = JoinRunParameters(e->Kind, filename_->text().toStdString(),
                                             parameters_->isEnabled() ? parameters_->currentText().toStdString() : "");
  if (accepted) accepted(element_, line, edited_);
}

void RunParameterWindow::OpenTextFile() {
  const std::string name = filename_->text().toStdString();
  // A blank or all-space name opens nothing.
  if (name.find_first_not_of(' ') == std::string::npos) return;
  std::string path = name;
  // A relative name is taken from the diagram's folder: "input.txt" with diagram "/d/x" becomes
  // "/d/input.txt", with folder "/d/". Before the first save the name stays relative.
  if (path[0] != '/' && !DiagramFolder().empty()) path = DiagramFolder() + path;
  std::string folder = FolderOf(path);
  // When the path has no folder, the diagram's folder and then the program folder stand in for it.
  if (folder.empty()) folder = DiagramFolder();
  if (folder.empty()) folder = ludrix::ProgramFolder();
  if (open_text_file) open_text_file(path, folder);
}

}  // namespace ostrel_app
