#include "pages/AttributesPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

#include "widgets/Art.h"
#include "widgets/Colours.h"
#include "widgets/CommitOnFocusLoss.h"
#include "widgets/Theme.h"
#include "widgets/TypedLength.h"

namespace kestrava {
namespace {

constexpr QSize kStatPanelSize(120, 44);
constexpr QSize kVitalPanelSize(150, 44);
constexpr QSize kPlusSize(18, 18);

// A picture that acts the moment a mouse button goes down on it, without taking the focus.
class PressPicture final : public QLabel {
 public:
  PressPicture(const QString& name, std::function<void()> on_press, QWidget* parent)
      : QLabel(parent), on_press_(std::move(on_press)) {
    setObjectName(name);
    setPixmap(Art(QStringLiteral(":/panel/plus.svg"), kPlusSize));
    setFixedSize(kPlusSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Add one"));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    on_press_();
    event->accept();
  }

 private:
  std::function<void()> on_press_;
};

// The boxes of the upper part sit in the wells of their panel art: borderless, centred text,
// black for the attributes, dark grey for life, mana and stamina.
QLineEdit* PanelBox(const QString& name, const QString& text, Attribute field, bool vital,
                    QWidget* parent) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  TypedLength::Limit(box, AttributeBoxLength(field));
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  box->setStyleSheet(PanelBoxStyle(vital));
  return box;
}

QLabel* SmallLabel(const QString& text, QRgb ink, bool bold, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  SetTextStyle(label, bold ? TextStyle::kSmallBold : TextStyle::kSmall);
  SetTextColour(label, ink);
  return label;
}

// A picture panel with its boxes laid into the wells of the art.
QLabel* Panel(const QString& name, const QString& art, QSize size, QMargins well,
              std::initializer_list<QLineEdit*> boxes, QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(name);
  panel->setPixmap(Art(art, size));
  panel->setFixedSize(size);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(well);
  row->setSpacing(12);
  for (QLineEdit* box : boxes) {
    box->setParent(panel);
    row->addWidget(box);
  }
  return panel;
}

QLabel* StatPanel(const QString& name, QLineEdit* box, QWidget* parent) {
  return Panel(name, QStringLiteral(":/panel/stat.svg"), kStatPanelSize, QMargins(12, 8, 12, 8),
               {box}, parent);
}

QLabel* VitalPanel(const QString& name, QLineEdit* current, QLineEdit* maximum, QWidget* parent) {
  return Panel(name, QStringLiteral(":/panel/vital.svg"), kVitalPanelSize, QMargins(9, 9, 9, 9),
               {current, maximum}, parent);
}

// The field's name over its panel.
QWidget* Named(const QString& caption, QWidget* panel, QWidget* parent) {
  auto* cell = new QWidget(parent);
  auto* stack = new QVBoxLayout(cell);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(1);
  stack->addWidget(SmallLabel(caption, colour::kInk, true, cell));
  panel->setParent(cell);
  stack->addWidget(panel);
  return cell;
}

}  // namespace

AttributesPage::AttributesPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(1, session, notices, parent) {
  auto* strength = PanelBox(QStringLiteral("txtSTR"), QStringLiteral("3000000"),
                            Attribute::kStrength, false, this);
  auto* dexterity = PanelBox(QStringLiteral("txtDEX"), QStringLiteral("1234567"),
                             Attribute::kDexterity, false, this);
  auto* vitality =
      PanelBox(QStringLiteral("txtVIT"), QStringLiteral("20"), Attribute::kVitality, false, this);
  auto* energy =
      PanelBox(QStringLiteral("txtENR"), QStringLiteral("15"), Attribute::kEnergy, false, this);
  auto* stamina =
      PanelBox(QStringLiteral("txtS1"), QStringLiteral("45"), Attribute::kStamina, true, this);
  auto* max_stamina =
      PanelBox(QStringLiteral("txtS2"), QStringLiteral("45"), Attribute::kMaxStamina, true, this);
  auto* life =
      PanelBox(QStringLiteral("txtL1"), QStringLiteral("30"), Attribute::kLife, true, this);
  auto* max_life =
      PanelBox(QStringLiteral("txtL2"), QStringLiteral("30"), Attribute::kMaxLife, true, this);
  auto* mana =
      PanelBox(QStringLiteral("txtM1"), QStringLiteral("35"), Attribute::kMana, true, this);
  auto* max_mana =
      PanelBox(QStringLiteral("txtM2"), QStringLiteral("35"), Attribute::kMaxMana, true, this);
  level_ = PanelBox(QStringLiteral("txtLVL"), QStringLiteral("99"), Attribute::kLevel, false, this);
  experience_ = PanelBox(QStringLiteral("txtXP"), QStringLiteral("3837739017"),
                         Attribute::kExperience, false, this);
  new_stats_ = new QLineEdit(this);
  new_stats_->setObjectName(QStringLiteral("txtST"));
  TypedLength::Limit(new_stats_, AttributeBoxLength(Attribute::kNewStats));
  new_skills_ = new QLineEdit(this);
  new_skills_->setObjectName(QStringLiteral("txtSK"));
  TypedLength::Limit(new_skills_, AttributeBoxLength(Attribute::kNewSkills));
  for (QLineEdit* box : {new_stats_, new_skills_}) {
    box->setFixedWidth(48);
    box->setAlignment(Qt::AlignCenter);
  }

  boxes_ = {{{strength, Attribute::kStrength},
             {energy, Attribute::kEnergy},
             {dexterity, Attribute::kDexterity},
             {vitality, Attribute::kVitality},
             {max_life, Attribute::kMaxLife},
             {life, Attribute::kLife},
             {max_mana, Attribute::kMaxMana},
             {mana, Attribute::kMana},
             {max_stamina, Attribute::kMaxStamina},
             {stamina, Attribute::kStamina},
             {new_skills_, Attribute::kNewSkills},
             {new_stats_, Attribute::kNewStats},
             {level_, Attribute::kLevel},
             {experience_, Attribute::kExperience}}};

  auto* current_max = SmallLabel(QStringLiteral("current | max"), colour::kNote, false, this);
  current_max->setObjectName(QStringLiteral("Label49"));
  current_max->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  warning_ = SmallLabel(
      QStringLiteral("warning: your current mana and/or life does not appear to be correct, you "
                     "should remove any life or mana adding items before editing."),
      colour::kNote, false, this);
  warning_->setObjectName(QStringLiteral("lblWarn1"));
  warning_->setWordWrap(true);
  warning_->hide();

  auto* stats_caption = new QLabel(QStringLiteral("New Stats:"), this);
  stats_caption->setObjectName(QStringLiteral("Label31"));
  auto* skills_caption = new QLabel(QStringLiteral("New Skills:"), this);
  skills_caption->setObjectName(QStringLiteral("Label32"));
  auto* stats_plus = new PressPicture(
      QStringLiteral("Picture15"), [this] { AddOne(new_stats_); }, this);
  auto* skills_plus = new PressPicture(
      QStringLiteral("Picture16"), [this] { AddOne(new_skills_); }, this);
  auto* points = new QGridLayout;
  points->setHorizontalSpacing(6);
  points->setVerticalSpacing(10);
  points->addWidget(stats_caption, 0, 0);
  points->addWidget(stats_plus, 0, 1);
  points->addWidget(new_stats_, 0, 2);
  points->addWidget(skills_caption, 1, 0);
  points->addWidget(skills_plus, 1, 1);
  points->addWidget(new_skills_, 1, 2);
  points->setColumnStretch(3, 1);

  // Three columns: the four attributes; life, mana and stamina as current | max; level,
  // experience and the unspent points.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(30);
  grid->setVerticalSpacing(6);
  grid->addWidget(Named(QStringLiteral("Strength"),
                        StatPanel(QStringLiteral("Picture3"), strength, this), this),
                  0, 0);
  grid->addWidget(Named(QStringLiteral("Dexterity"),
                        StatPanel(QStringLiteral("Picture4"), dexterity, this), this),
                  1, 0);
  grid->addWidget(Named(QStringLiteral("Vitality"),
                        StatPanel(QStringLiteral("Picture5"), vitality, this), this),
                  2, 0);
  grid->addWidget(
      Named(QStringLiteral("Energy"), StatPanel(QStringLiteral("Picture6"), energy, this), this), 3,
      0);
  grid->addWidget(Named(QStringLiteral("Life"),
                        VitalPanel(QStringLiteral("Picture11"), life, max_life, this), this),
                  0, 1);
  grid->addWidget(Named(QStringLiteral("Mana"),
                        VitalPanel(QStringLiteral("Picture12"), mana, max_mana, this), this),
                  1, 1);
  grid->addWidget(Named(QStringLiteral("Stamina"),
                        VitalPanel(QStringLiteral("Picture10"), stamina, max_stamina, this), this),
                  2, 1);
  grid->addWidget(current_max, 3, 1, Qt::AlignTop);
  grid->addWidget(
      Named(QStringLiteral("Level"), StatPanel(QStringLiteral("Picture13"), level_, this), this), 0,
      2);
  grid->addWidget(Named(QStringLiteral("Experience"),
                        StatPanel(QStringLiteral("Picture14"), experience_, this), this),
                  1, 2);
  grid->addLayout(points, 2, 2, 2, 1, Qt::AlignVCenter);

  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addLayout(grid);
  centred->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 6, 8, 6);
  page->setSpacing(8);
  page->addWidget(MakePageHeading(QStringLiteral("Character"), QStringLiteral("Label3"),
                                  QStringLiteral("Attributes"), QStringLiteral("Label33"), this));
  page->addLayout(centred);
  page->addWidget(warning_);
  page->addStretch(1);

