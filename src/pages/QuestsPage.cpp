#include "pages/QuestsPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/Colours.h"
#include "widgets/PictureLabel.h"
#include "widgets/Theme.h"

namespace kestrava {
namespace {

constexpr QSize kActSize(64, 40);
constexpr QSize kQuestSize(47, 50);
// Act IV has three quests; the other acts six.
constexpr int kLastActQuests = 3;

QString ActArt(int act, bool selected) {
  return QStringLiteral(":/quests/act%1_%2.svg")
      .arg(act + 1)
      .arg(selected ? QStringLiteral("selected") : QStringLiteral("normal"));
}

// Quest pictures are numbered 1..24, six per act in act order.
QString QuestArt(int act, int quest) {
  return QStringLiteral(":/quests/quest%1.svg").arg(6 * act + quest + 1, 2, 10, QLatin1Char('0'));
}

QLabel* MakeLabel(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLabel* MakeCaption(const char* text, const char* name, QWidget* parent) {
  QLabel* label = MakeLabel(text, name, parent);
  SetTextStyle(label, TextStyle::kBold);
  return label;
}

// One square of the colour legend with its meaning.
QWidget* MakeLegendEntry(QRgb ground, const char* meaning, QWidget* parent) {
  auto* entry = new QWidget(parent);
  auto* square = new QFrame(entry);
  square->setFixedSize(11, 11);
  square->setFrameShape(QFrame::Box);
  SetGround(square, ground);
  auto* label = new QLabel(QString::fromLatin1(meaning), entry);
  SetTextStyle(label, TextStyle::kSmall);
  auto* layout = new QHBoxLayout(entry);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(square);
  layout->addWidget(label, 1);
  return entry;
}

}  // namespace

QuestsPage::QuestsPage(CharacterSession& session, Notices& notices, QWidget* parent)
    : Page(4, session, notices, parent) {
  auto* top = new QHBoxLayout;
  top->addWidget(MakePageHeading(QStringLiteral("Status"), QStringLiteral("Label7"),
                                 QStringLiteral("Quests"), QStringLiteral("Label42"), this),
                 1, Qt::AlignTop);
  top->addWidget(MakeActSelector());

  auto* body = new QHBoxLayout;
  body->setSpacing(12);
  body->addLayout(MakeQuestsColumn());
  body->addLayout(MakeStatusColumn());
  body->addLayout(MakeStageColumn());

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 6, 8, 6);
  page->setSpacing(6);
  page->addLayout(top);
  page->addLayout(body, 1);
}

QLayout* QuestsPage::MakeQuestsColumn() {
  // Which quest is shown.
  auto* place = new QHBoxLayout;
  place->setSpacing(4);
  place->addWidget(MakeLabel("Act:", "Label16", this));
  act_number_ = MakeCaption("1", "lblAct", this);
  place->addWidget(act_number_);
  place->addSpacing(10);
  place->addWidget(MakeLabel("Quest:", "Label18", this));
  place->addWidget(MakeCaption("1", "lblQuest", this));
  place->addStretch(1);
  auto* quest_name = MakeLabel("Quest Name Here", "lblQNLong", this);
  SetTextColour(quest_name, colour::kTitle);

  auto* legend = new QVBoxLayout;
  legend->setSpacing(2);
  legend->addWidget(MakeLegendEntry(colour::kTitle, "quest completed", this));
  legend->addWidget(MakeLegendEntry(colour::kReward, "collect reward", this));
  legend->addWidget(MakeLegendEntry(colour::kStarted, "quest started", this));
  legend->addWidget(
      MakeLegendEntry(palette().color(QPalette::Window).rgb(), "quest not started yet", this));

  auto* quests_column = new QVBoxLayout;
  quests_column->setSpacing(4);
  quests_column->addLayout(place);
  quests_column->addWidget(quest_name);
  quests_column->addWidget(MakeQuestGrid());
  quests_column->addLayout(legend);
  quests_column->addStretch(1);
  return quests_column;
}

QLayout* QuestsPage::MakeStatusColumn() {
  // Quest status and difficulty.
  auto* status_column = new QVBoxLayout;
  status_column->setSpacing(1);
  status_column->addWidget(MakeCaption("Quest Status:", "Label19", this));
  const std::array<const char*, 5> kStatusCaptions = {
      "Quest S&tarted", "Completion &Flag 1", "Completion F&lag 2", "Quest Co&mpleted Multyplayer",
      "&Recieved Award"};
  for (std::size_t i = 0; i < kStatusCaptions.size(); ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(kStatusCaptions[i]), this);
    box->setObjectName(QStringLiteral("Check%1").arg(i + 7));
    status_column->addWidget(box);
  }
  status_column->addSpacing(8);
  status_column->addWidget(MakeCaption("Difficulty:", "Label5", this));
  const std::array<const char*, 3> kDifficultyCaptions = {"1: Normal", "&2: Nightmare", "&3: Hell"};
  for (std::size_t i = 0; i < kDifficultyCaptions.size(); ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(kDifficultyCaptions[i]), this);
    option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    option->setChecked(i == 0);
    status_column->addWidget(option);
  }
  status_column->addStretch(1);
  return status_column;
}

