// The Transition Graph page.  The property panels show the first selected
// element; a new selection rebuilds its panel, while a change of the
// automaton only refreshes the values of the rows already there, so a
// field being typed in keeps its focus.  The statement tree is rebuilt
// only while it is shown.
#include "graph_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "automaton_view/graph_document.h"
#include "automaton_view/graph_view.h"
#include "automaton_view/property_panel.h"
#include "ui/tool_icons.h"

namespace kelvane {

using namespace ludrix::ui;

namespace {

// The shorter entries are padded with leading spaces. ZoomFactor chops the '%' and trims, so "
// 50%" gives 0.5. SetZoomText matches the exact text, so callers must pass the padded form.
const char* const kZoomEntries[] = {"  50%", "  80%", "100%", "120%", "140%", "160%", "180%", "200%", "300%"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Returns the Value of each alphabet item in the alphabet's order, for use as the choices of a
// list row.
std::vector<std::string> Symbols(const std::vector<std::unique_ptr<ludrix::AAlphabetItem>>& items) {
  std::vector<std::string> result;
  for (const auto& item : items) result.push_back(item->Value);
  return result;
}

}  // namespace

// The view sits in a scroll area that does not resize it, so a drawing larger than the page
// scrolls. The picker is a child of the view and opens in view coordinates. Connect runs only
// after every widget exists, because it touches all of them.
TGraphPage::TGraphPage(TGraphEditor& editor, const ludrix::TTextTable& texts, QWidget* navigation, QWidget* parent)
    : QWidget(parent), editor_(editor), texts_(texts) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  BuildToolBars(layout);
  auto* lines = new QHBoxLayout;
  kind_panel_ = new QLabel;
  start_state_label_ = new QLabel;
  start_state_label_->setObjectName("StartStateLine");
  lines->addWidget(kind_panel_);
  lines->addWidget(start_state_label_);
  lines->addStretch();
  layout->addLayout(lines);

