#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "record/CharacterClass.h"

namespace kestrava {

// Makes the pictures compiled into the editor available; call once before any is loaded.
void InitArt();

// One of our pictures (a resource path such as ":/toolbar/save.svg") at a logical size, drawn
// sharp on high-density screens.
QPixmap Art(const QString& path, QSize size);

// The picture as the build drew it at a size in device pixels; a null image when it drew none.
QImage DrawnArt(const QString& path, QSize pixels);

// The picture drawn from its SVG at a size in device pixels, which Art() does for the screens it
// has no picture drawn at build time for. The SVG reader is Qt's image plugin, loaded only then,
// so the editor starts without Qt's SVG library; where there is none (Windows), Art() scales the
// largest picture drawn at build time instead. A null image when it cannot be read.
QImage DrawSvg(const QString& path, QSize size);

enum class ClassPictureState { kNormal, kHover, kSelected };
inline constexpr int kClassPictureWidth = 64;
inline constexpr int kClassPictureHeight = 96;
// The portrait of a class in one of its three states, and its resource path; a null pixmap and
// an empty path for kUnknown.
QPixmap ClassPicture(CharacterClass char_class, ClassPictureState state);
QString ClassPicturePath(CharacterClass char_class, ClassPictureState state);

}  // namespace kestrava
