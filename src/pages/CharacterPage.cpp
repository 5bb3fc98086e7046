#include "pages/CharacterPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include "record/Header.h"
#include "record/Text1252.h"
#include "widgets/ClassPictureLabel.h"
#include "widgets/Colours.h"
#include "widgets/Theme.h"

namespace kestrava {
namespace {

// The pictures stand left to right as Amazon, Necromancer, Barbarian, Sorceress, Paladin.
constexpr std::array<int, 5> kPictureOrder = {0, 2, 4, 1, 3};

constexpr std::array<const char*, 4> kDifficultyCaptions = {"&1: Normal", "&2: Nightmare",
                                                            "&3: Hell (Lord/Lady/Duke/Duchess)",
                                                            "&4: Hell (Baron/Baroness/King/Queen)"};

// A name character without a Windows-1252 code could not be saved, so it is refused as typed.
class Cp1252Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return Utf8ToCp1252(ToUtf8(input)) ? Acceptable : Invalid;
  }
};

}  // namespace

CharacterPage::CharacterPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(0, session, notices, parent) {
  setMouseTracking(true);

  name_box_ = new QLineEdit(this);
  name_box_->setObjectName(QStringLiteral("CHRName"));
  name_box_->setMaxLength(kNameLength);
  name_box_->setValidator(new Cp1252Validator(name_box_));

  auto* hardcore = new QCheckBox(QStringLiteral("&Hardcore"), this);
  hardcore->setObjectName(QStringLiteral("Check1"));
  hardcore->setEnabled(false);
  auto* alive = new QCheckBox(QStringLiteral("Ali&ve"), this);
  alive->setObjectName(QStringLiteral("Check2"));
  alive->setEnabled(false);

  auto* appearance = new QPushButton(QStringLiteral("Edi&t Menu Appearance  "), this);
  appearance->setObjectName(QStringLiteral("Command1"));

  auto* type_caption = new QLabel(QStringLiteral("Character Type:"), this);
  type_caption->setObjectName(QStringLiteral("Label4"));
  class_name_ = new QLabel(QStringLiteral("type"), this);
  class_name_->setObjectName(QStringLiteral("charactertype"));
  SetTextStyle(class_name_, TextStyle::kBold);

  auto* holder = new QFrame(this);
  holder->setObjectName(QStringLiteral("CHold"));
  holder->setMouseTracking(true);
  SetGround(holder, colour::kPictureGround);
  holder->setFrameShape(QFrame::StyledPanel);
  auto* picture_row = new QHBoxLayout(holder);
  picture_row->setContentsMargins(8, 6, 8, 6);
  for (int code : kPictureOrder) {
    auto* picture = new ClassPictureLabel(code, holder);
    pictures_[static_cast<std::size_t>(code)] = picture;
    picture_row->addWidget(picture);
    connect(picture, &ClassPictureLabel::DoubleClicked, this, &CharacterPage::ChangeClass);
    connect(picture, &ClassPictureLabel::Hovered, this, &CharacterPage::HoverClass);
  }

  auto* difficulty_caption = new QLabel(QStringLiteral("Difficulty Allowed:"), this);
  difficulty_caption->setObjectName(QStringLiteral("Label14"));
  auto* difficulty_box = new QVBoxLayout;
  difficulty_box->setSpacing(1);
  difficulty_box->addWidget(difficulty_caption);
  for (int k = 0; k < 4; ++k) {
    auto* option = new QRadioButton(
        QString::fromLatin1(kDifficultyCaptions[static_cast<std::size_t>(k)]), this);
    option->setObjectName(QStringLiteral("OpDiff(%1)").arg(k));
    difficulty_[static_cast<std::size_t>(k)] = option;
    difficulty_box->addWidget(option);
    connect(option, &QRadioButton::clicked, this, [this, k] { ChangeDifficulty(k); });
  }
  difficulty_[0]->setChecked(true);

  auto* start_caption = new QLabel(QStringLiteral("Startup Position:"), this);
  start_caption->setObjectName(QStringLiteral("Label10"));
  auto* start = new QComboBox(this);
  start->setObjectName(QStringLiteral("Combo1"));
  for (int act = 1; act <= 4; ++act) start->addItem(QStringLiteral("Act %1").arg(act), act);
  start->setEnabled(false);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line9"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  auto* decoration = new QLabel(this);
  decoration->setObjectName(QStringLiteral("Image3"));
  decoration->setPixmap(Art(QStringLiteral(":/app/icon.svg"), QSize(48, 48)));
  auto* heading_row = new QHBoxLayout;
  heading_row->addWidget(MakePageHeading(QStringLiteral("Character"), QStringLiteral("Label6"),
                                         QStringLiteral("Name"), QStringLiteral("Label38"), this));
  heading_row->addStretch(1);
  heading_row->addWidget(decoration, 0, Qt::AlignTop);

  auto* name_row = new QHBoxLayout;
  name_row->addWidget(name_box_, 1);
  name_row->addWidget(hardcore);
  name_row->addWidget(alive);

  auto* type_row = new QHBoxLayout;
  type_row->addWidget(type_caption);
  type_row->addWidget(class_name_, 1);
  type_row->addWidget(appearance);

  auto* start_box = new QVBoxLayout;
  start_box->addWidget(start_caption);
  start_box->addWidget(start);
  start_box->addStretch(1);

  auto* lower = new QHBoxLayout;
  lower->addLayout(difficulty_box, 1);
  lower->addSpacing(12);
  lower->addLayout(start_box);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 6, 8, 6);
  page->setSpacing(6);
  page->addLayout(heading_row);
  page->addLayout(name_row);
  page->addLayout(type_row);
  page->addWidget(holder, 0, Qt::AlignHCenter);
  page->addWidget(line);
  page->addLayout(lower);
  page->addStretch(1);

  connect(appearance, &QPushButton::clicked, this, &CharacterPage::AppearanceRequested);
}

