// The table of language targets.  Properties are written through Qt's
// meta-object system so that the table needs no knowledge of widget
// classes; a property name the object does not have is a programming
// error and is caught in debug builds.
#include "ui/text_targets.h"

#include <QMenu>
#include <QVariant>

namespace ludrix::ui {

void TextTargets::Property(int id, QObject* target, const char* property, QString prefix, QString suffix) {
  Q_ASSERT(target && target->metaObject()->indexOfProperty(property) >= 0);
  targets_[id].push_back({target, QByteArray(property), std::move(prefix), std::move(suffix), {}});
}

void TextTargets::Caption(int id, QObject* target, QString prefix, QString suffix) {
  Property(id, target, qobject_cast<QMenu*>(target) ? "title" : "text", std::move(prefix), std::move(suffix));
}

void TextTargets::Custom(int id, Setter setter) { targets_[id].push_back({nullptr, {}, {}, {}, std::move(setter)}); }

bool TextTargets::Apply(int id, const QString& value) const {
  auto it = targets_.find(id);
  if (it == targets_.end()) return false;
  for (const Target& t : it->second) {
    if (t.setter) {
      t.setter(value);
    } else if (t.object) {
      t.object->setProperty(t.property.constData(), t.prefix + value + t.suffix);
    }
  }
  return true;
}

}  // namespace ludrix::ui
