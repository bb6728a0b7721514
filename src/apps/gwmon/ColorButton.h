#pragma once

#include <QPushButton>

#include <cstdint>

namespace gw::gwmon {

// A colour in the settings' Windows form (0x00BBGGRR), shown as a swatch; a click chooses
// another. Bits above the colour are kept until a colour is chosen.
class ColorButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    void setWindowsColor(std::uint32_t color);
    std::uint32_t windowsColor() const { return m_color; }

    static QColor toQColor(std::uint32_t color);
    static std::uint32_t fromQColor(const QColor& color);

signals:
    void colorChanged();

private:
    void paintSwatch();

    std::uint32_t m_color = 0;
};

} // namespace gw::gwmon
