#pragma once

#include <QToolButton>

class QLineEdit;

namespace gw::gwcollect {

// A small link next to a box that puts a token ("{*}", "{page}", ...) at the box's caret.
class TokenButton final : public QToolButton
{
    Q_OBJECT

public:
    TokenButton(const QString& token, QLineEdit* box, QWidget* parent = nullptr);
};

} // namespace gw::gwcollect