  auto* body = new QHBoxLayout;
  body->addWidget(BuildSidePanel());
  scroll_ = new QScrollArea;
  scroll_->setBackgroundRole(QPalette::Base);
  view_ = new GraphView;
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  body->addWidget(scroll_, 1);
  picker_ = new AlphabetPicker(view_);
  layout->addLayout(body, 1);
  layout->addWidget(navigation);
  Connect();
  scroll_->viewport()->installEventFilter(this);
  // wheel turns and Ctrl+Z reach the page before the widget under them
  qApp->installEventFilter(this);
}

TGraphPage::~TGraphPage() {
  // the children die after this body; their last events must not reach a
  // half-destroyed page
  qApp->removeEventFilter(this);
  scroll_->viewport()->removeEventFilter(this);
}

// Each label made here is appended to labels_ in creation order (Panels, Zoom, Imagesize, Edit).
// RegisterTexts gives them their text ids by that order, so adding or moving a label changes which
// text each one gets.
void TGraphPage::BuildToolBars(QVBoxLayout* layout) {
  auto label = [this](const char* text) {
    auto* l = new QLabel(text);
    labels_.push_back(l);
    return l;
  };
  auto* bar = new QToolBar;
  bar->setObjectName("GraphToolBar");
  bar->addWidget(label(" Panels: "));
  show_properties_ = bar->addAction("Show Properties");
  show_properties_->setCheckable(true);
  show_properties_->setChecked(true);
  show_tree_ = bar->addAction("Show Statement Tree");
  show_tree_->setCheckable(true);
  bar->addWidget(label(" Zoom: "));
  zoom_box_ = new QComboBox;
  zoom_box_->setObjectName("ZoomBox");
  for (const char* z : kZoomEntries) zoom_box_->addItem(z);
  bar->addWidget(zoom_box_);
  image_size_label_ = new QLabel;
  image_size_label_->setObjectName("ImageSize");
  bar->addWidget(label(" Imagesize: "));
  bar->addWidget(image_size_label_);
  layout->addWidget(bar);
  // the edit commands get a row of their own so that none is folded away
  bar = new QToolBar;
  // The Edit bar shows text beside 16-pixel icons. Only the eight actions in the list below get an
  // icon.
  bar->setObjectName("GraphEditBar");
  bar->addWidget(label(" Edit: "));
  new_state_tool_ = bar->addAction("New State");
  new_state_tool_->setCheckable(true);
  new_junction_tool_ = bar->addAction("New Junction");
  new_junction_tool_->setToolTip("New Transition");
  new_junction_tool_->setCheckable(true);
  new_label_tool_ = bar->addAction("New Label");
  delete_tool_ = bar->addAction(" Delete ");
  delete_tool_->setToolTip("Delete Selection");
  final_tool_ = bar->addAction(" FinalState");
  final_tool_->setToolTip("Toggle Final-State");
  copy_layout_tool_ = bar->addAction("Copy Layout");
  copy_layout_tool_->setToolTip("Use this setting for all similar ones");
  arrange_tool_ = bar->addAction("Autoarrange Graph");
  validate_tool_ = bar->addAction("Validate Automaton");
  export_tool_ = bar->addAction("Export Image as...");
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->setIconSize(QSize(16, 16));
  const std::pair<QAction*, ToolIcon> icons[] = {
      {new_state_tool_, ToolIcon::NewState}, {new_junction_tool_, ToolIcon::NewJunction},
      {new_label_tool_, ToolIcon::NewLabel}, {delete_tool_, ToolIcon::Delete},
      {final_tool_, ToolIcon::FinalState},   {copy_layout_tool_, ToolIcon::CopyLayout},
      {arrange_tool_, ToolIcon::Arrange},    {validate_tool_, ToolIcon::Validate}};
  for (const auto& [action, icon] : icons) action->setIcon(MakeToolIcon(icon));
  layout->addWidget(bar);
}

// The side panel has a fixed width of 185. All four property panels start hidden, and
// RefreshPanels shows the ones whose kind is selected. The properties window takes the stretch,
// while the tree window stays hidden until "Show Statement Tree" is checked and gets the height
// that FitTreeHeight allows.
QWidget* TGraphPage::BuildSidePanel() {
  side_panel_ = new QWidget;
  side_panel_->setFixedWidth(185);
  auto* side = new QVBoxLayout(side_panel_);
  side->setContentsMargins(0, 0, 0, 0);
  properties_window_ = new QWidget;
  auto* props = new QVBoxLayout(properties_window_);
  props->setContentsMargins(0, 0, 0, 0);
  auto* properties_title = new QLabel("<b>Properties</b>");
  properties_title->setObjectName("PropertiesTitle");
  props->addWidget(properties_title);
  state_panel_ = new PropertyPanel("StatePanel");
  transition_panel_ = new PropertyPanel("TransitionPanel");
  label_panel_ = new PropertyPanel("LabelPanel");
  comment_panel_ = new PropertyPanel("CommentPanel");
  for (PropertyPanel* p : {state_panel_, transition_panel_, label_panel_, comment_panel_}) {
    props->addWidget(p);
    p->hide();
  }
  props->addStretch();
  tree_window_ = new QWidget;
  auto* tree_layout = new QVBoxLayout(tree_window_);
  tree_layout->setContentsMargins(0, 0, 0, 0);
  auto* tree_title = new QLabel("<b>Tree</b>");
  tree_title->setObjectName("TreeTitle");
  tree_layout->addWidget(tree_title);
  tree_ = new QTreeWidget;
  tree_->setObjectName("StatementTree");
  tree_->setHeaderHidden(true);
  tree_layout->addWidget(tree_);
  side->addWidget(properties_window_, 1);
  side->addWidget(tree_window_);
  tree_window_->hide();
  return side_panel_;
}

void TGraphPage::Connect() {
  // Each panel passes its row name and new value to the editor method for its element kind. The
  // row names used in the Fill methods are therefore the keys the editor receives.
  state_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_.EditState(r, v); };
  transition_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_.EditTransition(r, v); };
  label_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_.EditLabel(r, v); };
  comment_panel_->on_change = [this](const std::string& r, const std::string& v) { editor_.EditComment(r, v); };
  // When an edit is finished, the values are refilled without keeping the focused field, so that
  // field also shows what the editor made of the input.
  for (PropertyPanel* panel : {state_panel_, transition_panel_, label_panel_, comment_panel_})
    panel->on_finished = [this] { RefreshPanelValues(false); };
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeItemClicked(item); });
  connect(tree_, &QTreeWidget::itemExpanded, this, [this] { FitTreeHeight(); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this] { FitTreeHeight(); });
  // The side panel is hidden only when both panels are off. The tree is rebuilt on every toggle
  // while it is shown, because RebuildTree does nothing while it is hidden and the tree may be out
  // of date.
  auto panels_visibility = [this] {
    properties_window_->setVisible(show_properties_->isChecked());
    tree_window_->setVisible(show_tree_->isChecked());
    side_panel_->setVisible(show_properties_->isChecked() || show_tree_->isChecked());
    if (show_tree_->isChecked()) RebuildTree();
  };
  connect(show_properties_, &QAction::toggled, this, panels_visibility);
  connect(show_tree_, &QAction::toggled, this, panels_visibility);
  // The zoom is read back through ZoomFactor, and Redraw then also updates the image size label.
  connect(zoom_box_, &QComboBox::currentTextChanged, this, [this](const QString&) {
    editor_.SetZoom(ZoomFactor());
    Redraw();
  });
  // New State and New Junction exclude each other. SetEditorButtons then sets both check marks
  // from the editor, so the actions always show the editor's modes.
  connect(new_state_tool_, &QAction::triggered, this, [this](bool on) {
    editor_.SetNewStateMode(on);
    if (on) editor_.SetNewJunctionMode(false);
    SetEditorButtons();
  });
  connect(new_junction_tool_, &QAction::triggered, this, [this](bool on) {
    editor_.SetNewJunctionMode(on);
    if (on) editor_.SetNewStateMode(false);
    SetEditorButtons();
  });
  connect(new_label_tool_, &QAction::triggered, this, [this] { editor_.NewLabel(); });
  connect(delete_tool_, &QAction::triggered, this, [this] { editor_.Delete(); });
  connect(final_tool_, &QAction::triggered, this, [this] { editor_.ToggleFinalState(); });
  connect(copy_layout_tool_, &QAction::triggered, this, [this] { editor_.CopyLayout(); });
  connect(arrange_tool_, &QAction::triggered, this, [this] { editor_.AutoArrange(); });
  // validate and export_image are optional hooks; when one is unset its action does nothing.
  connect(validate_tool_, &QAction::triggered, this, [this] {
    if (validate) validate();
  });
  connect(export_tool_, &QAction::triggered, this, [this] {
    if (export_image) export_image();
  });
  picker_->on_choose = [this](const std::string& symbol) { editor_.ChoosePickerEntry(symbol); };
  // The context menu has a single entry, text 281 of the table, which adds a comment where the
  // editor last recorded a point.
  view_->on_context_menu = [this](QPoint global) {
    QMenu menu(this);
    menu.addAction(Q(texts_.Text(281)), this, [this] { editor_.AddCommentAtLastPoint(); });
    menu.exec(global);
  };
}

