/*
 * Edits the monitor's settings in a five-page dialog with a live watermark preview. The
 * constructor loads the stored values into m_options, m_style and m_effect, builds the pages, and
 * then has fill() copy the values into the controls, so the pages must exist first. Watermark
 * edits pass through readWatermark() into a copy of m_options, which updatePreview() draws and
 * save() writes. Font, style and effects have no control of their own here: chooseFont() puts them
 * straight into the working members. The settings file is not touched before save().
 */
#include "MonitorSettingsDialog.h"

#include "MonitorWindow.h"
#include "WaterFontDialog.h"
#include "WatermarkPreview.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/StoreError.h"
#include "gui/Autostart.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace gw::gwmon {

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
// Index of the last entry of m_align, the one that uses X and Y: the six edge positions take 0 to
// 5 and the centre takes 6. The index itself is stored as WaterAlign, so reordering the entries
// would change the meaning of files already written.
constexpr int kCustomAlign = 7;

// A period shown in a unit; any value whose milliseconds an int can hold.
QSpinBox* period(int unitMs, const QString& unit)
{
    auto* box = new QSpinBox;
    // The limits are divided so that multiplying back in save() cannot overflow. With 60000 ms per
    // minute the largest value is 2147483647 / 60000 = 35791, and 35791 * 60000 = 2147460000 still
    // fits an int.
    box->setRange(kMin / unitMs, kMax / unitMs);
    box->setSuffix(QStringLiteral(" ") + unit);
    return box;
}

// The stretch below the content takes the spare height, so that the rows of a short page stay at
// the top of the stack.
QWidget* page(QLayout* content)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addLayout(content);
    layout->addStretch();
    return widget;
}

// A decimal integer, as the position fields take it.
bool decimal(const QString& text, int& value)
{
    // " 12 " gives 12 and "-5" gives -5; an empty text, "1.5", "0x10" or a number too large for an
    // int fails. On failure value is not left alone but set to 0.
    bool ok = false;
    value = text.trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

MonitorSettingsDialog::MonitorSettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(gui::Ui::tr("网站监视参数设置"));
    const auto file = store::Home::settingsPath();
    store::loadOptions(m_options, file);
    m_style = store::readFontStyle(file, "ImageWaterInfo");
    // This assignment replaces the whole effect, so it has to come before readWaterEffect(), which
    // adds its part to the same object.
    m_effect = store::readFontEffect(file);
    store::readWaterEffect(file, m_effect);

    m_tree = new QTreeWidget;
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(130);
    m_stack = new QStackedWidget;
    // Building the pages creates the controls that fill() sets at the end of the constructor. The
    // order here is the order in the tree.
    const std::pair<QString, QWidget*> pages[] = {
        { gui::Ui::tr("基本选项"), makeBasicPage() },         { gui::Ui::tr("附件下载设置"), makeDownloadPage() },
        { gui::Ui::tr("附件上传设置"), makeUploadPage() },    { gui::Ui::tr("网站监视设置"), makeWatchPage() },
        { gui::Ui::tr("图片水印设置"), makeWatermarkPage() },
    };
    // Tree items and stacked pages are added in step, so an item's top-level index is also the
    // index of its page. The selection handler below depends on that.
    for (const auto& [title, widget] : pages) {
        m_tree->addTopLevelItem(new QTreeWidgetItem({ title }));
        m_stack->addWidget(widget);
    }
    // The item is null when the tree has no current item; the page on show then stays.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            m_stack->setCurrentIndex(m_tree->indexOfTopLevelItem(item));
    });
    // Selected after the connection is made, so that the handler runs for the first page too.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));

    // The dialog is accepted only when save() succeeds. After a failure it stays open with the
    // entries intact, so the user can correct them.
    auto* buttons = gui::closingButtons(this, gui::Ui::tr("应用"), gui::Ui::tr("取消"), [this] {
        if (save())
            accept();
    });
    m_apply = buttons->button(QDialogButtonBox::Ok);

    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    fill();
}

