#pragma once

class QWidget;

namespace vortane {

// Moves a top-level window so that it stands centred on its screen's available area.
void CentreOnScreen(QWidget* window);

}  // namespace vortane