// The picker is closed before the document changes. Automaton, Redraw and the Fill methods
// dereference document_, so a document must be set before any of them runs.
void TGraphPage::SetDocument(GraphDocument* document) {
  picker_->hide();
  document_ = document;
  view_->SetDocument(document_, &editor_);
}

ludrix::TAutomaton& TGraphPage::Automaton() const { return document_->Automaton(); }

// label_ids follows the order of labels_ (Panels 333, Zoom 334, Imagesize 336, Edit 335). labels_
// must keep exactly these four entries, because the array does not grow with it.
void TGraphPage::RegisterTexts(TextTargets& t) {
  const int label_ids[] = {333, 334, 336, 335};
  // The " " prefix and suffix keep the padding the labels were created with.
  for (size_t i = 0; i < labels_.size(); ++i) t.Caption(label_ids[i], labels_[i], " ", " ");
  t.Caption(96, findChild<QLabel*>("PropertiesTitle"), "<b>", "</b>");
  t.Caption(95, findChild<QLabel*>("TreeTitle"), "<b>", "</b>");
  const std::pair<int, QObject*> hints[] = {{98, new_state_tool_}, {99, new_junction_tool_}, {100, new_label_tool_},
                                            {101, delete_tool_},   {102, arrange_tool_},     {103, validate_tool_},
                                            {105, show_tree_},     {106, show_properties_},  {107, copy_layout_tool_},
                                            {108, final_tool_}};
  // Ten actions get a tool tip. Captions are set separately below, and some of them use ids other
  // than the tool tip's: New Junction has tip 99 and caption 342, Delete has tip 101 and caption
  // 343.
  for (const auto& [id, target] : hints) t.ToolTip(id, target);
  t.Caption(98, new_state_tool_);
  t.Caption(100, new_label_tool_);
  t.Caption(102, arrange_tool_);
  t.Caption(103, validate_tool_);
  t.Caption(104, export_tool_);
  t.Caption(105, show_tree_);
  t.Caption(106, show_properties_);
  t.Caption(337, copy_layout_tool_);
  t.Caption(342, new_junction_tool_);
  t.Caption(343, delete_tool_);
  t.Caption(344, final_tool_);
}

