#pragma once

class QAction;
class QWidget;

namespace kestrava {

// A control the editor has no action for yet is shown disabled, and its tool tip says so rather
// than leaving a click to do nothing: "Not available yet", or a widget's own tip followed by
// " (not available yet)".
void MarkNotAvailable(QWidget* control);
void MarkNotAvailable(QAction* action);

}  // namespace kestrava
