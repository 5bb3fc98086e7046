#include "widgets/Theme.h"

#include <QApplication>
#include <QColor>
#include <QFontDatabase>
#include <QPainter>
#include <QPalette>
#include <QResource>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

#include "widgets/Colours.h"

static void InitFontResources() { Q_INIT_RESOURCE(kestrava_fonts); }

namespace kestrava {
namespace {

constexpr char kSansFamily[] = "Liberation Sans";
constexpr char kFixedFamily[] = "Liberation Mono";
// The size every layout of the editor is drawn for.
constexpr qreal kPointSize = 9;
constexpr int kFocusFrameWidth = 2;

// Added from memory where the resource lies: a font added by its resource path is copied out of
// the program once for the font database and again for every face Qt opens from it, which before
// the first frame made up a third of the editor's page faults.
void AddFont(const char* file) {
  const QResource resource(QString::fromLatin1(file));
  const QByteArray data =
      resource.compressionAlgorithm() == QResource::NoCompression
          ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                    static_cast<qsizetype>(resource.size()))
          : resource.uncompressedData();
  if (QFontDatabase::addApplicationFontFromData(data) < 0) {
    qWarning("kestrava: could not load the font %s; the system font stands in", file);
  }
}

// The colour as a style sheet writes it.
QString Css(QRgb colour) { return QColor(colour).name(); }

QPalette EditorPalette() {
  QPalette palette;
  for (const colour::PaletteColour& entry : colour::kPalette) {
    palette.setColor(QPalette::Active, entry.role, QColor(entry.normal));
    palette.setColor(QPalette::Inactive, entry.role, QColor(entry.normal));
    palette.setColor(QPalette::Disabled, entry.role, QColor(entry.disabled));
  }
  return palette;
}

}  // namespace

void ApplyTheme(bool keep_style) {
  // The style first: setting one fills the widget classes' fonts from the desktop again.
  if (!keep_style && QApplication::style()->name() != QStringLiteral("fusion")) {
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  // One palette for all: it also drops the palettes a desktop gave single widget classes.
  const QPalette palette = EditorPalette();
  QApplication::setPalette(palette);
  QToolTip::setPalette(palette);
  static const bool kFontsAdded = [] {
    InitFontResources();
    AddFont(":/fonts/LiberationSans-Regular.ttf");
    AddFont(":/fonts/LiberationSans-Bold.ttf");
    return true;
  }();
  Q_UNUSED(kFontsAdded);
  QFont font(QString::fromLatin1(kSansFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::SansSerif);
  // The application font for every class: a desktop's fonts for tabs, buttons or menus go.
  QApplication::setFont(font);
}

QFont FixedPitchFont() {
  // Only the debug window uses it, so it is registered when first asked for, not at start-up.
  static const bool kAdded = (AddFont(":/fonts/LiberationMono-Regular.ttf"), true);
  Q_UNUSED(kAdded);
  QFont font(QString::fromLatin1(kFixedFamily));
  font.setPointSizeF(kPointSize);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

QFont StyledFont(const QWidget* widget, TextStyle style) {
  QFont font = style == TextStyle::kDump ? FixedPitchFont() : widget->font();
  const auto points = [&font](qreal size, bool bold) {
    font.setPointSizeF(size);
    font.setBold(bold);
  };
  const auto scaled = [&font](qreal factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
  };
  switch (style) {
    case TextStyle::kBold:
      font.setBold(true);
      break;
    case TextStyle::kSmall:
      points(8, false);
      break;
    case TextStyle::kSmallBold:
      points(8, true);
      break;
    case TextStyle::kSkill:
      points(8.25, false);
      break;
    case TextStyle::kSkillBold:
      points(8.25, true);
      break;
    case TextStyle::kSection:
      scaled(1.3, true);
      break;
    case TextStyle::kTitle:
      scaled(2.0, true);
      break;
    case TextStyle::kLargeTitle:
      points(14.25, true);
      break;
    case TextStyle::kActHeading:
      points(12, true);
      break;
    case TextStyle::kToolbarCaption:
      font.setPointSizeF(font.pointSizeF() * 0.85);
      break;
    case TextStyle::kToolbarName:
      scaled(1.2, true);
      break;
    case TextStyle::kDump:
      font.setPointSizeF(9.75);
      break;
  }
  return font;
}

void SetTextStyle(QWidget* widget, TextStyle style) { widget->setFont(StyledFont(widget, style)); }

// Through the palette, not a style sheet: a style sheet gives the widget a style of its own to
// create and polish, which the load page's title paid for before the first frame.
void SetTextColour(QWidget* widget, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  widget->setPalette(palette);
}

void SetGround(QWidget* widget, QRgb colour) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  widget->setPalette(palette);
}

void SetDisabledText(QWidget* widget, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(colour));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(colour));
  widget->setPalette(palette);
}