// Clearing the selection means RefreshPanels hides every property panel. The zoom shown in the box
// is applied again before the drawing is redrawn.
void TGraphPage::Activate() {
  editor_.View().ClearSelection();
  editor_.SetZoom(ZoomFactor());
  RefreshPanels();
  RebuildTree();
  Redraw();
}

void TGraphPage::SetKindText(const QString& text) { kind_panel_->setText(text); }
void TGraphPage::SetStartStateText(const QString& text) { start_state_label_->setText(text); }
QString TGraphPage::StartStateText() const { return start_state_label_->text(); }
QString TGraphPage::ImageSizeText() const { return image_size_label_->text(); }
void TGraphPage::HidePicker() { picker_->hide(); }

// Each wheel event scrolls a fixed 32 pixels, whatever its size. A positive delta (wheel turned
// away) scrolls up: a delta of 120 moves the bar by -32.
void TGraphPage::ScrollBy(int delta) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  bar->setValue(bar->value() + (delta > 0 ? -32 : 32));
}

// Text that is not exactly one of the entries is ignored and the zoom stays unchanged.
void TGraphPage::SetZoomText(const QString& text) {
  int index = zoom_box_->findText(text);
  if (index >= 0) zoom_box_->setCurrentIndex(index);
}

// "120%" gives "120" and so 1.2. Text that does not parse, or gives zero or less, falls back to
// 1.0.
double TGraphPage::ZoomFactor() const {
  QString text = zoom_box_->currentText();
  if (text.endsWith('%')) text.chop(1);
  bool ok = false;
  double value = text.trimmed().toDouble(&ok);
  return ok && value > 0 ? value / 100.0 : 1.0;
}

// The size in KB assumes 3 bytes per pixel: an 800 x 600 drawing gives 800*600*3/1024 = 1406.25,
// shown as 1406 KB.
void TGraphPage::Redraw() {
  if (!view_) return;
  view_->Redraw();
  ludrix::TPoint size = document_->DrawnSize();
  long kb = std::lround(double(size.x) * size.y * 3 / 1024);
  image_size_label_->setText(QString("%1 x %2 [%3 KB]").arg(size.x).arg(size.y).arg(kb));
  SetEditorButtons();
}

