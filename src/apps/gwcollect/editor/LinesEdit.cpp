/*
 * Holds text with bare line feeds while it is edited: setLines drops carriage returns and lines
 * puts them back, so "a\r\nb" returns unchanged.
 */
#include "LinesEdit.h"

namespace gw::gwcollect {

LinesEdit::LinesEdit(int visibleLines, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setFixedHeight(fontMetrics().lineSpacing() * visibleLines + 12);
}

void LinesEdit::setLines(const std::string& text)
{
    setPlainText(QString::fromStdString(text).remove(QLatin1Char('\r')));
}

std::string LinesEdit::lines() const
{
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

} // namespace gw::gwcollect
