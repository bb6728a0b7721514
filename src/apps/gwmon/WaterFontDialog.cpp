/*
 * Edits a watermark's font, text effect and texture file on three tabs. The constructor keeps the
 * given font and effect, and the page builders fill their widgets from them. font(), effect() and
 * texture() then read the widgets back, the first two starting from the kept values. Nothing is
 * written back to the caller's objects: the results exist only in what these methods return, and
 * they follow the widgets whether or not the dialog was accepted.
 */
#include "WaterFontDialog.h"

#include "ColorButton.h"
#include "core/store/Settings.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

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

// The range is set before the value because QSpinBox clamps: under its default limit of 99, a size
// of 120 would be cut to 99. Stored values outside the range are clamped too, so a size of 600
// opens as 500 and is returned as 500. The suffix is display only and not part of value().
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
    // The cast keeps the bit pattern, so a negative stored colour such as -1 passes as 0xFFFFFFFF
    // instead of being rejected.
    button->setWindowsColor(static_cast<std::uint32_t>(value));
    return button;
}

} // namespace

// The members are set before the body runs because the page builders read their starting values
// from m_font and m_effect.
WaterFontDialog::WaterFontDialog(const watermark::WaterFontInfo& font, const store::TextEffect& effect,
                                 const QString& texture, QWidget* parent)
    : QDialog(parent)
    , m_font(font)
    , m_effect(effect)
{
    setWindowTitle(gui::Ui::tr("字体与效果"));
    auto* tabs = new QTabWidget;
    tabs->addTab(makeFontPage(), gui::Ui::tr("字体"));
    tabs->addTab(makeEffectPage(), gui::Ui::tr("效果"));
    tabs->addTab(makeShadowPage(), gui::Ui::tr("阴影、渐变与纹理"));
    // Must follow makeShadowPage(), which creates this field.
    m_textureFile->setText(texture);
    auto* buttons = gui::closingButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

// Each widget is created inside the call that adds it to the layout. The layout makes it a child
// of the page, which deletes it; the members are only pointers for reading the values later.
QWidget* WaterFontDialog::makeFontPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(gui::Ui::tr("字体："), m_family = new QFontComboBox);
    m_family->setCurrentFont(QFont(QString::fromStdString(m_font.name)));
    // Set in addition to the font so that a name not installed on this machine is still shown, and
    // font() returns it instead of a substitute.
    m_family->setEditText(QString::fromStdString(m_font.name));
    form->addRow(gui::Ui::tr("大小："), m_size = spin(1, 500, m_font.size));
    form->addRow(gui::Ui::tr("颜色："), m_color = colour(static_cast<int>(m_font.color)));
    auto* styles = new QHBoxLayout;
    // Each box stands for one bit of the style; font() puts the same four bits together again.
    styles->addWidget(m_bold = check(gui::Ui::tr("粗体"), m_font.style & store::fsBold));
    styles->addWidget(m_italic = check(gui::Ui::tr("斜体"), m_font.style & store::fsItalic));
    styles->addWidget(m_underline = check(gui::Ui::tr("下划线"), m_font.style & store::fsUnderline));
    styles->addWidget(m_strikeOut = check(gui::Ui::tr("删除线"), m_font.style & store::fsStrikeOut));
    form->addRow(gui::Ui::tr("样式："), styles);
    return page;
}

QWidget* WaterFontDialog::makeEffectPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(gui::Ui::tr("不透明度："), m_alpha = spin(0, 100, m_effect.alpha, QStringLiteral(" %")));
    form->addRow(gui::Ui::tr("模糊："), m_blur = spin(0, 100, m_effect.blur));
    form->addRow(gui::Ui::tr("噪点："), m_noise = spin(0, 100, m_effect.noise));
    form->addRow(gui::Ui::tr("喷溅："), m_spray = spin(0, 100, m_effect.spray));
    // Clamped like the other numbers, not wrapped: a stored angle of 400 opens as 360, not as 40.
    form->addRow(gui::Ui::tr("旋转角度："), m_angle = spin(-360, 360, m_effect.angle, QStringLiteral("°")));
    form->addRow(m_outline = check(gui::Ui::tr("描边"), m_effect.outline));
    form->addRow(m_horzMirror = check(gui::Ui::tr("水平翻转"), m_effect.horzMirror));
    form->addRow(m_vertMirror = check(gui::Ui::tr("垂直翻转"), m_effect.vertMirror));
    return page;
}