// Enables the buttons and sets their check marks from the editor's current state, so it can be
// called after any change of selection or mode.
void TGraphPage::SetEditorButtons() {
  delete_tool_->setEnabled(editor_.CanDelete());
  final_tool_->setEnabled(editor_.CanToggleFinal());
  new_label_tool_->setEnabled(editor_.CanNewLabel());
  new_state_tool_->setChecked(editor_.NewStateMode());
  new_junction_tool_->setChecked(editor_.NewJunctionMode());
}

// filling_panels_ makes any call that arrives while panels are being filled return at once, so a
// panel is never refilled in the middle of its own filling. Only the rows' values are set here;
// the rows themselves stay.
void TGraphPage::RefreshPanelValues(bool keep_focused) {
  if (filling_panels_) return;
  filling_panels_ = true;
  const ludrix::TGraphViewState& a = editor_.View();
  // only panels that show the selected element; a new selection rebuilds
  // its panel through RefreshPanels
  if (label_panel_->isVisibleTo(window()) && a.FirstSelectedCondition()) FillLabelPanel(false, keep_focused);
  if (transition_panel_->isVisibleTo(window()) && a.FirstSelectedTransition()) FillTransitionPanel(false, keep_focused);
  if (state_panel_->isVisibleTo(window()) && a.FirstSelectedState()) FillStatePanel(false, keep_focused);
  if (comment_panel_->isVisibleTo(window()) && a.FirstSelectedComment()) FillCommentPanel(false, keep_focused);
  filling_panels_ = false;
}

// Each panel is shown exactly when the selection holds an element of its kind, so a mixed
// selection shows several panels at once. The shown panels are filled, the buttons updated and the
// tree's current item set to the selection.
void TGraphPage::RefreshPanels() {
  if (filling_panels_) return;
  filling_panels_ = true;
  const ludrix::TGraphViewState& a = editor_.View();
  ludrix::ACondition* label = a.FirstSelectedCondition();
  ludrix::ATransition* transition = a.FirstSelectedTransition();
  ludrix::AStatement* state = a.FirstSelectedState();
  ludrix::AComment* comment = a.FirstSelectedComment();
  label_panel_->setVisible(label);
  transition_panel_->setVisible(transition);
  state_panel_->setVisible(state);
  comment_panel_->setVisible(comment);
  if (label) FillLabelPanel();
  if (transition) FillTransitionPanel();
  if (state) FillStatePanel();
  if (comment) FillCommentPanel();
  SetEditorButtons();
  SelectTreeItemOfSelection();
  filling_panels_ = false;
}

