#pragma once

#include "core/store/TextEffectSettings.h"
#include "core/watermark/WaterFontInfo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

namespace gw::gwmon {

class ColorButton;

// The watermark text's font and effects: family, size, colour and style; opacity, blur,
// noise, spray, rotation, outline and mirroring; shadow, gradient and texture.
class WaterFontDialog final : public QDialog
{
    Q_OBJECT

public:
    WaterFontDialog(const watermark::WaterFontInfo& font, const store::TextEffect& effect, const QString& texture,
                    QWidget* parent = nullptr);

    watermark::WaterFontInfo font() const;
    store::TextEffect effect() const;
    // The texture picture chosen (empty: keep the one the home has).
    QString texture() const;

private:
    QWidget* makeFontPage();
    QWidget* makeEffectPage();
    QWidget* makeShadowPage();

    watermark::WaterFontInfo m_font;
    store::TextEffect m_effect;
    QFontComboBox* m_family = nullptr;
    QSpinBox* m_size = nullptr;
    ColorButton* m_color = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QSpinBox* m_alpha = nullptr;
    QSpinBox* m_blur = nullptr;
    QSpinBox* m_noise = nullptr;
    QSpinBox* m_spray = nullptr;
    QSpinBox* m_angle = nullptr;
    QCheckBox* m_outline = nullptr;
    QCheckBox* m_horzMirror = nullptr;
    QCheckBox* m_vertMirror = nullptr;
    QCheckBox* m_shadow = nullptr;
    ColorButton* m_shadowColor = nullptr;
    QSpinBox* m_shadowAlpha = nullptr;
    QSpinBox* m_shadowBlur = nullptr;
    QSpinBox* m_shadowX = nullptr;
    QSpinBox* m_shadowY = nullptr;
    QCheckBox* m_gradual = nullptr;
    ColorButton* m_gradualStart = nullptr;
    ColorButton* m_gradualEnd = nullptr;
    QComboBox* m_gradualStyle = nullptr;
    QCheckBox* m_texture = nullptr;
    QLineEdit* m_textureFile = nullptr;
};

} // namespace gw::gwmon
