// The start page is a column of cards on a calm background, no wider than
// reads well, centred in the window: a title band, the project and help
// cards side by side, the tip of the day below them and the language
// buttons at the foot.  Each command button carries its one-line
// explanation beside it, so the page reads as a menu of first steps.
#include "ui/start_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <vector>

namespace ludrix::ui {
namespace {

// Each rule is keyed by an object name, so it reaches only widgets that this page names. Setting
// the sheet on the page passes it down to every child.
const char* const kPageStyle =
    "QWidget#StartPage { background: #eef1f6; }"
    "QFrame#StartCard { background: white; border: 1px solid #cfd6e2; border-radius: 8px; }"
    "QFrame#StartBand { background: #2f4f7f; border-radius: 8px; }"
    "QLabel#StartTitle { color: white; font-size: 22pt; font-weight: bold; }"
    "QLabel#StartSubtitle { color: #dce6f5; font-size: 11pt; }"
    "QLabel#StartHeading { color: #2f4f7f; font-size: 12pt; font-weight: bold; }"
    "QLabel#StartExplanation { color: #4a5566; }"
    "QPushButton#StartNewProject, QPushButton#StartOpenProject, QPushButton#StartFaq,"
    "QPushButton#StartWebSite, QPushButton#StartWizard { text-align: left; padding: 6px 12px; min-width: 150px; }"
    "QLabel#TipOfTheDay { color: #222; font-size: 10.5pt; }";

// Every card shares one object name, so the single StartCard rule styles the project, help, tip
// and added cards alike.
QFrame* Card(QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName("StartCard");
  return card;
}

}  // namespace

StartPage::StartPage(const Contents& contents, QWidget* parent) : QWidget(parent) {
  setObjectName("StartPage");
  // A plain QWidget subclass does not paint a style-sheet background without this attribute, so
  // the StartPage rule would have no effect.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kPageStyle);

  // The pattern stretch 1, widget 8, stretch 1 centres the column. It grows with the window until
  // its 900-pixel maximum, and after that the two stretches share the rest equally.
  auto* outer = new QHBoxLayout(this);
  outer->addStretch(1);
  auto* column_widget = new QWidget(this);
  column_widget->setMaximumWidth(900);
  column_widget->setMinimumWidth(560);
  outer->addWidget(column_widget, 8);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(column_widget);
  column->setSpacing(14);
  column->setContentsMargins(0, 18, 0, 18);

  auto* band = new QFrame(column_widget);
  band->setObjectName("StartBand");
  auto* band_layout = new QVBoxLayout(band);
  band_layout->setContentsMargins(20, 14, 20, 14);
  auto* title = new QLabel(contents.title, band);
  title->setObjectName("StartTitle");
  auto* subtitle = new QLabel(contents.subtitle, band);
  subtitle->setObjectName("StartSubtitle");
  // Each text that a language file can replace is stored under its Part index so that PartWidget
  // can return it. The title has no Part and is not stored.
  parts_[static_cast<int>(Part::Subtitle)] = subtitle;
  subtitle->setWordWrap(true);
  band_layout->addWidget(title);
  band_layout->addWidget(subtitle);
  column->addWidget(band);

  // a card of command buttons, each with its explanation beside it
  auto command_card =
      [this, column_widget](
          Part heading_part, const QString& heading,
          const std::vector<std::tuple<Part, QString, const char*, QStyle::StandardPixmap, Part, QString>>& rows,
          const std::vector<std::function<void()>*>& actions) {
        QFrame* card = Card(column_widget);
        auto* grid = new QGridLayout(card);
        grid->setContentsMargins(16, 12, 16, 14);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(10);
        auto* caption = new QLabel(heading, card);
        caption->setObjectName("StartHeading");
        // The heading spans both grid columns, above the button and explanation pairs.
        parts_[static_cast<int>(heading_part)] = caption;
        grid->addWidget(caption, 0, 0, 1, 2);
        int row = 1;
        auto action = actions.begin();
        // Rows and actions are walked in step, with row i using actions[i]. So actions must hold
        // at least one entry per row, in the same order.
        for (const auto& [part, text, name, icon, explanation_part, explanation] : rows) {
          auto* button = new QPushButton(style()->standardIcon(icon), text, card);
          button->setObjectName(name);
          button->setToolTip(explanation);
          button->setCursor(Qt::PointingHandCursor);
          // The button keeps a pointer to the page's std::function member, not a copy. A callback
          // assigned after construction is therefore still the one called, and an unset callback
          // makes the click do nothing.
          std::function<void()>* callback = *action++;
          connect(button, &QPushButton::clicked, this, [callback] {
            if (*callback) (*callback)();
          });
          parts_[static_cast<int>(part)] = button;
          auto* note = new QLabel(explanation, card);
          note->setObjectName("StartExplanation");
          note->setWordWrap(true);
          parts_[static_cast<int>(explanation_part)] = note;
          grid->addWidget(button, row, 0);
          grid->addWidget(note, row, 1);
          ++row;
        }
        // Only the explanation column grows, so buttons keep their width and notes wrap.
        grid->setColumnStretch(1, 1);
        return card;
      };

  auto* cards = new QHBoxLayout;
  cards->setSpacing(14);
  std::vector<std::tuple<Part, QString, const char*, QStyle::StandardPixmap, Part, QString>> project_rows;
  std::vector<std::function<void()>*> project_actions;
  // The wizard row and its action are both added first, which keeps the two lists aligned. Without
  // the wizard, its two parts stay null in parts_.
  if (contents.wizard) {
    project_rows.emplace_back(Part::WizardButton, "Introduction Wizard", "StartWizard", QStyle::SP_MediaPlay,
                              Part::WizardExplanation, contents.wizard_explanation);
    project_actions.push_back(&on_wizard);
  }
  project_rows.emplace_back(Part::NewButton, "New Project", "StartNewProject", QStyle::SP_FileIcon,
                            Part::NewExplanation, "Create an empty project.");
  project_rows.emplace_back(Part::OpenButton, "Open Project", "StartOpenProject", QStyle::SP_DialogOpenButton,
                            Part::OpenExplanation, "Open an existing project.");
  // Only the order must match the rows (new, then open), not when the actions are pushed.
  project_actions.push_back(&on_new);
  project_actions.push_back(&on_open);
  cards->addWidget(command_card(Part::ProjectHeading, contents.project_heading, project_rows, project_actions));
  cards->addWidget(command_card(Part::HelpHeading, "Getting Help:",
                                {{Part::FaqButton, "Online FAQ", "StartFaq", QStyle::SP_MessageBoxQuestion,
                                  Part::FaqExplanation, "To get any further information visit the Online Help Center"},
                                 {Part::WebSiteButton, "Ludrix", "StartWebSite", QStyle::SP_DriveNetIcon,
                                  Part::WebSiteExplanation, "Visit the Ludrix website"}},
                                {&on_faq, &on_web_site}));
  column->addLayout(cards);
  column_ = column;
  // The band is item 0 and the card row is item 1, so next_card_ is 2. The first AddCard card
  // therefore lands right after the card row and before the tip card.
  next_card_ = column->count();

  QFrame* tip_card = Card(column_widget);
  auto* tip_layout = new QVBoxLayout(tip_card);
  tip_layout->setContentsMargins(16, 12, 16, 12);
  auto* tip_heading = new QLabel("Tip of the day:", tip_card);
  tip_heading->setObjectName("StartHeading");
  parts_[static_cast<int>(Part::TipHeading)] = tip_heading;
  tip_layout->addWidget(tip_heading);
  tip_ = new QLabel(tip_card);
  tip_->setObjectName("TipOfTheDay");
  tip_->setWordWrap(true);
  // A minimum height of 44 keeps the card from shrinking when a short tip replaces a longer one.
  tip_->setMinimumHeight(44);
  tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tip_layout->addWidget(tip_);
  auto* steps = new QHBoxLayout;
  steps->addStretch();
  // Back is -1 and next is +1. The page never changes the tip itself; it only reports the step to
  // on_tip_step.
  for (auto [text, step] : {std::pair<const char*, int>{"<<<", -1}, {">>>", 1}}) {
    auto* b = new QPushButton(text, tip_card);
    b->setObjectName(step < 0 ? "TipBack" : "TipNext");
    connect(b, &QPushButton::clicked, this, [this, step] {
      if (on_tip_step) on_tip_step(step);
    });
    steps->addWidget(b);
  }
  tip_layout->addLayout(steps);
  column->addWidget(tip_card);

  auto* languages = new QHBoxLayout;
  languages->setSpacing(6);
  for (const auto& [caption, name] : contents.languages) {
    auto* b = new QToolButton(column_widget);
    b->setText(caption);
    // Object names such as "LanguageGERMAN" come from the language name, not the caption.
    b->setObjectName("Language" + QString::fromStdString(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // The name is copied into the lambda so that a click still has it after contents has gone out
    // of scope.
    std::string language = name;
    connect(b, &QToolButton::clicked, this, [this, language] {
      if (on_language) on_language(language);
    });
    languages->addWidget(b);
  }
  languages->addStretch();
  column->addLayout(languages);
  // This final stretch keeps everything at the top when the window is taller than the content.
  column->addStretch();
}

// Each card is inserted at next_card_, and then the index moves on. Successive cards keep the
// order of the calls and all stay above the tip card.
QFrame* StartPage::AddCard() {
  QFrame* card = Card(column_->parentWidget());
  column_->insertWidget(next_card_++, card);
  return card;
}

// The tip lives only in the label, so Tip returns whatever SetTip last set, or an empty string
// before that.
void StartPage::SetTip(const QString& tip) { tip_->setText(tip); }
QString StartPage::Tip() const { return tip_->text(); }

}  // namespace ludrix::ui