// Requires a selected state. The Output row exists only for Moore automata and offers the stack
// alphabet. InitialState says YES when the automaton's initial state name equals this state's
// name.
void TGraphPage::FillStatePanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::AStatement* s = editor_.View().FirstSelectedState();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *state_panel_;
  if (rebuild) {
    p.Clear();
    const std::vector<std::string> yes_no = {"NO", "YES"};
    p.AddRow("Name", S::Edit);
    if (a.IsKind(ludrix::kKindMOORE)) p.AddRow("Output", S::List, Symbols(a.Automaton.StackAlphabet));
    p.AddRow("FinalState", S::List, yes_no);
    p.AddRow("InitialState", S::List, yes_no);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("Color", S::Colour, ColorNames());
    p.AddRow("Radius", S::Edit);
    p.AddRow("LineColor", S::Colour, ColorNames());
    p.AddRow("LineWidth", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
  }
  const ludrix::ALayout& l = s->Layout;
  p.SetValue("Name", s->Name, keep_focused);
  p.SetValue("Output", s->Output, keep_focused);
  p.SetValue("FinalState", s->Final ? "YES" : "NO", keep_focused);
  p.SetValue("InitialState", a.Automaton.InitialState == s->Name ? "YES" : "NO", keep_focused);
  p.SetValue("Left", std::to_string(l.Left), keep_focused);
  p.SetValue("Top", std::to_string(l.Top), keep_focused);
  p.SetValue("Color", ColorText(l.Color), keep_focused);
  p.SetValue("Radius", std::to_string(l.Radius), keep_focused);
  p.SetValue("LineColor", ColorText(l.PenColor), keep_focused);
  p.SetValue("LineWidth", std::to_string(l.PenWidth), keep_focused);
  p.SetValue("FontColor", ColorText(l.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(l.FontSize), keep_focused);
}

// Requires a selected transition. From and Target offer every state name. The owning state is
// looked up in the automaton, and From shows an empty value when none is found.
void TGraphPage::FillTransitionPanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::ATransition* t = editor_.View().FirstSelectedTransition();
  ludrix::AStatement* owner = a.StateOfTransition(t);
  using S = PropertyPanel::Style;
  PropertyPanel& p = *transition_panel_;
  if (rebuild) {
    p.Clear();
    std::vector<std::string> names;
    for (const auto& s : a.Automaton.States) names.push_back(s->Name);
    p.AddRow("From", S::List, names, true);
    p.AddRow("Target", S::List, names);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("LineColor", S::Colour, ColorNames());
    p.AddRow("LineWidth", S::Edit);
    p.AddRow("ArrowSize", S::List, {"none", "very small", "small", "normal", "large", "very large"});
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
    p.AddRow("DrawVertical", S::List, {"NO", "YES"});
  }
  const ludrix::ALayout& l = t->Layout;
  p.SetValue("From", owner ? owner->Name : "", keep_focused);
  p.SetValue("Target", t->Target, keep_focused);
  p.SetValue("Left", std::to_string(l.Left), keep_focused);
  p.SetValue("Top", std::to_string(l.Top), keep_focused);
  p.SetValue("LineColor", ColorText(l.PenColor), keep_focused);
  p.SetValue("LineWidth", std::to_string(l.PenWidth), keep_focused);
  p.SetValue("ArrowSize", l.ArrowSize, keep_focused);
  p.SetValue("FontColor", ColorText(l.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(l.FontSize), keep_focused);
  p.SetValue("DrawVertical", l.DrawVertical ? "YES" : "NO", keep_focused);
}

// Requires a selected label, and the rows depend on the automaton kind. For a pushdown automaton:
// TopOfStack and Read from the stack and input alphabets, with epsilon added to Read, and a free
// Write field. For a Turing machine, Read and Write both offer the stack alphabet (replacing the
// epsilon list) and Direction offers L, R or N. Mealy machines add an Output row.
void TGraphPage::FillLabelPanel(bool rebuild, bool keep_focused) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::ACondition* c = editor_.View().FirstSelectedCondition();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *label_panel_;
  if (rebuild) {
    p.Clear();
    std::vector<std::string> inputs = Symbols(a.Automaton.Alphabet);
    std::vector<std::string> second = Symbols(a.Automaton.StackAlphabet);
    bool pushdown = a.IsPushdown();
    bool tm = a.IsKind(ludrix::kKindTM);
    if (pushdown) p.AddRow("TopOfStack", S::List, second);
    std::vector<std::string> reads = inputs;
    if (a.IsKind(ludrix::kKindNEA) || pushdown) reads.push_back(ludrix::kEpsilon);
    if (tm) reads = second;
    p.AddRow("Read", S::List, reads);
    if (a.IsKind(ludrix::kKindMEALY)) p.AddRow("Output", S::List, second);
    if (tm || pushdown) p.AddRow("Write", S::Edit, tm ? second : std::vector<std::string>{});
    if (tm) p.AddRow("Direction", S::List, {"L", "R", "N"});
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
  }
  p.SetValue("TopOfStack", c->TopOfStack, keep_focused);
  p.SetValue("Read", c->Read, keep_focused);
  p.SetValue("Output", c->Output, keep_focused);
  p.SetValue("Write", c->Write, keep_focused);
  // Direction is a single character and is shown as a one-character string.
  p.SetValue("Direction", std::string(1, c->Direction), keep_focused);
  p.SetValue("Left", std::to_string(c->Layout.Left), keep_focused);
  p.SetValue("Top", std::to_string(c->Layout.Top), keep_focused);
  p.SetValue("FontColor", ColorText(c->Layout.FontColor), keep_focused);
}

