#pragma once

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace gw::gui {

// A form field added by hand: its name and, when the caller offers ways of finding its value,
// the value and the way. A field needs a name: confirming without one says so and stays open.
class FieldDialog final : public QDialog
{
    Q_OBJECT

public:
    // One way of finding the value: its caption, the value kind stored (VARType), the value it
    // puts into the value box and a line that explains it.
    struct Choice
    {
        QString caption;
        int kind = 0;
        QString value;
        QString explanation;
    };

    FieldDialog(const QString& title, std::vector<Choice> choices, QWidget* parent = nullptr);

    // A field to edit: the choice whose value it has is chosen, else the first.
    void setField(const QString& name, const QString& value);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* valueEdit() const { return m_value; } // none without choices
    QComboBox* kindBox() const { return m_kind; }
    // The value kind of the choice made; -1 without choices.
    int kind() const;
    void confirm();

private:
    std::vector<Choice> m_choices;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_value = nullptr;
    QComboBox* m_kind = nullptr;
    QLabel* m_explanation = nullptr;
};

} // namespace gw::gui
