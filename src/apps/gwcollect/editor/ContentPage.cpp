#include "ContentPage.h"

#include "FlagBox.h"
#include "SynonymDialog.h"
#include "TokenButton.h"
#include "core/text/LineList.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

std::string s(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// Puts a button for each token beside the edit and gives the edit the spare width. The row has no
// parent until the form it is added to takes it over.
QHBoxLayout* withTokens(QLineEdit* edit, const QStringList& tokens)
{
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    for (const auto& token : tokens)
        row->addWidget(new TokenButton(token, edit));
    return row;
}

} // namespace

ContentPage::ContentPage(QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout;
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_useListTitle = new QCheckBox(gui::Ui::tr("自动提取内容标题")));
    m_useListTitle->setToolTip(gui::Ui::tr("选中：用列表页上的链接文字作标题，不在文章页里找标题"));
    checks->addWidget(m_titleScript = new QCheckBox(gui::Ui::tr("对标题使用脚本后处理")));
    m_titleScript->setToolTip(gui::Ui::tr("标题取出后交给本规则的脚本扩展再处理一遍"));
    checks->addWidget(m_autoContent = new QCheckBox(gui::Ui::tr("自动提取正文")));
    m_autoContent->setToolTip(gui::Ui::tr("不用正文标记，按页面结构找出正文（和标题，除非取列表标题）"));
    checks->addWidget(m_similar = new QCheckBox(gui::Ui::tr("相似文章不发")));
    m_similar->setToolTip(gui::Ui::tr("近期已发到同一论坛的文章（别的网站转载、稍有改动）不再发布"));
    checks->addWidget(m_synonyms = new QCheckBox(gui::Ui::tr("同义词替换")));
    m_synonyms->setToolTip(gui::Ui::tr("按同义词表替换标题和正文里的词语（如 的→地），使转帖与原文不完全相同"));
    auto* table = new QPushButton(gui::Ui::tr("同义词表…"));
    checks->addWidget(table);
    checks->addStretch();
    form->addRow(checks);
    connect(table, &QPushButton::clicked, this, [this] { SynonymDialog(this).exec(); });
    // Pages whose scripts fill them: what a headless browser shows once they ran.
    auto* render = new QHBoxLayout;
    render->addWidget(m_render = new QComboBox);
    m_render->addItems({ gui::Ui::tr("不渲染"), gui::Ui::tr("渲染列表页"), gui::Ui::tr("渲染文章页"),
                         gui::Ui::tr("渲染列表页和文章页") });
    m_render->setToolTip(gui::Ui::tr("页面由脚本填充内容时，用无界面的 chromium 打开，取脚本运行后的页面"));
    m_renderWait = new QLineEdit;
    m_renderWait->setPlaceholderText(gui::Ui::tr("留空：等页面和请求都停下"));
    m_renderWait->setToolTip(gui::Ui::tr("CSS 选择器：页面上出现这个元素就算渲染完成"));
    render->addWidget(gui::fieldLabel(gui::Ui::tr("等待元素："), m_renderWait));
    render->addWidget(m_renderWait, 1);
    m_renderTimeout = new QSpinBox;
    m_renderTimeout->setRange(1, 300);
    m_renderTimeout->setSuffix(gui::Ui::tr(" 秒"));
    render->addWidget(gui::fieldLabel(gui::Ui::tr("超时："), m_renderTimeout));
    render->addWidget(m_renderTimeout);
    form->addRow(gui::fieldLabel(gui::Ui::tr("浏览器渲染："), m_render), render);
    connect(m_render, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_renderWait->setEnabled(index > 0);
        m_renderTimeout->setEnabled(index > 0);
    });
    form->addRow(gui::Ui::tr("标题起始字符串"), withTokens(m_titleStart = new QLineEdit, { QStringLiteral("{*}") }));
    form->addRow(gui::Ui::tr("标题结束字符串"), withTokens(m_titleEnd = new QLineEdit, { QStringLiteral("{*}") }));
    form->addRow(gui::Ui::tr("正文开始代码"), withTokens(m_bodyStart = new QLineEdit, { QStringLiteral("{*}") }));
    form->addRow(gui::Ui::tr("正文结束代码："), withTokens(m_bodyEnd = new QLineEdit, { QStringLiteral("{*}") }));
    // What a marker is, said where it is typed.
    const QString markerHelp
        = gui::Ui::tr("页面源代码里紧挨着要取内容的一段文字，取两个标记之间的内容；字母不分大小写。\n"
                      "{*} 代表任意一段文字，如 <div class=\"{*}\">；以 css: 或 xpath: 开头则是选择器。");
    for (QLineEdit* marker : { m_titleStart, m_titleEnd, m_bodyStart, m_bodyEnd })
        marker->setToolTip(markerHelp);
    auto* format = new QHBoxLayout;
    format->addWidget(m_format = new QComboBox);
    m_format->addItems({ gui::Ui::tr("UBB编码"), gui::Ui::tr("HTML编码") });
    m_ubb = new QComboBox;
    format->addWidget(gui::fieldLabel(gui::Ui::tr("UBB类型："), m_ubb));
    format->addWidget(m_ubb);
    m_ubb->addItems({ QStringLiteral("PhpWind"), QStringLiteral("Discuz") });
    format->addWidget(m_bodyScript = new QCheckBox(gui::Ui::tr("对正文使用脚本后处理")));
    format->addStretch();
    form->addRow(gui::Ui::tr("发帖格式"), format);
    auto* repeat = new QHBoxLayout;
    repeat->addWidget(m_repeat = new QCheckBox(gui::Ui::tr("正文内容多次匹配")));
    m_repeat->setToolTip(gui::Ui::tr("页面上每一处正文开始与结束代码之间的内容都取出，连成一篇"));
    m_joiner = new QLineEdit;
    m_joiner->setToolTip(gui::Ui::tr("多次匹配时放在各段内容之间的文字（可以是 HTML，如 <br>）"));
    repeat->addWidget(gui::fieldLabel(gui::Ui::tr("内容连接符号："), m_joiner));
    repeat->addWidget(m_joiner, 1);
    form->addRow(repeat);
    m_tags = FlagBox::clearTags();

    m_paging = new QTabWidget;
    auto* none = new QLabel(gui::Ui::tr("文章只有一页。"));
    none->setAlignment(Qt::AlignCenter);
    m_paging->addTab(none, gui::Ui::tr("没有分页"));
    auto* fromSource = new QWidget;
    auto* sourceForm = new QFormLayout(fromSource);
    sourceForm->addRow(gui::Ui::tr("“下一页”URL开始代码："),
                       withTokens(m_nextStart = new QLineEdit, { QStringLiteral("{*}") }));
    sourceForm->addRow(gui::Ui::tr("“下一页”URL结束代码："),
                       withTokens(m_nextEnd = new QLineEdit, { QStringLiteral("{*}") }));
    m_paging->addTab(fromSource, gui::Ui::tr("从源代码中获取下一页的URL"));
    auto* batch = new QWidget;
    auto* batchForm = new QFormLayout(batch);
    batchForm->addRow(gui::Ui::tr("基础连接设定："), m_baseUrl = new QLineEdit);
    batchForm->addRow(gui::Ui::tr("URL字符串："),
                      withTokens(m_pageUrl = new QLineEdit, { QStringLiteral("{BaseURL}"), QStringLiteral("{page}") }));
    auto* range = new QHBoxLayout;
    m_pageFrom = new QLineEdit;
    range->addWidget(gui::fieldLabel(gui::Ui::tr("从"), m_pageFrom));
    range->addWidget(m_pageFrom);
    m_pageTo = new QLineEdit;
    range->addWidget(gui::fieldLabel(gui::Ui::tr("到"), m_pageTo));
    range->addWidget(m_pageTo);
    batchForm->addRow(gui::Ui::tr("{page}范围："), range);
    m_paging->addTab(batch, gui::Ui::tr("批量指定分页URL代码"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_tags);
    layout->addWidget(m_paging, 1);

    connect(m_format, &QComboBox::currentIndexChanged, this, [this](int index) { m_ubb->setEnabled(index == 0); });
    connect(m_titleScript, &QCheckBox::clicked, this, [this] { pickScripts(m_titleScript, m_titleScripts); });
    connect(m_bodyScript, &QCheckBox::clicked, this, [this] { pickScripts(m_bodyScript, m_bodyScripts); });
}