void TGraphPage::FillCommentPanel(bool rebuild, bool keep_focused) {
  ludrix::AComment* c = editor_.View().FirstSelectedComment();
  using S = PropertyPanel::Style;
  PropertyPanel& p = *comment_panel_;
  if (rebuild) {
    p.Clear();
    p.AddRow("Text", S::Edit);
    p.AddRow("Left", S::Edit);
    p.AddRow("Top", S::Edit);
    p.AddRow("FontColor", S::Colour, ColorNames());
    p.AddRow("FontSize", S::Edit);
  }
  p.SetValue("Text", c->Text, keep_focused);
  p.SetValue("Left", std::to_string(c->Layout.Left), keep_focused);
  p.SetValue("Top", std::to_string(c->Layout.Top), keep_focused);
  p.SetValue("FontColor", ColorText(c->Layout.FontColor), keep_focused);
  p.SetValue("FontSize", std::to_string(c->Layout.FontSize), keep_focused);
}

// --------------------------------------------------------------- tree

void TGraphPage::RebuildTree() {
  // Builds three levels: state names, then each transition's target, then each label's read
  // symbol, all in the automaton's order. SelectTreeItemOfSelection and TreeItemClicked rely on
  // that order and those texts.
  if (!tree_ || !tree_window_->isVisible()) return;
  tree_->clear();
  for (const auto& s : Automaton().Automaton.States) {
    auto* state_item = new QTreeWidgetItem(tree_, {Q(s->Name)});
    for (const auto& t : s->Transitions) {
      auto* transition_item = new QTreeWidgetItem(state_item, {Q(t->Target)});
      for (const auto& c : t->Conditions) new QTreeWidgetItem(transition_item, {Q(c->Read)});
    }
  }
  SelectTreeItemOfSelection();
  FitTreeHeight();
}

// Only expanded items count their children. Three collapsed states with a font height of 14 give 3
// * (14 + 3) + 30 = 81 pixels.
void TGraphPage::FitTreeHeight() {
  // text height + 3 pixels per visible node, plus 30; the property window
  // takes the rest of the side panel
  int visible = 0;
  std::function<void(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* item) {
    ++visible;
    if (item->isExpanded())
      for (int i = 0; i < item->childCount(); ++i) count(item->child(i));
  };
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) count(tree_->topLevelItem(i));
  tree_->setMaximumHeight(visible * (tree_->fontMetrics().height() + 3) + 30);
}

// Walks the tree and the automaton side by side by position, with bounds on both in case they
// differ. The first selected element found, with a state before its transitions and a transition
// before its labels, becomes the current item.
void TGraphPage::SelectTreeItemOfSelection() {
  if (!tree_ || !tree_window_->isVisible()) return;
  ludrix::TAutomaton& a = Automaton();
  const auto& states = a.Automaton.States;
  for (int i = 0; i < tree_->topLevelItemCount() && i < static_cast<int>(states.size()); ++i) {
    QTreeWidgetItem* si = tree_->topLevelItem(i);
    const auto& s = states[i];
    if (editor_.View().IsSelected(s.get())) {
      tree_->setCurrentItem(si);
      return;
    }
    for (int j = 0; j < si->childCount() && j < static_cast<int>(s->Transitions.size()); ++j) {
      QTreeWidgetItem* ti = si->child(j);
      const auto& t = s->Transitions[j];
      if (editor_.View().IsSelected(t.get())) {
        tree_->setCurrentItem(ti);
        return;
      }
      for (int k = 0; k < ti->childCount() && k < static_cast<int>(t->Conditions.size()); ++k) {
        if (editor_.View().IsSelected(t->Conditions[k].get())) {
          tree_->setCurrentItem(ti->child(k));
          return;
        }
      }
    }
  }
}