  // Tab goes down each column in turn, as the panels read.
  const std::array<QWidget*, 14> tab_order = {
      strength, dexterity, vitality,    energy, life,        max_life,   mana,
      max_mana, stamina,   max_stamina, level_, experience_, new_stats_, new_skills_};
  for (std::size_t i = 1; i < tab_order.size(); ++i) {
    setTabOrder(tab_order[i - 1], tab_order[i]);
  }

  for (const FieldBox& shown : boxes_) AttachBox(shown);
}

void AttributesPage::Load() {
  for (const FieldBox& shown : boxes_) {
    shown.box->setText(FromUtf8(AttributeText(session_.Current(), shown.field)));
  }
  // Judged once per load: edits afterwards neither show nor hide it.
  warning_->setVisible(LifeManaInconsistent(session_.Current()));
  CommitOnFocusLoss::MarkAllClean(this);
}

void AttributesPage::AttachBox(const FieldBox& shown) {
  CommitOnFocusLoss::Attach(shown.box, [this, shown] {
    const EditOutcome outcome = session_.CommitAttribute(shown.field, ToUtf8(shown.box->text()));
    shown.box->setText(FromUtf8(outcome.text));
    if (QLineEdit* linked = LinkedBox(shown.field)) linked->setText(FromUtf8(outcome.linked_text));
    return !outcome.KeepsFocus();
  });
}

QLineEdit* AttributesPage::LinkedBox(Attribute field) const {
  if (field == Attribute::kLevel) return experience_;
  if (field == Attribute::kExperience) return level_;
  return nullptr;
}

void AttributesPage::AddOne(QLineEdit* box) {
  box->setText(FromUtf8(CharacterSession::PlusOne(ToUtf8(box->text()))));
  // The new number reaches the record with the box's next commit.
  CommitOnFocusLoss::Of(box)->MarkChanged();
}

}  // namespace kestrava
