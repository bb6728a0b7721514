#pragma once

#include <QMessageBox>
#include <QString>

#include "Text.h"
#include <optional>

class QWidget;

namespace gw::gui {

// Every message box and file dialog of the suite, in the suite's captions ("提示" for notices,
// "错误" for failures). Tests queue the next answer or file name, so that no test ever waits on
// a modal window; what was shown is kept for them too.
class Dialogs final
{
public:
    static void notice(QWidget* parent, const QString& text);
    static void error(QWidget* parent, const QString& text);
    // A yes/no question: true for yes.
    static bool ask(QWidget* parent, const QString& text, const QString& caption = Ui::tr("提示"));
    // A failure met by background work: shown without waiting, and only once while it is open.
    static void errorLater(QWidget* parent, const QString& text);
    static void about(QWidget* parent, const QString& caption, const QString& text);
    // A notice under a caption of its own ("警告", "恭喜你").
    static void message(QWidget* parent, const QString& caption, const QString& text, bool warning = false);
    // One line of text asked for; nothing when cancelled.
    static std::optional<QString> askText(QWidget* parent, const QString& caption, const QString& prompt,
                                          const QString& initial = {});

    // An existing file to open, or a file to save; empty when cancelled.
    static QString openFile(QWidget* parent, const QString& caption, const QString& filter = {},
                            const QString& folder = {});
    static QString saveFile(QWidget* parent, const QString& caption, const QString& filter = {},
                            const QString& suggested = {});
    static QString folder(QWidget* parent, const QString& caption);

    // Test hooks: the next question is answered so, the next file dialog returns this name.
    static void setNextAnswer(bool yes);
    static void setNextFileName(const QString& name);
    // The next text asked for is answered so (nothing: cancelled).
    static void setNextText(std::optional<QString> text);
    // The text of the last box shown (caption, a new line, the text).
    static QString lastShown();
    static void clear();

private:
    static inline std::optional<bool> s_nextAnswer;
    static inline std::optional<QString> s_nextFileName;
    static inline std::optional<std::optional<QString>> s_nextText;
    static inline QString s_lastShown;
    static inline bool s_hooked = false;
};

} // namespace gw::gui