// The item's depth picks the kind: a top-level item is a state found by name, the next level a
// transition found by its state and target text, and the last level a label.
void TGraphPage::TreeItemClicked(QTreeWidgetItem* item) {
  ludrix::TAutomaton& a = Automaton();
  ludrix::TGraphViewState& view = editor_.View();
  view.ClearSelection();
  if (!item->parent()) {
    if (auto* s = a.FindState(item->text(0).toStdString())) view.Select(s);
  } else if (!item->parent()->parent()) {
    auto* s = a.FindState(item->parent()->text(0).toStdString());
    if (auto* t = a.FindTransition(s, item->text(0).toStdString())) view.Select(t);
  } else {
    QTreeWidgetItem* ti = item->parent();
    auto* s = a.FindState(ti->parent()->text(0).toStdString());
    auto* t = a.FindTransition(s, ti->text(0).toStdString());
    // the n-th equal text selects the n-th label with that read symbol
    int n = 0;
    // Counts the earlier siblings with the same text. In labels "a", "b", "a", clicking the third
    // gives n = 1, which selects the second label that reads "a".
    for (int k = 0; k < ti->indexOfChild(item); ++k)
      if (ti->child(k)->text(0) == item->text(0)) ++n;
    if (auto* c = a.FindNthCondition(t, item->text(0).toStdString(), n)) view.Select(c);
  }
  RefreshPanels();
  Redraw();
}

void TGraphPage::ShowPicker(const std::vector<std::string>& entries, ludrix::TPoint anchor, int height) {
  // rule_editor gets the first chance, with the anchor in window coordinates; when it returns true
  // the picker stays closed. Otherwise the picker gets the visible part of the viewport in view
  // coordinates.
  if (rule_editor && rule_editor(view_->mapTo(window(), QPoint(anchor.x, anchor.y)))) return;
  QRect visible(view_->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
  picker_->Open(entries, QPoint(anchor.x, anchor.y), height, visible);
}

// ------------------------------------------------------------ keyboard

bool TGraphPage::HandleKey(QKeyEvent* event, bool free_focus) {
  // The focus counts as free when the caller says so, when nothing has focus, or when it is on a
  // button, the view or the scroll area. Then the letter keys act as commands instead of being
  // typed into a field.
  QWidget* focus = QApplication::focusWidget();
  free_focus = free_focus || !focus || qobject_cast<QAbstractButton*>(focus) || focus == view_ || focus == scroll_;
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (free_focus && plain && event->key() == Qt::Key_S) {
    new_state_tool_->trigger();
    return true;
  }
  if (free_focus && plain && event->key() == Qt::Key_T) {
    new_junction_tool_->trigger();
    return true;
  }
  if (free_focus && plain && event->key() == Qt::Key_L) {
    editor_.NewLabel();
    return true;
  }
  // Delete also works from the tree and with any modifiers. It is consumed even when nothing can
  // be deleted.
  if ((free_focus || focus == tree_) && event->key() == Qt::Key_Delete) {
    if (editor_.CanDelete()) editor_.Delete();
    return true;
  }
  return false;
}

// The filter is installed both on the whole application and on the viewport. A viewport resize
// always refits the view; any other event counts only while the page is visible and is for a
// widget inside it.
bool TGraphPage::eventFilter(QObject* watched, QEvent* event) {
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) view_->FitToArea();
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !isVisible() || !isAncestorOf(widget)) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) {
    // the wheel scrolls the drawing wherever it turns on the page, and a
    // value in a panel row never changes under it
    ScrollBy(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
  // ShortcutOverride is accepted and consumed as well, so no shortcut and no field of the side
  // panel handles Ctrl+Z itself.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      side_panel_->isAncestorOf(widget)) {
    // Ctrl+Z in a property row takes back the last edit of the automaton,
    // not just the characters in the field
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
      // The undo is queued to the event loop, so it runs after this key event has finished rather
      // than inside the filter.
      if (event->type() == QEvent::KeyPress)
        QTimer::singleShot(0, this, [this] {
          if (undo) undo();
        });
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kelvane
