#pragma once

#include <QDialog>

class QLineEdit;

namespace gw::gwcollect {

// "规则复制": the rule's name, fixed, and the new name, which must differ and not be blank.
class CopyRuleDialog final : public QDialog
{
    Q_OBJECT

public:
    CopyRuleDialog(const QString& source, QWidget* parent = nullptr);

    QLineEdit* newNameEdit() const { return m_newName; }
    QString newName() const;
    void confirm();

private:
    QString m_source;
    QLineEdit* m_newName = nullptr;
};

} // namespace gw::gwcollect
