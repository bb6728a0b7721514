#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace gw::gwcollect {

// Find and replace in a text editor: the next or last match, replace one, replace all.
class FindReplaceBar final : public QWidget
{
    Q_OBJECT

public:
    explicit FindReplaceBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    QLineEdit* findEdit() const { return m_find; }
    QLineEdit* replaceEdit() const { return m_replace; }
    // False when the text holds no (further) match.
    bool findNext(bool backwards = false);
    bool replaceNext();
    int replaceAll();
    void openFind();

private:
    QPlainTextEdit* m_editor;
    QLineEdit* m_find = nullptr;
    QLineEdit* m_replace = nullptr;
};

} // namespace gw::gwcollect