QWidget* MonitorSettingsDialog::makeBasicPage()
{
    auto* form = new QFormLayout;
    form->addRow(m_autostart = new QCheckBox(gui::Ui::tr("开机后自动启动")));
    m_autostart->setToolTip(gui::Ui::tr("登录桌面时启动附件监视器（写入 ") + gui::Autostart::entryPath("gwmon")
                            + gui::Ui::tr("）"));
    return page(form);
}

QWidget* MonitorSettingsDialog::makeDownloadPage()
{
    auto* form = new QFormLayout;
    form->addRow(m_autoDownload = new QCheckBox(gui::Ui::tr("启动后自动下载")));
    form->addRow(gui::Ui::tr("休眠周期："), m_downloadDelay = period(1000, gui::Ui::tr("秒")));
    form->addRow(gui::Ui::tr("失败后最多尝试："), m_downloadTries = new QSpinBox);
    // The special text replaces the number at the minimum of the range, so "不限" appears for 0 only
    // as long as the minimum stays 0. A stored value above 1000 is clamped to 1000 by the spin
    // box.
    m_downloadTries->setRange(0, 1000);
    m_downloadTries->setSuffix(gui::Ui::tr(" 次"));
    m_downloadTries->setSpecialValueText(gui::Ui::tr("不限"));
    m_downloadTries->setToolTip(
        gui::Ui::tr("一个附件下载失败这么多次后不再自动重试，可在“附件下载”页手动重试；0 为不限"));
    form->addRow(gui::Ui::tr("首次重试等待："), m_retryDelay = new QSpinBox);
    // Held in seconds both here and in the file, unlike the periods made by period(), so fill()
    // and save() pass it through without conversion.
    m_retryDelay->setRange(0, kMax);
    m_retryDelay->setSuffix(gui::Ui::tr(" 秒"));
    m_retryDelay->setToolTip(gui::Ui::tr("每再失败一次，等待时间加倍"));
    return page(form);
}

QWidget* MonitorSettingsDialog::makeUploadPage()
{
    auto* form = new QFormLayout;
    form->addRow(m_autoUpload = new QCheckBox(gui::Ui::tr("启动后自动上传")));
    form->addRow(gui::Ui::tr("休眠周期："), m_uploadDelay = period(60000, gui::Ui::tr("分钟")));
    return page(form);
}

QWidget* MonitorSettingsDialog::makeWatchPage()
{
    auto* form = new QFormLayout;
    form->addRow(m_autoScout = new QCheckBox(gui::Ui::tr("启动后自动开始监视任务")));
    form->addRow(gui::Ui::tr("监视周期："), m_scoutDelay = period(60000, gui::Ui::tr("分钟")));
    return page(form);
}

