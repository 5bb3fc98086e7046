#pragma once

#include <QLabel>

namespace kestrava {

// One toolbar picture. Its look follows the mouse as a flat picture does: no border normally, a
// single line under the mouse, a sunken panel while pressed. It never takes the focus.
class ToolbarButton final : public QLabel {
  Q_OBJECT

 public:
  enum class Look { kNormal, kHover, kPressed };

  ToolbarButton(int index, const QString& icon_path, const QString& tool_tip, QWidget* parent);

  int Index() const { return index_; }
  Look CurrentLook() const { return look_; }
  void SetLook(Look look);

 signals:
  void Pressed(int index);
  void Released(int index);
  void Clicked(int index);
  void Hovered(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int index_;
  Look look_ = Look::kNormal;
};

}  // namespace kestrava
