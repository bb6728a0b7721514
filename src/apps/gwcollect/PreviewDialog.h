#pragma once

#include <QDialog>

namespace gw::gui {
class WebTextView;
}

namespace gw::gwcollect {

// "内容预览": converted HTML as a reader would see it; pictures load, nothing runs.
class PreviewDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewDialog(const QString& html, QWidget* parent = nullptr);
    gui::WebTextView* browser() const { return m_browser; }

private:
    gui::WebTextView* m_browser = nullptr;
};

} // namespace gw::gwcollect