QWidget* MonitorSettingsDialog::makeWatermarkPage()
{
    auto* widget = new QWidget;
    auto* form = new QFormLayout;
    auto* switchRow = new QHBoxLayout;
    switchRow->addWidget(m_waterOn = new QRadioButton(gui::Ui::tr("启用")));
    switchRow->addWidget(m_waterOff = new QRadioButton(gui::Ui::tr("关闭", "switched off")));
    switchRow->addStretch();
    // The group makes exactly these two buttons exclusive, so that save() can read m_waterOn
    // alone.
    auto* switchGroup = new QButtonGroup(widget);
    switchGroup->addButton(m_waterOn);
    switchGroup->addButton(m_waterOff);
    form->addRow(gui::Ui::tr("是否使用图片水印功能："), switchRow);

    auto* position = new QGroupBox(gui::Ui::tr("水印位置"));
    auto* positionRow = new QHBoxLayout(position);
    positionRow->addWidget(m_align = new QComboBox, 1);
    // The order is the stored numbering, from 0 to kCustomAlign. Filling an empty combo box
    // already changes its current index, which is why the handler is connected only further down,
    // when m_x, m_y and m_preview exist.
    m_align->addItems({ gui::Ui::tr("顶部居左"), gui::Ui::tr("顶部居中"), gui::Ui::tr("顶部居右"),
                        gui::Ui::tr("底部居左"), gui::Ui::tr("底部居中"), gui::Ui::tr("底部居右"),
                        gui::Ui::tr("图片中央"), gui::Ui::tr("指定位置") });
    m_x = new QLineEdit;
    positionRow->addWidget(gui::fieldLabel(QStringLiteral("X"), m_x));
    positionRow->addWidget(m_x);
    m_y = new QLineEdit;
    positionRow->addWidget(gui::fieldLabel(QStringLiteral("Y"), m_y));
    positionRow->addWidget(m_y);
    m_x->setFixedWidth(60);
    m_y->setFixedWidth(60);
    form->addRow(position);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_text = new QLineEdit, 1);
    textRow->addWidget(m_font = new QPushButton(gui::Ui::tr("字体")));
    m_text->setToolTip(gui::Ui::tr("水印图片文字"));
    form->addRow(gui::Ui::tr("水印文字："), textRow);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_picture = new QLineEdit, 1);
    pictureRow->addWidget(m_choosePicture = new QPushButton(gui::Ui::tr("选择")));
    m_picture->setToolTip(gui::Ui::tr("作为水印的图片位置"));
    form->addRow(gui::Ui::tr("水印图片："), pictureRow);
    form->addRow(gui::Ui::tr("水印图片透明度："), m_alpha = new QSpinBox);
    m_alpha->setRange(0, 255);
    // The number is an opacity: the blend draws nothing at 0 and copies the picture at 255.
    m_alpha->setToolTip(
        gui::Ui::tr("水印图片的不透明程度，范围为0-255：0 不显示水印，数字越大水印越清晰，255 完全不透明"));
    form->addRow(gui::Ui::tr("JPEG自动压缩率："), m_jpeg = new QSpinBox);
    m_jpeg->setRange(1, 100);
    m_jpeg->setToolTip(gui::Ui::tr("JPEG压缩率设置，范围1-100，数值越小压缩率越高图片文件越小，相应的质量越差"));

    m_preview = new WatermarkPreview;
    auto* previewBox = new QGroupBox(gui::Ui::tr("预览"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview, 0, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(previewBox);
    layout->addStretch();

    // X and Y count only for the custom position and are disabled otherwise. They are still parsed
    // and saved, so their text must be valid for each choice.
    connect(m_align, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_x->setEnabled(index == kCustomAlign);
        m_y->setEnabled(index == kCustomAlign);
        updatePreview();
    });
    // These handlers run on each keystroke, so they meet half-typed values such as "-";
    // updatePreview() has to put up with those.
    for (QLineEdit* edit : { m_x, m_y, m_text, m_picture })
        connect(edit, &QLineEdit::textChanged, this, &MonitorSettingsDialog::updatePreview);
    connect(m_alpha, &QSpinBox::valueChanged, this, &MonitorSettingsDialog::updatePreview);
    connect(m_font, &QPushButton::clicked, this, &MonitorSettingsDialog::chooseFont);
    // An empty name means that no file was picked, and the old path stays. Setting the text fires
    // textChanged, which redraws the preview without a call here.
    connect(m_choosePicture, &QPushButton::clicked, this, [this] {
        const QString file = gui::Dialogs::openFile(this, gui::Ui::tr("水印图片"), QString::fromUtf8(kPictureFilter));
        if (!file.isEmpty())
            m_picture->setText(file);
    });
    return widget;
}

