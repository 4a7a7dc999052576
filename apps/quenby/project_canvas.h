// The token view and the rule view as widgets: each paints only the
// exposed part of its drawing through the library's layout and drawing on
// a QPainter canvas, and turns clicks into the library's hit tests.
#pragma once

#include <QWidget>
#include <functional>

#include "quenby/quenby.h"
#include "quenby/rule_view.h"
#include "quenby/token_view.h"
#include "raster/qpainter_canvas.h"

namespace quenby {

class TokenCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit TokenCanvas(ludrix::quenby::TQuenby& q, QWidget* parent = nullptr);
  // Lays the boxes out again and resizes the surface.
  void Relayout();
  // The captions in the boxes ("Token:", "Expression:") in the window's language.
  void SetCaptions(const std::string& token, const std::string& expression);
  const ludrix::quenby::TTokenView& View() const { return view_; }
  std::function<void(int index)> on_click;  // index -1 below the last
  std::function<void(QPoint global)> on_context_menu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ludrix::quenby::TQuenby& q_;
  ludrix::quenby::TTokenView view_;
  ludrix::QPainterCanvas measure_;
};

class RuleCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit RuleCanvas(ludrix::quenby::TQuenby& q, QWidget* parent = nullptr);
  void Relayout();
  const ludrix::quenby::TRuleView& View() const { return view_; }
  std::function<void(ludrix::quenby::RuleViewHit hit)> on_click;
  std::function<void(QPoint global)> on_context_menu;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ludrix::quenby::TQuenby& q_;
  ludrix::quenby::TRuleView view_;
  ludrix::QPainterCanvas measure_;
};

}  // namespace quenby
