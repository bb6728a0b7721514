/*
 * A click inserts the fixed token in the box, replacing any selection, and returns the focus there
 * so typing can go on.
 */
#include "TokenButton.h"

#include <QLineEdit>

namespace gw::gwcollect {

TokenButton::TokenButton(const QString& token, QLineEdit* box, QWidget* parent)
    : QToolButton(parent)
{
    setText(token);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: palette(link)"));
    // With box as context, the connection ends when the box is destroyed.
    connect(this, &QToolButton::clicked, box, [box, token] {
        box->insert(token);
        box->setFocus();
    });
}

} // namespace gw::gwcollect
