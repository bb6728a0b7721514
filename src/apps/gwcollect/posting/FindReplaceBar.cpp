#include "FindReplaceBar.h"

#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace gw::gwcollect {

FindReplaceBar::FindReplaceBar(QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_find = new QLineEdit;
    row->addWidget(gui::fieldLabel(gui::Ui::tr("查找："), m_find));
    row->addWidget(m_find, 1);
    m_replace = new QLineEdit;
    row->addWidget(gui::fieldLabel(gui::Ui::tr("替换为："), m_replace));
    row->addWidget(m_replace, 1);
    const auto button = [&](const QString& text) {
        auto* b = new QPushButton(text);
        row->addWidget(b);
        return b;
    };
    connect(button(gui::Ui::tr("查找下一个")), &QPushButton::clicked, this, [this] { findNext(); });
    connect(button(gui::Ui::tr("查找最后")), &QPushButton::clicked, this, [this] { findNext(true); });
    connect(button(gui::Ui::tr("替换")), &QPushButton::clicked, this, &FindReplaceBar::replaceNext);
    connect(button(gui::Ui::tr("全部替换")), &QPushButton::clicked, this, &FindReplaceBar::replaceAll);
    connect(m_find, &QLineEdit::returnPressed, this, [this] { findNext(); });
}

void FindReplaceBar::openFind()
{
    show();
    m_find->setFocus();
    m_find->selectAll();
}

// Searches from the editor's cursor. If both passes fail, the cursor stays at the end of the text
// where the second pass began: the start going forwards, the end going backwards.
bool FindReplaceBar::findNext(bool backwards)
{
    const QString what = m_find->text();
    if (what.isEmpty())
        return false;
    // No case-sensitive flag is set, so searching for "abc" also finds "ABC".
    const auto flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_editor->find(what, flags))
        return true;
    // Round the end once, as editors do.
    m_editor->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
    return m_editor->find(what, flags);
}

bool FindReplaceBar::replaceNext()
{
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection() || cursor.selectedText() != m_find->text()) {
        if (!findNext())
            return false;
        cursor = m_editor->textCursor();
    }
    cursor.insertText(m_replace->text());
    // Selects the following match, so repeated calls walk through the text. Its result is ignored:
    // true means that a replacement was made, not that another match follows.
    findNext();
    return true;
}

int FindReplaceBar::replaceAll()
{
    if (m_find->text().isEmpty())
        return 0;
    int count = 0;
    QTextCursor edit(m_editor->document());
    edit.beginEditBlock(); // one undo step
    // A second cursor on the same document, so its edits fall inside the block opened by the
    // first.
    QTextCursor at(m_editor->document());
    // After insertText the cursor stands behind the new text and the search resumes there, so a
    // replacement is not searched again. Replacing "a" with "aa" in "aba" gives "aabaa" and a
    // count of 2.
    while (!(at = m_editor->document()->find(m_find->text(), at)).isNull()) {
        at.insertText(m_replace->text());
        ++count;
    }
    edit.endEditBlock();
    return count;
}

} // namespace gw::gwcollect
