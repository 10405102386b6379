// Whether a control shows a pointer of its own rather than the default one: the
// selector, the slider and the spin field decide by it whether to set the pointer
// again and whether a press is on their active part.
#pragma once

#include <QWidget>

namespace tarvelo {

inline bool TienePunteroPropio(const QWidget& control) {
  // A window keeps the attribute after its pointer is unset; the arrow is the default.
  return control.testAttribute(Qt::WA_SetCursor) && control.cursor().shape() != Qt::ArrowCursor;
}

}  // namespace tarvelo
