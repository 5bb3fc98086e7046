#include "shell/Toolbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/Art.h"
#include "widgets/Colours.h"
#include "widgets/Theme.h"

namespace kestrava {
namespace {

struct ButtonText {
  const char* icon;
  const char* tool_tip;
  const char* caption;
};

constexpr std::array<ButtonText, Toolbar::kButtonCount> kButtons = {{
    {"new", "Make a New Character", "&new"},
    {"open", "Open a Character", "&open"},
    {"revert", "Revert Character", "re&vert"},
    {"save", "Save Character", "&save"},
    {"options", "Options", "o&ptions"},
    {"help", "Help", "&help"},
}};

// A caption whose marked letter is underlined as a reminder of its Ctrl shortcut; unlike a
// label with a buddy it claims no Alt key, which the pages' own controls need.
class Caption final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
  }
};

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Picture1"));
  setMouseTracking(true);
  setFrameShape(QFrame::StyledPanel);

  auto* buttons_area = new QWidget(this);
  buttons_area->setMouseTracking(true);
  auto* row = new QHBoxLayout(buttons_area);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonText& text = kButtons[static_cast<std::size_t>(i)];
    auto* cell = new QWidget(buttons_area);
    cell->setMouseTracking(true);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* button =
        new ToolbarButton(i, QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(text.icon)),
                          QString::fromLatin1(text.tool_tip), cell);
    auto* caption = new Caption(QString::fromLatin1(text.caption), cell);
    caption->setObjectName(QStringLiteral("Label%1").arg(52 + i));
    caption->setMouseTracking(true);
    caption->setAlignment(Qt::AlignCenter);
    SetTextStyle(caption, TextStyle::kToolbarCaption);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(caption);
    row->addWidget(cell);
    // Etched lines stand between Revert and Save, Save and Options, Options and Help.
    if (i >= kRevert && i < kHelp) row->addWidget(Separator(buttons_area));
    buttons_[static_cast<std::size_t>(i)] = button;
    connect(button, &ToolbarButton::Pressed, this, &Toolbar::Press);
    connect(button, &ToolbarButton::Released, this, &Toolbar::Release);
    connect(button, &ToolbarButton::Clicked, this, &Toolbar::Click);
    connect(button, &ToolbarButton::Hovered, this, [this](int index) {
      SetAllLooks(ToolbarButton::Look::kNormal);
      ButtonAt(index)->SetLook(ToolbarButton::Look::kHover);
    });
  }

  ldis_ = new QLabel(this);
  ldis_->setObjectName(QStringLiteral("ldis"));
  ldis_->setPixmap(Art(QStringLiteral(":/toolbar/cover.svg"), QSize(240, 40)));
  ldis_->setScaledContents(true);

  cname_ = new QLabel(QStringLiteral("No Character Loaded"), this);
  cname_->setObjectName(QStringLiteral("cname"));
  cname_->setToolTip(QStringLiteral("Character Name"));
  cname_->setEnabled(false);
  // Shown disabled, yet it must stay readable.
  SetDisabledText(cname_, colour::kNameLabel);
  cname_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTextStyle(cname_, TextStyle::kToolbarName);

  // The cover shares the buttons' cell, so it lies exactly over icons and captions.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 0, 8, 0);
  grid->addWidget(buttons_area, 0, 0);
  grid->addWidget(ldis_, 0, 0);
  grid->addWidget(cname_, 0, 1);
  grid->setColumnStretch(1, 1);
  SetLoaded(false);
}

void Toolbar::SetLoaded(bool loaded) {
  for (ToolbarButton* button : buttons_) button->setEnabled(loaded);
  ldis_->setVisible(!loaded);
  if (!loaded) ldis_->raise();
}

bool Toolbar::Loaded() const { return ButtonAt(kHelp)->isEnabled(); }

void Toolbar::Press(int index) { ButtonAt(index)->SetLook(ToolbarButton::Look::kPressed); }

void Toolbar::Release(int index) { ButtonAt(index)->SetLook(ToolbarButton::Look::kHover); }

void Toolbar::Click(int index) {
  SetAllLooks(ToolbarButton::Look::kNormal);
  emit Activated(index);
}

void Toolbar::mouseMoveEvent(QMouseEvent* event) {
  if (ButtonAt(kNew)->isEnabled()) SetAllLooks(ToolbarButton::Look::kNormal);
  QFrame::mouseMoveEvent(event);
}

void Toolbar::SetAllLooks(ToolbarButton::Look look) {
  for (ToolbarButton* button : buttons_) button->SetLook(look);
}

}  // namespace kestrava