void MonitorSettingsDialog::fill()
{
    m_autostart->setChecked(gui::Autostart::enabled(QStringLiteral("gwmon")));
    m_autoDownload->setChecked(m_options.autoDownload);
    // Integer division drops any part of a unit: a stored 1500 ms shows as 1 second, and applying
    // the dialog then writes 1000.
    m_downloadDelay->setValue(m_options.downloadDelay / 1000);
    m_downloadTries->setValue(m_options.downloadTries);
    m_retryDelay->setValue(m_options.retryDelay);
    m_autoUpload->setChecked(m_options.autoUpload);
    m_uploadDelay->setValue(m_options.uploadDelay / 60000);
    m_autoScout->setChecked(m_options.autoScout);
    m_scoutDelay->setValue(m_options.scoutDelay / 60000);
    m_waterOn->setChecked(m_options.watermarkOn);
    m_waterOff->setChecked(!m_options.watermarkOn);
    // A number outside 0 to 7 falls back to the first entry: 9 selects index 0, and applying the
    // dialog stores that 0.
    m_align->setCurrentIndex(
        m_options.watermarkAlign >= 0 && m_options.watermarkAlign <= kCustomAlign ? m_options.watermarkAlign : 0);
    // Set here as well as in the handler, because choosing the index that is already current emits
    // no signal. With a stored value of 0 the handler would not run and both fields would stay
    // enabled.
    m_x->setEnabled(m_align->currentIndex() == kCustomAlign);
    m_y->setEnabled(m_align->currentIndex() == kCustomAlign);
    m_x->setText(QString::number(m_options.watermarkX));
    m_y->setText(QString::number(m_options.watermarkY));
    m_text->setText(QString::fromStdString(m_options.watermarkText));
    m_picture->setText(QString::fromStdString(m_options.watermarkImage));
    m_alpha->setValue(m_options.imageAlpha);
    m_jpeg->setValue(m_options.jpegQuality);
    // The changes above already trigger updates, but those see controls that are only partly
    // filled: while Y is still empty, for example, readWatermark() refuses. This last call draws
    // the complete state, also when no control has changed.
    updatePreview();
}

// Fills only the keys that have a control on the watermark page; font, size and colour keep what
// the caller put in. A refusal can leave watermarkX or watermarkY already overwritten, so both
// callers pass a copy of m_options. A null error makes the check silent, as the preview needs.
bool MonitorSettingsDialog::readWatermark(store::Settings& options, QString* error) const
{
    if (!decimal(m_x->text(), options.watermarkX) || !decimal(m_y->text(), options.watermarkY)) {
        // X is parsed again to find the culprit. With X "12" and Y "abc" X passes, so the message
        // quotes "abc"; when both are bad it quotes X.
        if (error)
            *error = gui::Ui::tr("“%1”不是有效的整数，X 和 Y 须为十进制整数。")
                         .arg(decimal(m_x->text(), options.watermarkX) ? m_y->text() : m_x->text());
        return false;
    }
    options.watermarkOn = m_waterOn->isChecked();
    options.watermarkAlign = m_align->currentIndex();
    options.watermarkText = m_text->text().toStdString();
    options.watermarkImage = m_picture->text().toStdString();
    options.imageAlpha = m_alpha->value();
    options.jpegQuality = m_jpeg->value();
    return true;
}

// Starts from m_options because the font, size and colour come from there and not from a control.
// While X or Y is unreadable nothing is drawn, and the preview keeps its last picture.
void MonitorSettingsDialog::updatePreview()
{
    store::Settings options = m_options;
    if (!readWatermark(options, nullptr))
        return;
    m_preview->showSettings(options, m_style, m_effect, m_texture);
}

