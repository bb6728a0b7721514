#pragma once

#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace gw::gui {

// A dialog `width` wide and as tall as its wrapped texts need at that width: a wrapped label's
// size hint assumes another line length and cuts the text at the default font size.
inline void resizeToWidth(QWidget* dialog, int width)
{
    const QLayout* layout = dialog->layout();
    const int height
        = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : dialog->sizeHint().height();
    dialog->resize(width, std::max(height, dialog->minimumSizeHint().height()));
}

} // namespace gw::gui
