#include "ListPage.h"

#include "LinesEdit.h"
#include "ReplacementListEditor.h"
#include "TokenButton.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

std::string s(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// Puts an edit and a button for its token on one row. The row has no parent yet; the form it is
// added to adopts it, and the edit with it.
QHBoxLayout* withToken(QLineEdit* edit, const QString& token)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(new TokenButton(token, edit));
    return row;
}

} // namespace

ListPage::ListPage(QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout;
    form->addRow(gui::Ui::tr("列表起始字符串"), withToken(m_start = new QLineEdit, QStringLiteral("{*}")));
    form->addRow(gui::Ui::tr("列表结束字符串"), withToken(m_end = new QLineEdit, QStringLiteral("{*}")));
    form->addRow(gui::Ui::tr("URL包含"), m_include = new LinesEdit);
    form->addRow(gui::Ui::tr("URL排除"), m_exclude = new LinesEdit);
    const QString markerHelp = gui::Ui::tr("列表页源代码里文章链接所在那一段的开头（结尾）文字，字母不分大小写；\n"
                                           "{*} 代表任意一段文字；以 css: 或 xpath: 开头则是选择器。");
    m_start->setToolTip(markerHelp);
    m_end->setToolTip(markerHelp);
    m_include->setToolTip(gui::Ui::tr("一行一段文字：只取地址里含有其中一段的链接（留空：全部）"));
    m_exclude->setToolTip(gui::Ui::tr("一行一段文字：地址里含有其中一段的链接不取"));
    m_rewrites = new ReplacementListEditor(gui::Ui::tr("URL正则表达式替换"));

    m_paging = new QTabWidget;
    auto* none = new QLabel(gui::Ui::tr("列表只有一页。"));
    none->setAlignment(Qt::AlignCenter);
    m_paging->addTab(none, gui::Ui::tr("没有分页"));
    auto* fromSource = new QWidget;
    auto* sourceForm = new QFormLayout(fromSource);
    sourceForm->addRow(gui::Ui::tr("“下一页”URL开始代码："),
                       withToken(m_nextStart = new QLineEdit, QStringLiteral("{*}")));
    sourceForm->addRow(gui::Ui::tr("“下一页”URL结束代码："),
                       withToken(m_nextEnd = new QLineEdit, QStringLiteral("{*}")));
    m_paging->addTab(fromSource, gui::Ui::tr("从源代码中获取"));
    auto* batch = new QWidget;
    auto* batchForm = new QFormLayout(batch);
    batchForm->addRow(gui::Ui::tr("URL字符串："), withToken(m_batchUrl = new QLineEdit, QStringLiteral("{page}")));
    auto* range = new QHBoxLayout;
    m_batchFrom = new QLineEdit;
    range->addWidget(gui::fieldLabel(gui::Ui::tr("从"), m_batchFrom));
    range->addWidget(m_batchFrom);
    m_batchTo = new QLineEdit;
    range->addWidget(gui::fieldLabel(gui::Ui::tr("到"), m_batchTo));
    range->addWidget(m_batchTo);
    batchForm->addRow(gui::Ui::tr("{page}范围："), range);
    m_paging->addTab(batch, gui::Ui::tr("批量指定"));
    auto* manual = new QWidget;
    auto* manualForm = new QFormLayout(manual);
    manualForm->addRow(gui::Ui::tr("URL列表："), m_manual = new QPlainTextEdit);
    m_paging->addTab(manual, gui::Ui::tr("手动添加"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_rewrites, 1);
    layout->addWidget(m_paging, 1);
}

void ListPage::load(const model::Rule& rule)
{
    m_start->setText(q(rule.listStart));
    m_end->setText(q(rule.listEnd));
    m_include->setLines(rule.linkMustContain);
    m_exclude->setLines(rule.linkMustNotContain);
    m_rewrites->load(rule.linkReplacements);
    m_paging->setCurrentIndex(std::clamp(rule.listPaging, 0, 3));
    m_nextStart->setText(q(rule.listNextStart));
    m_nextEnd->setText(q(rule.listNextEnd));
    m_batchUrl->setText(q(rule.listBatchUrl));
    m_batchFrom->setText(q(rule.listBatchFrom));
    m_batchTo->setText(q(rule.listBatchTo));
    m_manual->setPlainText(q(rule.listAddresses).remove(QLatin1Char('\r')));
}

void ListPage::store(model::Rule& rule) const
{
    rule.listStart = s(m_start);
    rule.listEnd = s(m_end);
    rule.linkMustContain = m_include->lines();
    rule.linkMustNotContain = m_exclude->lines();
    rule.linkReplacements = m_rewrites->encoded();
    rule.listPaging = m_paging->currentIndex();
    // Only the tab shown is read; the others keep what the rule had.
    switch (rule.listPaging) {
    case 1:
        rule.listNextStart = s(m_nextStart);
        rule.listNextEnd = s(m_nextEnd);
        break;
    case 2:
        rule.listBatchUrl = s(m_batchUrl);
        rule.listBatchFrom = s(m_batchFrom);
        rule.listBatchTo = s(m_batchTo);
        break;
    case 3:
        rule.listAddresses = m_manual->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
        break;
    default:
        break;
    }
}

} // namespace gw::gwcollect