// Works on copies until the font dialog is accepted, so cancelling changes nothing. The accepted
// values stay in memory until save(). The colour is an int in the settings and unsigned in the
// font dialog; the casts keep its bits in both directions.
void MonitorSettingsDialog::chooseFont()
{
    watermark::WaterFontInfo font { m_options.watermarkFont, m_options.textSize,
                                    static_cast<std::uint32_t>(m_options.textColor), m_style };
    WaterFontDialog dialog(font, m_effect, m_texture, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    font = dialog.font();
    m_options.watermarkFont = font.name;
    m_options.textSize = font.size;
    m_options.textColor = static_cast<int>(font.color);
    m_style = font.style;
    m_effect = dialog.effect();
    m_texture = dialog.texture();
    updatePreview();
}

// Works in the order check, texture, settings file, autostart, and stops at the first failure. The
// checked values go into a copy, so m_options is unchanged when X or Y is refused.
bool MonitorSettingsDialog::save()
{
    store::Settings values = m_options;
    QString error;
    if (!readWatermark(values, &error)) {
        gui::Dialogs::error(this, error);
        return false;
    }
    const auto file = store::Home::settingsPath();
    const auto home = store::Home::path();
    try {
        // Copied only when the effect uses a texture and a picture was chosen in this dialog;
        // otherwise the file in the home stays as it is. This comes before the settings are
        // written, so that an unreadable picture stops the save while the settings file is still
        // untouched.
        if (m_effect.texture && !m_texture.isEmpty()) {
            const QImage texture(m_texture);
            const QString target = QString::fromStdString((home / "TextureBG.bmp").string());
            if (texture.isNull() || !texture.save(target, "BMP")) {
                gui::Dialogs::error(this, gui::Ui::tr("无法把纹理图片 %1 存为 %2。").arg(m_texture, target));
                return false;
            }
        }
        // The file as it is now: keys this dialog does not show keep what others wrote.
        auto ini = store::IniFile::load(file);
        ini.writeBool("GWMON", "AutoDownload", m_autoDownload->isChecked());
        // The spin box shows seconds and the file holds milliseconds: 5 is written as 5000. The
        // range set in period() keeps the product within an int.
        ini.writeInteger("GWMON", "DownLoadDelay", m_downloadDelay->value() * 1000);
        ini.writeInteger("GWMON", "DownloadTries", m_downloadTries->value());
        ini.writeInteger("GWMON", "RetryDelay", m_retryDelay->value());
        ini.writeBool("GWMON", "AutoUpload", m_autoUpload->isChecked());
        ini.writeInteger("GWMON", "UpLoadDelay", m_uploadDelay->value() * 60000);
        ini.writeBool("GWMON", "AutoScout", m_autoScout->isChecked());
        ini.writeInteger("GWMON", "ScoutDelay", m_scoutDelay->value() * 60000);
        ini.writeBool("ImageWaterInfo", "WaterSwitch", values.watermarkOn);
        ini.write("ImageWaterInfo", "WaterText", values.watermarkText);
        ini.write("ImageWaterInfo", "WaterTextFont", values.watermarkFont);
        ini.writeInteger("ImageWaterInfo", "WaterX", values.watermarkX);
        ini.writeInteger("ImageWaterInfo", "WaterY", values.watermarkY);
        ini.write("ImageWaterInfo", "WaterImage", values.watermarkImage);
        ini.writeInteger("ImageWaterInfo", "WaterAlign", values.watermarkAlign);
        ini.writeInteger("ImageWaterInfo", "ImageAlpha", values.imageAlpha);
        ini.writeInteger("ImageWaterInfo", "TextSize", values.textSize);
        ini.writeInteger("ImageWaterInfo", "TextColor", values.textColor);
        ini.writeInteger("ImageWaterInfo", "JpgComp", values.jpegQuality);
        // Must come before the three writers below. They work on the file by its path, and saving
        // ini after them would put back the values it had loaded earlier.
        ini.save(file);
        store::writeFontStyle(m_style, file, "ImageWaterInfo");
        store::writeWaterEffect(m_effect, file);
        store::writeFontEffect(m_effect, file);
    } catch (const store::StoreError& e) {
        gui::Dialogs::error(this, QString::fromUtf8(e.what()));
        return false;
    }
    QString autostartError;
    // The settings file has been written by now. A failure here keeps the dialog open but does not
    // undo that write.
    if (!gui::Autostart::set(QStringLiteral("gwmon"), m_autostart->isChecked(), gui::Ui::tr(MonitorWindow::kTitle),
                             QCoreApplication::applicationFilePath(), &autostartError)) {
        gui::Dialogs::error(this, autostartError);
        return false;
    }
    return true;
}

} // namespace gw::gwmon
