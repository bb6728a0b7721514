#include "ColorButton.h"
#include "gui/Text.h"

#include <QColorDialog>
#include <QPainter>

namespace gw::gwmon {

ColorButton::ColorButton(QWidget* parent)
    : QPushButton(parent)
{
    setFixedWidth(56);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(toQColor(m_color), this, gui::Ui::tr("选择颜色"));
        if (chosen.isValid()) {
            setWindowsColor(fromQColor(chosen));
            emit colorChanged();
        }
    });
    paintSwatch();
}

void ColorButton::setWindowsColor(std::uint32_t color)
{
    m_color = color;
    paintSwatch();
}

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ColorButton::toQColor(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t ColorButton::fromQColor(const QColor& color)
{
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8)
        | (static_cast<std::uint32_t>(color.blue()) << 16);
}

void ColorButton::paintSwatch()
{
    QPixmap swatch(32, 14);
    swatch.fill(toQColor(m_color));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

} // namespace gw::gwmon
