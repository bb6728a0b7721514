#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace gw::boardwright {

// "增加字段" (a post or reply field by hand: a name, a value and how the value is found) and
// "添加字段" (a login field: a name only).
class AddFieldDialog final : public QDialog
{
    Q_OBJECT

public:
    AddFieldDialog(bool withValue, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* valueEdit() const { return m_value; }
    QComboBox* kindBox() const { return m_kind; }
    // The value kind (VARType) of the choice.
    int kind() const;
    void confirm();

    // The eight choices of how a post field's value is found: caption, kind, value, explanation.
    struct Choice
    {
        const char* caption;
        int kind;
        const char* value;
        const char* explanation;
    };
    static const Choice kChoices[8];

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_value = nullptr;
    QComboBox* m_kind = nullptr;
    QLabel* m_explanation = nullptr;
    bool m_withValue;
};

} // namespace gw::boardwright
