#include "pages/Page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kestrava {

Page::Page(int index, CharacterSession& session, Notices& notices, QWidget* parent)
    : QFrame(parent), session_(session), notices_(notices) {
  setObjectName(QStringLiteral("IH(%1)").arg(index));
  setFrameShape(QFrame::NoFrame);
}

QWidget* MakePageHeading(const QString& section, const QString& section_name, const QString& title,
                         const QString& title_name, QWidget* parent) {
  auto* heading = new QWidget(parent);
  auto* layout = new QVBoxLayout(heading);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* section_label = new QLabel(section, heading);
  section_label->setObjectName(section_name);
  QFont section_font = section_label->font();
  section_font.setBold(true);
  section_font.setPointSizeF(section_font.pointSizeF() * 1.3);
  section_label->setFont(section_font);
  auto* title_label = new QLabel(title, heading);
  title_label->setObjectName(title_name);
  QFont title_font = title_label->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 2.0);
  title_label->setFont(title_font);
  title_label->setStyleSheet(QStringLiteral("color: #2f5d9a;"));
  layout->addWidget(section_label);
  layout->addWidget(title_label);
  return heading;
}

}  // namespace kestrava
