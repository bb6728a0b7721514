#include "PresetDialog.h"

#include "BackgroundTask.h"
#include "DialogButtons.h"
#include "DialogRunner.h"
#include "Dialogs.h"
#include "Text.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace gw::gui {

PresetDialog::PresetDialog(std::vector<store::ForumPreset> presets, QWidget* parent)
    : QDialog(parent)
    , m_list(std::move(presets))
{
    setWindowTitle(Ui::tr("从模板新建"));
    m_presets = new QComboBox;
    for (const auto& preset : m_list)
        m_presets->addItem(q(preset.title.empty() ? preset.file : preset.title));
    m_description = new QLabel;
    m_description->setWordWrap(true);
    m_description->setMinimumWidth(420);
    m_name = new QLineEdit;
    m_url = new QLineEdit;
    m_url->setPlaceholderText(QStringLiteral("http://bbs.example.com/"));
    auto* form = new QFormLayout;
    form->addRow(Ui::tr("模板："), m_presets);
    form->addRow(QString(), m_description);
    form->addRow(Ui::tr("网站地址："), m_url);
    form->addRow(Ui::tr("网站名称："), m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(closingButtons(this, Ui::tr("新建"), Ui::tr("取消"), [this] {
        if (url().empty()) {
            Dialogs::error(this, Ui::tr("请填写网站地址"));
            m_url->setFocus();
            return;
        }
        if (name().empty()) {
            Dialogs::error(this, Ui::tr("请填写网站名称"));
            m_name->setFocus();
            return;
        }
        accept();
    }));
    connect(m_presets, &QComboBox::currentIndexChanged, this, &PresetDialog::showPreset);
    if (m_list.empty())
        m_description->setText(Ui::tr("主目录的 forums 文件夹里没有模板。"));
    else
        showPreset(0);
}

void PresetDialog::showPreset(int index)
{
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return;
    const auto& preset = m_list[static_cast<std::size_t>(index)];
    m_description->setText(q(preset.description));
    m_name->setText(q(preset.title));
}

std::string PresetDialog::preset() const
{
    const int index = m_presets->currentIndex();
    return index < 0 || index >= static_cast<int>(m_list.size()) ? std::string()
                                                                 : m_list[static_cast<std::size_t>(index)].file;
}

std::string PresetDialog::name() const
{
    return m_name->text().trimmed().toStdString();
}

std::string PresetDialog::url() const
{
    return m_url->text().trimmed().toStdString();
}

void newForumFromPreset(QWidget* parent, BackgroundTask& work, std::function<void(const model::Forum&)> made)
{
    PresetDialog dialog(store::forumPresets(), parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    work.run([parent, made = std::move(made), preset = dialog.preset(), url = dialog.url(),
              name = dialog.name()]() -> std::function<void()> {
        try {
            store::Database db;
            const auto saved = store::forumFromPreset(db, preset, url, name);
            const model::Forum forum = store::ForumStore(db).find(saved.id).value_or(model::Forum {});
            return [made, forum] { made(forum); };
        } catch (const std::exception& e) {
            return [parent, message = q(std::string(e.what()))] {
                Dialogs::error(parent, Ui::tr("不能从模板新建：%1").arg(message));
            };
        }
    });
}

} // namespace gw::gui