void CharacterPage::Load() {
  ShowRestingPictures();
  class_name_->setText(FromUtf8(ClassName(session_.CharClass())));
  name_box_->setText(FromUtf8(session_.LoadedName()));
  const DifficultyReading difficulty = GetDifficultyOption(session_.Image());
  difficulty_[static_cast<std::size_t>(difficulty.option.value_or(0))]->setChecked(true);
}

QString CharacterPage::NameText() const { return name_box_->text(); }

void CharacterPage::ChangeDifficulty(int option) {
  if (session_.SetDifficulty(option).Accepted()) return;
  // Refused: the options show the flag as it stays.
  const DifficultyReading shown = GetDifficultyOption(session_.Image());
  difficulty_[static_cast<std::size_t>(shown.option.value_or(0))]->setChecked(true);
}

void CharacterPage::ChangeClass(int char_class) {
  if (!session_.ChangeClass(char_class).Accepted()) return;
  for (ClassPictureLabel* picture : pictures_) {
    picture->SetState(picture->CharClass() == char_class ? ClassPictureState::kHover
                                                         : ClassPictureState::kNormal);
  }
  class_name_->setText(FromUtf8(ClassName(char_class)));
  emit ClassChanged();
}

void CharacterPage::HoverClass(int char_class) {
  for (ClassPictureLabel* picture : pictures_) {
    const int code = picture->CharClass();
    picture->SetState(code == char_class             ? ClassPictureState::kHover
                      : code == session_.CharClass() ? ClassPictureState::kSelected
                                                     : ClassPictureState::kNormal);
  }
}

void CharacterPage::ShowRestingPictures() {
  for (ClassPictureLabel* picture : pictures_) {
    picture->SetState(picture->CharClass() == session_.CharClass() ? ClassPictureState::kSelected
                                                                   : ClassPictureState::kNormal);
  }
}

void CharacterPage::mouseMoveEvent(QMouseEvent* event) {
  ShowRestingPictures();
  Page::mouseMoveEvent(event);
}

}  // namespace kestrava
