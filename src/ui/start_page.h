// The start page of a program: starting or opening a project, the ways to
// help, the tip of the day and the language buttons.  The page only lays
// out and forwards; the program window does the work through the
// callbacks.  What differs between the programs (title, subtitle, the
// project card's heading, the offered languages) comes in as Contents, and
// the program's language file reaches the texts through the parts, which
// the program enters into its table of text targets.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace ludrix::ui {

class StartPage : public QWidget {
  Q_OBJECT

 public:
  struct Contents {
    QString title;
    QString subtitle;
    QString project_heading = "Project:";
    // caption and language name of each language button
    std::vector<std::pair<QString, std::string>> languages = {
        {"English", "ENGLISH"}, {"Deutsch", "GERMAN"}, {"Polski", "POLISH"}};
    // A program with an introduction wizard offers it first on the project
    // card, with this explanation beside the button.
    bool wizard = false;
    QString wizard_explanation;
  };

  // The texts a language file can replace.
  enum class Part {
    Subtitle,
    ProjectHeading,
    NewButton,
    NewExplanation,
    OpenButton,
    OpenExplanation,
    HelpHeading,
    FaqButton,
    FaqExplanation,
    WebSiteButton,
    WebSiteExplanation,
    TipHeading,
    WizardButton,  // only with Contents::wizard
    WizardExplanation,
  };

  explicit StartPage(const Contents& contents, QWidget* parent = nullptr);

  std::function<void()> on_new, on_open, on_faq, on_web_site, on_wizard;
  std::function<void(int step)> on_tip_step;                 // -1 back, +1 forward
  std::function<void(const std::string& name)> on_language;  // "ENGLISH", ...

  // An empty card of the page's style below the project and help cards,
  // for what only one program offers; the program fills it.
  QFrame* AddCard();

  void SetTip(const QString& tip);
  QString Tip() const;
  // The label or button that shows part (null for a wizard part of a page
  // without the wizard).
  QWidget* PartWidget(Part part) const { return parts_[static_cast<int>(part)]; }

 private:
  QLabel* tip_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  int next_card_ = 0;  // where AddCard puts its card in the column
  QWidget* parts_[static_cast<int>(Part::WizardExplanation) + 1] = {};
};

}  // namespace ludrix::ui
