#include "WaterFontDialog.h"

#include "ColorButton.h"
#include "core/store/IniOptions.h"
#include "gui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwmon {

namespace {

QSpinBox* spin(int low, int high, int value, const QString& suffix = {})
{
    auto* box = new QSpinBox;
    box->setRange(low, high);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

QCheckBox* check(const QString& text, bool on)
{
    auto* box = new QCheckBox(text);
    box->setChecked(on);
    return box;
}

ColorButton* colour(int value)
{
    auto* button = new ColorButton;
    button->setWindowsColor(static_cast<std::uint32_t>(value));
    return button;
}

} // namespace

WaterFontDialog::WaterFontDialog(const watermark::WaterFontInfo& font, const store::TextEffect& effect,
                                 const QString& texture, QWidget* parent)
    : QDialog(parent)
    , m_font(font)
    , m_effect(effect)
{
    setWindowTitle(QStringLiteral("字体与效果"));
    auto* tabs = new QTabWidget;
    tabs->addTab(makeFontPage(), QStringLiteral("字体"));
    tabs->addTab(makeEffectPage(), QStringLiteral("效果"));
    tabs->addTab(makeShadowPage(), QStringLiteral("阴影、渐变与纹理"));
    m_textureFile->setText(texture);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QWidget* WaterFontDialog::makeFontPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("字体："), m_family = new QFontComboBox);
    m_family->setCurrentFont(QFont(QString::fromStdString(m_font.name)));
    m_family->setEditText(QString::fromStdString(m_font.name));
    form->addRow(QStringLiteral("大小："), m_size = spin(1, 500, m_font.Size));
    form->addRow(QStringLiteral("颜色："), m_color = colour(static_cast<int>(m_font.Color)));
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold = check(QStringLiteral("粗体"), m_font.Style & store::fsBold));
    styles->addWidget(m_italic = check(QStringLiteral("斜体"), m_font.Style & store::fsItalic));
    styles->addWidget(m_underline = check(QStringLiteral("下划线"), m_font.Style & store::fsUnderline));
    styles->addWidget(m_strikeOut = check(QStringLiteral("删除线"), m_font.Style & store::fsStrikeOut));
    form->addRow(QStringLiteral("样式："), styles);
    return page;
}

QWidget* WaterFontDialog::makeEffectPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("不透明度："), m_alpha = spin(0, 100, m_effect.Alpha, QStringLiteral(" %")));
    form->addRow(QStringLiteral("模糊："), m_blur = spin(0, 100, m_effect.Blur));
    form->addRow(QStringLiteral("噪点："), m_noise = spin(0, 100, m_effect.Noise));
    form->addRow(QStringLiteral("喷溅："), m_spray = spin(0, 100, m_effect.Spray));
    form->addRow(QStringLiteral("旋转角度："), m_angle = spin(-360, 360, m_effect.Angle, QStringLiteral("°")));
    form->addRow(m_outline = check(QStringLiteral("描边"), m_effect.Outline));
    form->addRow(m_horzMirror = check(QStringLiteral("水平翻转"), m_effect.HorzMirror));
    form->addRow(m_vertMirror = check(QStringLiteral("垂直翻转"), m_effect.VertMirror));
    return page;
}

QWidget* WaterFontDialog::makeShadowPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(m_shadow = check(QStringLiteral("阴影"), m_effect.Shadow));
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_shadowColor = colour(m_effect.ShadowColor));
    shadowRow->addWidget(m_shadowAlpha = spin(0, 100, m_effect.ShadowAlpha, QStringLiteral(" %")));
    shadowRow->addWidget(m_shadowBlur = spin(0, 400, m_effect.ShadowBlur));
    form->addRow(QStringLiteral("颜色、不透明度、模糊："), shadowRow);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(m_shadowX = spin(-100, 100, m_effect.ShadowOffsetX));
    offsetRow->addWidget(m_shadowY = spin(-100, 100, m_effect.ShadowOffsetY));
    form->addRow(QStringLiteral("偏移 X、Y："), offsetRow);
    form->addRow(m_gradual = check(QStringLiteral("渐变"), m_effect.Gradual));
    auto* gradualRow = new QHBoxLayout;
    gradualRow->addWidget(m_gradualStart = colour(m_effect.GradualStartColor));
    gradualRow->addWidget(m_gradualEnd = colour(m_effect.GradualEndColor));
    gradualRow->addWidget(m_gradualStyle = new QComboBox);
    m_gradualStyle->addItems({ QStringLiteral("水平"), QStringLiteral("垂直") });
    m_gradualStyle->setCurrentIndex(m_effect.GradualStyle == 0 ? 0 : 1);
    form->addRow(QStringLiteral("起止颜色、方向："), gradualRow);
    form->addRow(m_texture = check(QStringLiteral("纹理"), m_effect.Texture));
    auto* textureRow = new QHBoxLayout;
    textureRow->addWidget(m_textureFile = new QLineEdit, 1);
    m_textureFile->setPlaceholderText(QStringLiteral("TextureBG.bmp"));
    auto* choose = new QPushButton(QStringLiteral("选择"));
    textureRow->addWidget(choose);
    form->addRow(QStringLiteral("纹理图片："), textureRow);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString file = gui::Dialogs::openFile(this, QStringLiteral("纹理图片"),
                                                    QStringLiteral("图片 (*.bmp *.png *.jpg *.jpeg *.gif)"));
        if (!file.isEmpty())
            m_textureFile->setText(file);
    });
    return page;
}

watermark::WaterFontInfo WaterFontDialog::font() const
{
    watermark::WaterFontInfo font = m_font;
    font.name = m_family->currentText().toStdString();
    font.Size = m_size->value();
    font.Color = m_color->windowsColor();
    font.Style = static_cast<std::uint8_t>(
        (m_bold->isChecked() ? store::fsBold : 0) | (m_italic->isChecked() ? store::fsItalic : 0)
        | (m_underline->isChecked() ? store::fsUnderline : 0) | (m_strikeOut->isChecked() ? store::fsStrikeOut : 0));
    return font;
}

store::TextEffect WaterFontDialog::effect() const
{
    store::TextEffect effect = m_effect;
    effect.Alpha = m_alpha->value();
    effect.Blur = m_blur->value();
    effect.Noise = m_noise->value();
    effect.Spray = m_spray->value();
    effect.Angle = m_angle->value();
    effect.Outline = m_outline->isChecked();
    effect.HorzMirror = m_horzMirror->isChecked();
    effect.VertMirror = m_vertMirror->isChecked();
    effect.Shadow = m_shadow->isChecked();
    effect.ShadowColor = static_cast<int>(m_shadowColor->windowsColor());
    effect.ShadowAlpha = m_shadowAlpha->value();
    effect.ShadowBlur = m_shadowBlur->value();
    effect.ShadowOffsetX = m_shadowX->value();
    effect.ShadowOffsetY = m_shadowY->value();
    effect.Gradual = m_gradual->isChecked();
    effect.GradualStartColor = static_cast<int>(m_gradualStart->windowsColor());
    effect.GradualEndColor = static_cast<int>(m_gradualEnd->windowsColor());
    // Any style but 0 is vertical: a stored one is kept while the choice stands.
    effect.GradualStyle
        = m_gradualStyle->currentIndex() == 0 ? 0 : (m_effect.GradualStyle != 0 ? m_effect.GradualStyle : 1);
    effect.Texture = m_texture->isChecked();
    return effect;
}

QString WaterFontDialog::texture() const
{
    return m_textureFile->text().trimmed();
}

} // namespace gw::gwmon