// Lets the user edit a script queue, then sets the box from the result. The click has already
// flipped the box, so it must be set again: unticking it while scripts remain in the queue ticks
// it once more, and scripts go away by emptying the queue in the chooser. Without a callback the
// queue stays as it is.
void ContentPage::pickScripts(QCheckBox* box, std::string& queue)
{
    if (chooseScripts)
        queue = chooseScripts(queue);
    box->setChecked(!text::isBlank(queue));
}

void ContentPage::load(const model::Rule& rule)
{
    m_useListTitle->setChecked(rule.titleFromList);
    m_synonyms->setChecked(!rule.skipSynonyms);
    m_autoContent->setChecked(rule.autoContent);
    m_similar->setChecked(rule.skipSimilar);
    m_render->setCurrentIndex(std::clamp(rule.render, 0, 3));
    m_renderWait->setText(q(rule.renderWait));
    m_renderTimeout->setValue(static_cast<int>(rule.renderLimit().count()));
    m_renderWait->setEnabled(rule.render > 0);
    m_renderTimeout->setEnabled(rule.render > 0);
    m_titleScripts = rule.titleScripts;
    m_bodyScripts = rule.bodyScripts;
    m_titleScript->setChecked(!text::isBlank(rule.titleScripts));
    m_bodyScript->setChecked(!text::isBlank(rule.bodyScripts));
    m_titleStart->setText(q(rule.titleStart));
    m_titleEnd->setText(q(rule.titleEnd));
    m_bodyStart->setText(q(rule.bodyStart));
    m_bodyEnd->setText(q(rule.bodyEnd));
    m_format->setCurrentIndex(std::clamp(rule.bodyFormat, 0, 1));
    m_ubb->setEnabled(m_format->currentIndex() == 0);
    m_ubb->setCurrentIndex(std::clamp(rule.ubbFlavour, 0, 1));
    m_repeat->setChecked(rule.bodyRepeats);
    m_joiner->setText(q(rule.bodyJoiner));
    m_tags->load(rule.clearTags);
    m_paging->setCurrentIndex(std::clamp(rule.articlePaging, 0, 2));
    m_nextStart->setText(q(rule.articleNextStart));
    m_nextEnd->setText(q(rule.articleNextEnd));
    m_baseUrl->setText(q(rule.articleBatchBase));
    m_pageUrl->setText(q(rule.pageUrlPattern));
    m_pageFrom->setText(q(rule.articlePageFrom));
    m_pageTo->setText(q(rule.articlePageTo));
}

