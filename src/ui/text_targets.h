// The language dispatch of every program: one table from a text identifier
// of the program's language file to the widget properties it sets.  A
// program fills the table once, while it builds its controls, by naming
// for each identifier the object and the Qt property ("text", "toolTip",
// "title", "windowTitle" ...) together with the fixed blanks some targets
// put around the value (" " + value + " " on tool bar buttons).  Targets
// that are not a property (a tab caption, a window drawn by the program)
// register a setter instead.
//
// One identifier may set several targets, all to the same value; they are
// set in the order they were registered.  A target object that has been
// destroyed since is skipped, so a page torn down and rebuilt does not
// leave a dangling entry behind.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace ludrix::ui {

class TextTargets {
 public:
  using Setter = std::function<void(const QString& value)>;

  // prefix + value + suffix into the named property of target.
  void Property(int id, QObject* target, const char* property, QString prefix = {}, QString suffix = {});
  // The caption property of the usual targets: "title" of a menu, "text"
  // of an action, a button or a label.
  void Caption(int id, QObject* target, QString prefix = {}, QString suffix = {});
  void ToolTip(int id, QObject* target) { Property(id, target, "toolTip"); }
  void Custom(int id, Setter setter);

  // Sets every target of id; false when the identifier has none.
  bool Apply(int id, const QString& value) const;
  bool Has(int id) const { return targets_.count(id) != 0; }
  // Every identifier with a target, in ascending order.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& [id, targets] : targets_) ids.push_back(id);
    return ids;
  }

 private:
  struct Target {
    QPointer<QObject> object;  // null for a setter
    QByteArray property;
    QString prefix, suffix;
    Setter setter;
  };
  std::map<int, std::vector<Target>> targets_;
};

}  // namespace ludrix::ui
