#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace gw::gwcollect {

// "增加字段": one login field of a source site, a name and the value sent.
class LoginFieldDialog final : public QDialog
{
    Q_OBJECT

public:
    LoginFieldDialog(const QString& name, const QString& value, QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* valueEdit() const { return m_value; }
    QRadioButton* constant() const { return m_constant; }
    QRadioButton* pageDefault() const { return m_default; }
    void confirm();

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_value = nullptr;
    QRadioButton* m_constant = nullptr;
    QRadioButton* m_default = nullptr;
};

} // namespace gw::gwcollect