QLayout* QuestsPage::MakeStageColumn() {
  // Stages and the cheating buttons.
  auto* stages = new QListWidget(this);
  stages->setObjectName(QStringLiteral("List1"));
  for (int stage = 1; stage <= 6; ++stage) {
    auto* item = new QListWidgetItem(QStringLiteral("Stage %1").arg(stage), stages);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  stages->setFixedHeight(stages->sizeHintForRow(0) * 6 + 2 * stages->frameWidth() + 2);

  auto* complete_quest = new QPushButton(QStringLiteral("Complete Qu&est 1"), this);
  complete_quest->setObjectName(QStringLiteral("CQuest"));
  complete_act_ = new QPushButton(QStringLiteral("Complete &Act 1"), this);
  complete_act_->setObjectName(QStringLiteral("CAct"));
  auto* complete_difficulty = new QPushButton(QStringLiteral("C&omplete Normal"), this);
  complete_difficulty->setObjectName(QStringLiteral("Cdiff"));

  auto* cow = new PictureLabel(QStringLiteral("Image2"), QStringLiteral(":/quests/cow.svg"),
                               QSize(40, 40), this);
  cow->setToolTip(QStringLiteral("Double Click to enable Cow Level for this difficulty"));

  auto* stage_column = new QVBoxLayout;
  stage_column->setSpacing(3);
  stage_column->addWidget(MakeCaption("Quest Stage:", "Label15", this));
  stage_column->addWidget(stages);
  stage_column->addSpacing(6);
  stage_column->addWidget(MakeCaption("Cheating:", "Label17", this));
  for (QPushButton* button : {complete_quest, complete_act_, complete_difficulty}) {
    stage_column->addWidget(button);
  }
  stage_column->addWidget(cow, 0, Qt::AlignRight);
  stage_column->addStretch(1);
  return stage_column;
}

QWidget* QuestsPage::MakeActSelector() {
  auto* selector = new QWidget(this);
  auto* grid = new QGridLayout(selector);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  enabled_caption_ = MakeLabel("Enabled:", "Label20", selector);
  enabled_caption_->setToolTip(QStringLiteral("Double Click to Enable All"));
  enabled_caption_->installEventFilter(this);
  grid->addWidget(enabled_caption_, 1, 0, Qt::AlignRight);
  for (int act = 0; act < 4; ++act) {
    auto* picture = new PictureLabel(QStringLiteral("PAct(%1)").arg(act), ActArt(act, act == 0),
                                     kActSize, selector);
    picture->setToolTip(QStringLiteral("Act %1").arg(act + 1));
    picture->setCursor(Qt::PointingHandCursor);
    connect(picture, &PictureLabel::Clicked, this, [this, act] { SelectAct(act); });
    acts_[static_cast<std::size_t>(act)] = picture;
    auto* box = new QCheckBox(QStringLiteral("&%1").arg(act + 1), selector);
    box->setObjectName(QStringLiteral("AE(%1)").arg(act));
    box->setToolTip(QStringLiteral("Enable/Disable Act %1").arg(act + 1));
    box->setChecked(true);
    act_enabled_[static_cast<std::size_t>(act)] = box;
    grid->addWidget(picture, 0, act + 1);
    grid->addWidget(box, 1, act + 1, Qt::AlignHCenter);
  }
  return selector;
}

QWidget* QuestsPage::MakeQuestGrid() {
  auto* holder = new QWidget(this);
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  for (int quest = 0; quest < 6; ++quest) {
    auto* frame = new QFrame(holder);
    frame->setObjectName(QStringLiteral("PicQC(%1)").arg(quest));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    // Act IV hides its bottom row; the rest of the page keeps its place.
    QSizePolicy keep_place = frame->sizePolicy();
    keep_place.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(keep_place);
    auto* picture = new PictureLabel(QStringLiteral("QC(%1)").arg(quest), QuestArt(0, quest),
                                     kQuestSize, frame);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(3, 3, 3, 3);
    inside->addWidget(picture);
    frame->setFixedSize(kQuestSize + QSize(8, 8));
    quest_frames_[static_cast<std::size_t>(quest)] = frame;
    quests_[static_cast<std::size_t>(quest)] = picture;
    grid->addWidget(frame, quest / 3, quest % 3);
  }
  quests_[0]->setToolTip(QStringLiteral("Quest 1"));
  // The quest shown in the labels is framed in blue.
  SetGround(quest_frames_[0], colour::kTitle);
  return holder;
}

void QuestsPage::SelectAct(int act) {
  if (!act_enabled_[static_cast<std::size_t>(act)]->isChecked()) {
    notices_.Status("Act " + std::to_string(act + 1) + " has to be Enabled First...");
    return;
  }
  notices_.Status("");
  for (int quest = 0; quest < 6; ++quest) {
    quests_[static_cast<std::size_t>(quest)]->SetArt(QuestArt(act, quest));
    quest_frames_[static_cast<std::size_t>(quest)]->setVisible(act != 3 || quest < kLastActQuests);
  }
  for (int other = 0; other < 4; ++other) {
    acts_[static_cast<std::size_t>(other)]->SetArt(ActArt(other, other == act));
  }
  act_number_->setText(QString::number(act + 1));
  complete_act_->setText(QStringLiteral("Complete &Act %1").arg(act + 1));
}

void QuestsPage::EnableAllActs() {
  for (QCheckBox* box : act_enabled_) box->setChecked(true);
}

bool QuestsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == enabled_caption_ && event->type() == QEvent::MouseButtonDblClick) {
    EnableAllActs();
    return true;
  }
  return Page::eventFilter(watched, event);
}

}  // namespace kestrava