void ContentPage::store(model::Rule& rule) const
{
    rule.titleFromList = m_useListTitle->isChecked();
    rule.skipSynonyms = !m_synonyms->isChecked();
    rule.autoContent = m_autoContent->isChecked();
    rule.skipSimilar = m_similar->isChecked();
    rule.render = m_render->currentIndex();
    rule.renderWait = m_renderWait->text().trimmed().toStdString();
    // The default stays the default: a rule not rendered keeps 0.
    rule.renderTimeout = rule.render > 0 || rule.renderTimeout > 0 ? m_renderTimeout->value() : 0;
    rule.titleScripts = m_titleScripts;
    rule.bodyScripts = m_bodyScripts;
    rule.titleStart = s(m_titleStart);
    rule.titleEnd = s(m_titleEnd);
    rule.bodyStart = s(m_bodyStart);
    rule.bodyEnd = s(m_bodyEnd);
    rule.bodyFormat = m_format->currentIndex();
    rule.ubbFlavour = m_ubb->currentIndex();
    rule.bodyRepeats = m_repeat->isChecked();
    if (rule.bodyRepeats)
        rule.bodyJoiner = s(m_joiner);
    rule.clearTags = m_tags->text();
    rule.articlePaging = m_paging->currentIndex();
    if (rule.articlePaging == 1) {
        rule.articleNextStart = s(m_nextStart);
        rule.articleNextEnd = s(m_nextEnd);
    } else if (rule.articlePaging == 2) {
        rule.articleBatchBase = s(m_baseUrl);
        rule.pageUrlPattern = s(m_pageUrl);
        rule.articlePageFrom = s(m_pageFrom);
        rule.articlePageTo = s(m_pageTo);
    }
}

} // namespace gw::gwcollect
