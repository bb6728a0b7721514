#pragma once

#include <QLabel>

namespace gw::gui {

// A label that names the field beside it: screen readers and desktop automation read the
// field by the label's words (its buddy), and a mnemonic in them moves to the field.
inline QLabel* fieldLabel(const QString& text, QWidget* field, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

} // namespace gw::gui
