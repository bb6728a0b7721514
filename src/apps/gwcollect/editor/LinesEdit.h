#pragma once

#include <QPlainTextEdit>

#include <string>

namespace gw::gwcollect {

// A field of several lines (address filters, file types), stored with CR LF line ends.
class LinesEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LinesEdit(int visibleLines = 2, QWidget* parent = nullptr);

    void setLines(const std::string& text);
    std::string lines() const;
};

} // namespace gw::gwcollect
