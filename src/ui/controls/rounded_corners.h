#pragma once
// Controls clipped to a rounded rectangle: the formation boards and the rounded edit boxes.
class QWidget;

namespace kvr {

// Clips the control to a rounded rectangle of its present size with w x w corner ellipses and repaints
// it; an edit box also keeps its text 4 pixels inside. Call it once the control has its size.
void roundControlCorners(QWidget* control, int w);

}  // namespace kvr
