#pragma once

#include <QPalette>
#include <QRgb>

// Every colour of the editor, by what it is for. Pages never name a colour themselves: they ask
// the theme (Theme.h) for a style, which is built from these.
namespace kestrava::colour {

// Headings and the quest marks: the grounds of the legend's states, and the outline of the quest
// shown, which none of the states uses.
inline constexpr QRgb kTitle = 0xFF2F5D9A;  // page titles, the shown quest's name
inline constexpr QRgb kQuestCompleted = kTitle;
inline constexpr QRgb kReward = 0xFFB03028;
inline constexpr QRgb kStarted = 0xFFA88810;
inline constexpr QRgb kQuestShown = 0xFF15161A;
inline constexpr QRgb kDifficulty = 0xFF8B1A1A;  // the waypoint page's difficulty caption
inline constexpr QRgb kCaution = 0xFFA0302A;     // the appearance dialog's warning note

// Text of lesser weight.
inline constexpr QRgb kInk = 0xFF3C3F48;        // captions over the attribute panels
inline constexpr QRgb kNote = 0xFF666666;       // notes and hints
inline constexpr QRgb kDimmed = 0xFF666666;     // the debug window's ruler, disabled yet readable
inline constexpr QRgb kNameLabel = 0xFF5F6168;  // the toolbar's name label, disabled yet readable

// Frames and tabs.
inline constexpr QRgb kBorder = 0xFFA7A9AD;
inline constexpr QRgb kTab = 0xFFDFE0E3;
inline constexpr QRgb kTabSelected = 0xFFF7F7F8;
inline constexpr QRgb kTabHover = 0xFFEBECEE;
inline constexpr QRgb kTrack = 0xFFF4F4F6;
inline constexpr QRgb kStatusRule = 0xFFC4C4C4;
inline constexpr QRgb kLeaderLine = 0xFF9AA3AD;  // from the appearance boxes to the picture
inline constexpr QRgb kPictureGround = 0xFFFFFFFF;
inline constexpr QRgb kFocusFrame = 0xFF2A6EA8;  // around a picture that has the focus

// The gold of handles and selections.
inline constexpr QRgb kGold = 0xFFC9A24A;
inline constexpr QRgb kGoldDark = 0xFF8A6D2C;

// The dark art: attribute wells, act headings and item plates.
inline constexpr QRgb kWellText = 0xFFD8D8D8;
inline constexpr QRgb kStatWell = 0xFF050506;
inline constexpr QRgb kVitalWell = 0xFF2F3034;
inline constexpr QRgb kActHeadingText = 0xFFD0D0D0;
inline constexpr QRgb kActHeading = 0xFF2A2C33;
inline constexpr QRgb kPlateTop = 0xFF31343C;
inline constexpr QRgb kPlateBottom = 0xFF1C1D22;
inline constexpr QRgb kPlateBorder = 0xFF4A4E5A;
inline constexpr QRgb kAboutVersion = 0xFFD9CDB0;  // the version over the About slides

// The palette of every widget, whatever the desktop's is: each role in the active and inactive
// groups (normal) and in the disabled group. Text on its ground stands out at least 4.5:1 (the
// selection too); only disabled text is greyed below that.
struct PaletteColour {
  QPalette::ColorRole role;
  QRgb normal;
  QRgb disabled;
};
inline constexpr PaletteColour kPalette[] = {
    {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0xFF767676, 0xFFBEBEBE},
    {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight, 0xFF2A6EA8, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited, 0xFF800080, 0xFF800080},
};

}  // namespace kestrava::colour