// The three switches do not enable or disable the fields beside them, so colours and offsets can
// be set while their effect is off.
QWidget* WaterFontDialog::makeShadowPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(m_shadow = check(gui::Ui::tr("阴影"), m_effect.shadow));
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_shadowColor = colour(m_effect.shadowColor));
    shadowRow->addWidget(m_shadowAlpha = spin(0, 100, m_effect.shadowAlpha, QStringLiteral(" %")));
    shadowRow->addWidget(m_shadowBlur = spin(0, 400, m_effect.shadowBlur));
    form->addRow(gui::Ui::tr("颜色、不透明度、模糊："), shadowRow);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(m_shadowX = spin(-100, 100, m_effect.shadowOffsetX));
    offsetRow->addWidget(m_shadowY = spin(-100, 100, m_effect.shadowOffsetY));
    form->addRow(gui::Ui::tr("偏移 X、Y："), offsetRow);
    form->addRow(m_gradual = check(gui::Ui::tr("渐变"), m_effect.gradual));
    auto* gradualRow = new QHBoxLayout;
    gradualRow->addWidget(m_gradualStart = colour(m_effect.gradualStartColor));
    gradualRow->addWidget(m_gradualEnd = colour(m_effect.gradualEndColor));
    gradualRow->addWidget(m_gradualStyle = new QComboBox);
    m_gradualStyle->addItems({ gui::Ui::tr("水平"), gui::Ui::tr("垂直") });
    // Two choices cover all stored styles: 0 is the first, anything else the second. A stored 3
    // shows as index 1, and effect() returns 3 if that is left alone, or 0 if the first is chosen;
    // a stored 0 switched to the second becomes 1.
    m_gradualStyle->setCurrentIndex(m_effect.gradualStyle == 0 ? 0 : 1);
    form->addRow(gui::Ui::tr("起止颜色、方向："), gradualRow);
    form->addRow(m_texture = check(gui::Ui::tr("纹理"), m_effect.texture));
    auto* textureRow = new QHBoxLayout;
    textureRow->addWidget(m_textureFile = new QLineEdit, 1);
    // Only a hint in the empty field: texture() then returns an empty string, not this name.
    m_textureFile->setPlaceholderText(QStringLiteral("TextureBG.bmp"));
    auto* choose = new QPushButton(gui::Ui::tr("选择"));
    textureRow->addWidget(choose);
    form->addRow(gui::Ui::tr("纹理图片："), textureRow);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString file = gui::Dialogs::openFile(this, gui::Ui::tr("纹理图片"),
                                                    gui::Ui::tr("图片 (*.bmp *.png *.jpg *.jpeg *.gif)"));
        // An empty result from the file dialog leaves the present text alone. The field can also
        // be typed into, and nothing here checks that the file exists.
        if (!file.isEmpty())
            m_textureFile->setText(file);
    });
    return page;
}

watermark::WaterFontInfo WaterFontDialog::font() const
{
    // Starts from the font passed in, so any field this dialog has no widget for comes back as it
    // was.
    watermark::WaterFontInfo font = m_font;
    font.name = m_family->currentText().toStdString();
    font.size = m_size->value();
    font.color = m_color->windowsColor();
    // Built from the four boxes alone, not merged into the old style. Bold and underline ticked
    // give fsBold | fsUnderline; the cast is needed because the combined value is an int.
    font.style = static_cast<std::uint8_t>(
        (m_bold->isChecked() ? store::fsBold : 0) | (m_italic->isChecked() ? store::fsItalic : 0)
        | (m_underline->isChecked() ? store::fsUnderline : 0) | (m_strikeOut->isChecked() ? store::fsStrikeOut : 0));
    return font;
}

store::TextEffect WaterFontDialog::effect() const
{
    // Starts from the effect passed in for the same reason as in font(); the old gradualStyle is
    // also needed further down.
    store::TextEffect effect = m_effect;
    effect.alpha = m_alpha->value();
    effect.blur = m_blur->value();
    effect.noise = m_noise->value();
    effect.spray = m_spray->value();
    effect.angle = m_angle->value();
    effect.outline = m_outline->isChecked();
    effect.horzMirror = m_horzMirror->isChecked();
    effect.vertMirror = m_vertMirror->isChecked();
    // The shadow fields that follow are copied even when this is off, so switching the shadow off
    // does not lose its settings. The gradient's colours and style are treated the same way.
    effect.shadow = m_shadow->isChecked();
    effect.shadowColor = static_cast<int>(m_shadowColor->windowsColor());
    effect.shadowAlpha = m_shadowAlpha->value();
    effect.shadowBlur = m_shadowBlur->value();
    effect.shadowOffsetX = m_shadowX->value();
    effect.shadowOffsetY = m_shadowY->value();
    effect.gradual = m_gradual->isChecked();
    effect.gradualStartColor = static_cast<int>(m_gradualStart->windowsColor());
    effect.gradualEndColor = static_cast<int>(m_gradualEnd->windowsColor());
    // Any style but 0 is vertical: a stored one is kept while the choice stands.
    effect.gradualStyle
        = m_gradualStyle->currentIndex() == 0 ? 0 : (m_effect.gradualStyle != 0 ? m_effect.gradualStyle : 1);
    // Only the switch belongs to the effect; the file name is returned separately by texture().
    effect.texture = m_texture->isChecked();
    return effect;
}

QString WaterFontDialog::texture() const
{
    // Trimmed so that blanks around a typed or pasted path do not become part of the name; a field
    // of blanks alone counts as empty.
    return m_textureFile->text().trimmed();
}

} // namespace gw::gwmon