void SetQuestGround(QWidget* widget, QuestState state) {
  switch (state) {
    case QuestState::kCompleted:
      SetGround(widget, colour::kQuestCompleted);
      return;
    case QuestState::kCollectReward:
      SetGround(widget, colour::kReward);
      return;
    case QuestState::kStarted:
      SetGround(widget, colour::kStarted);
      return;
    case QuestState::kNotStarted:
      break;
  }
  // Filled all the same, so the outline of the quest shown stays outside its frame.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QApplication::palette(widget).color(QPalette::Window));
  widget->setPalette(palette);
}

void SetQuestShown(QWidget* widget, bool shown) {
  if (shown) {
    SetGround(widget, colour::kQuestShown);
  } else {
    widget->setAutoFillBackground(false);
  }
}

void DrawFocusFrame(QWidget* widget) {
  QPainter painter(widget);
  painter.setPen(QPen(QColor::fromRgba(colour::kFocusFrame), kFocusFrameWidth));
  painter.setBrush(Qt::NoBrush);
  const int inset = kFocusFrameWidth / 2;
  painter.drawRect(widget->rect().adjusted(inset, inset, -inset, -inset));
}

QString TabStripStyle() {
  return QStringLiteral(
             "QTabBar::tab { padding: 3px 3px; margin-right: 1px; border: 1px solid %1;"
             " border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px;"
             " background: %2; }"
             "QTabBar::tab:selected { background: %3; border-top: 2px solid %4; }"
             "QTabBar::tab:hover:!selected { background: %5; }")
      .arg(Css(colour::kBorder), Css(colour::kTab), Css(colour::kTabSelected), Css(colour::kGold),
           Css(colour::kTabHover));
}

// The bars are narrow: a gold handle on a plain track reads at a glance, where the platform's
// shaded track looked like a second handle.
QString SkillBarStyle() {
  // The part left of the handle is filled, so the value reads like a gauge; the end buttons
  // carry arrows that say which way they step.
  return QStringLiteral(
             "QScrollBar:horizontal { border: 1px solid %1; background: %2; height: 14px;"
             " margin: 0 9px 0 9px; }"
             "QScrollBar::handle:horizontal { background: %3; border: 1px solid %4;"
             " min-width: 4px; }"
             "QScrollBar::add-line:horizontal { width: 9px; subcontrol-position: right;"
             " subcontrol-origin: margin; border: 1px solid %1; background: %5; }"
             "QScrollBar::sub-line:horizontal { width: 9px; subcontrol-position: left;"
             " subcontrol-origin: margin; border: 1px solid %1; background: %5; }"
             "QScrollBar::left-arrow:horizontal { image: url(:/drawn/panel/arrow_left.png);"
             " width: 7px; height: 8px; }"
             "QScrollBar::right-arrow:horizontal { image: url(:/drawn/panel/arrow_right.png);"
             " width: 7px; height: 8px; }"
             "QScrollBar::sub-page:horizontal { background: %6; }"
             "QScrollBar::add-page:horizontal { background: none; }")
      .arg(Css(colour::kBorder), Css(colour::kTrack), Css(colour::kGoldDark), Css(colour::kInk),
           Css(colour::kTab), Css(colour::kGold));
}

QString PanelBoxStyle(bool vital) {
  return QStringLiteral(
             "QLineEdit { background: %1; color: %2; border: none; "
             "selection-background-color: %3; }")
      .arg(Css(vital ? colour::kVitalWell : colour::kStatWell), Css(colour::kWellText),
           Css(colour::kGoldDark));
}

QString ActHeadingStyle() {
  return QStringLiteral("color: %1; background: %2; border-radius: 3px; padding: 1px 6px;")
      .arg(Css(colour::kActHeadingText), Css(colour::kActHeading));
}

QString ItemPlateStyle() {
  return QStringLiteral(
             "QFrame#ItemPlate { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1,"
             " stop:1 %2); border: 1px solid %3; border-radius: 6px; }")
      .arg(Css(colour::kPlateTop), Css(colour::kPlateBottom), Css(colour::kPlateBorder));
}

QString DialogStatusStyle() {
  return QStringLiteral("QStatusBar { border-top: 1px solid %1; }").arg(Css(colour::kStatusRule));
}

}  // namespace kestrava
