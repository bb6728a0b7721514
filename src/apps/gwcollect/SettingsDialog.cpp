#include "SettingsDialog.h"

#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "core/store/StoreError.h"
#include "core/text/Language.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace gw::gwcollect {

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(gui::Ui::tr("系统选项"));
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());

    auto* threads = new QGroupBox(gui::Ui::tr("线程设置："));
    auto* threadForm = new QFormLayout(threads);
    threadForm->addRow(gui::Ui::tr("并发线程数："), m_threads = new QSpinBox);
    m_threads->setRange(1, 10);
    m_threads->setValue(options.threadMax); // a value beyond the range shows clamped
    auto* threadText = new QLabel(gui::Ui::tr(
        "      使用多线程采集虽然可以一定程度上加快采集速度，但同时也会给本地计算机和服务器带来比较大的负担。"
        "并且这里的线程数同时受到所采集页面列表的链接数限制，即最大线程数不会超过页面中的链接数，建议不要超过10个线程"
        "。"));
    threadText->setWordWrap(true);
    threadForm->addRow(threadText);
    threadForm->addRow(m_debug = new QCheckBox(gui::Ui::tr("开启调试模式")));
    m_debug->setChecked(options.debugMode);
    m_debug->setToolTip(gui::Ui::tr(
        "开启调试模式后在进行采集时会自动生成最后一次下载及提交的返回信息并保存为Downlog.htm和PostLog.htm"));

    auto* delays = new QGroupBox(gui::Ui::tr("延时设置"));
    auto* delayForm = new QFormLayout(delays);
    delayForm->addRow(gui::Ui::tr("发布延时："), m_delay = new QSpinBox);
    m_delay->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    m_delay->setSuffix(gui::Ui::tr(" 秒"));
    m_delay->setValue(options.postDelay);
    m_delay->setToolTip(gui::Ui::tr("发布两个帖子之间的延时时间。"));
    auto* delayText = new QLabel(gui::Ui::tr(
        "    "
        "如果您的论坛或网站开启了防灌水或防刷新功能，可以在这里设置发布延时，程序在提交时会按照这里的设置延时一段时间"
        "再向论坛提交采集到的内容，设置为0即表示不延时。"));
    delayText->setWordWrap(true);
    delayForm->addRow(delayText);

    auto* language = new QGroupBox(gui::Ui::tr("界面语言"));
    auto* languageForm = new QFormLayout(language);
    languageForm->addRow(gui::Ui::tr("窗口使用："), m_language = new QComboBox);
    // A language is named in itself, so a user who cannot read the other finds their own.
    m_language->addItem(gui::Ui::tr("跟随桌面"), QString());
    m_language->addItem(QStringLiteral("中文"), QStringLiteral("zh_CN"));
    m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    const auto chosen = text::languageNamed(options.language);
    m_language->setCurrentIndex(!chosen ? 0 : *chosen == text::Language::Chinese ? 1 : 2);
    m_language->setToolTip(gui::Ui::tr("程序下次启动时生效"));

    auto* buttons = gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("退出"), [this] {
        if (save())
            accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(threads);
    layout->addWidget(delays);
    layout->addWidget(language);
    layout->addWidget(buttons);
    setFixedWidth(460);
}

bool SettingsDialog::save()
{
    const auto file = store::Home::settingsPath();
    try {
        auto ini = store::IniFile::load(file);
        ini.writeInteger("SysConf", "ThreadMax", m_threads->value());
        ini.writeBool("SysConf", "DebugMode", m_debug->isChecked());
        ini.writeInteger("SysConf", "PostDelay", m_delay->value());
        ini.write("Collector", "Language", m_language->currentData().toString().toStdString());
        ini.save(file);
    } catch (const store::StoreError& e) {
        gui::Dialogs::error(this, QString::fromUtf8(e.what()));
        return false;
    }
    gui::Dialogs::notice(this, gui::Ui::tr("配置信息保存完成"));
    return true;
}

} // namespace gw::gwcollect
