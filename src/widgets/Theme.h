#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

#include "record/Quests.h"

class QWidget;

namespace kestrava {

// The editor's looks in one place: its fonts, the named colours of Colours.h and the style
// sheets made of them. Pages and windows ask for a style by what the control is; none of them
// names a colour, a size or a style sheet of its own.

// Makes the editor's looks the application's, whatever the desktop set up before: the Fusion
// style (unless keep_style, when the user named a style on the command line), the complete palette
// of Colours.h for every widget class and the tool tips, and the shipped sans-serif face as the
// font of every widget class, so every window lays out and reads the same on every machine and
// under any desktop palette. Call after the application object exists and before any window is
// built. The system's fonts stay as the fallback for characters the shipped face lacks.
void ApplyTheme(bool keep_style = false);

// The shipped fixed-pitch face, at the application font's size.
QFont FixedPitchFont();

// What a text is, for its font; each is the control's own font changed as it says.
enum class TextStyle {
  kBold,
  kSmall,           // 8 points
  kSmallBold,       // 8 points, bold
  kSkill,           // 8.25 points: the skill names and boxes, the waypoint boxes
  kSkillBold,       // 8.25 points, bold
  kSection,         // the small heading over a page title: 1.3 times, bold
  kTitle,           // a page title: twice the size, bold
  kLargeTitle,      // 14.25 points, bold
  kActHeading,      // 12 points, bold
  kToolbarCaption,  // 0.85 times
  kToolbarName,     // 1.2 times, bold
  kDump,            // the fixed-pitch face at 9.75 points
};
QFont StyledFont(const QWidget* widget, TextStyle style);
void SetTextStyle(QWidget* widget, TextStyle style);

// The text of the widget in one of the named colours.
void SetTextColour(QWidget* widget, QRgb colour);
// The widget's background filled with one of the named colours.
void SetGround(QWidget* widget, QRgb colour);
// A disabled widget whose text stays readable in one of the named colours.
void SetDisabledText(QWidget* widget, QRgb colour);
// A quest's frame and its square in the legend: the ground of its state; a quest not started
// has the plain ground of the windows.
void SetQuestGround(QWidget* widget, QuestState state);
// The outline around the frame of the quest shown, or none.
void SetQuestShown(QWidget* widget, bool shown);

// Draws the frame of the keyboard focus over a picture; call from its paint event.
void DrawFocusFrame(QWidget* widget);

// Style sheets.
QString TabStripStyle();
QString SkillBarStyle();
// A box sitting in the well of an attribute panel; vital: life, mana and stamina.
QString PanelBoxStyle(bool vital);
QString ActHeadingStyle();
QString ItemPlateStyle();
QString DialogStatusStyle();

}  // namespace kestrava
