#include "Dialogs.h"
#include "Text.h"

#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QPointer>

namespace gw::gui {

namespace {

// Shown modal unless a test is driving the program (it queued an answer or a name before).
bool box(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons, bool hooked)
{
    // The value matters only for questions, and ask() deals with the hooked case before it gets
    // here.
    if (hooked)
        return true;
    QMessageBox message(icon, caption, text, buttons, parent);
    // A box with only an OK button therefore yields false, which its callers ignore.
    return message.exec() == QMessageBox::Yes;
}

} // namespace

void Dialogs::notice(QWidget* parent, const QString& text)
{
    s_lastShown = Ui::tr("提示\n") + text;
    box(parent, QMessageBox::Information, Ui::tr("提示"), text, QMessageBox::Ok, s_hooked);
}

void Dialogs::error(QWidget* parent, const QString& text)
{
    s_lastShown = Ui::tr("错误\n") + text;
    box(parent, QMessageBox::Critical, Ui::tr("错误"), text, QMessageBox::Ok, s_hooked);
}

void Dialogs::errorLater(QWidget* parent, const QString& text)
{
    s_lastShown = Ui::tr("错误\n") + text;
    if (s_hooked)
        return;
    static QHash<QString, QPointer<QMessageBox>> open;
    if (open.value(text))
        return;
    auto* message = new QMessageBox(QMessageBox::Critical, Ui::tr("错误"), text, QMessageBox::Ok, parent);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setModal(false);
    open.insert(text, message);
    message->show();
}

void Dialogs::about(QWidget* parent, const QString& caption, const QString& text)
{
    s_lastShown = caption + QLatin1Char('\n') + text;
    if (!s_hooked)
        QMessageBox::about(parent, caption, text);
}

void Dialogs::message(QWidget* parent, const QString& caption, const QString& text, bool warning)
{
    s_lastShown = caption + QLatin1Char('\n') + text;
    box(parent, warning ? QMessageBox::Warning : QMessageBox::Information, caption, text, QMessageBox::Ok, s_hooked);
}

std::optional<QString> Dialogs::askText(QWidget* parent, const QString& caption, const QString& prompt,
                                        const QString& initial)
{
    s_lastShown = caption + QLatin1Char('\n') + prompt;
    // The outer optional says whether an answer is queued, the inner one whether that answer is a
    // text or a cancel.
    if (s_nextText) {
        auto answer = *s_nextText;
        s_nextText.reset();
        return answer;
    }
    if (s_hooked)
        return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    // Keeps an empty text that was confirmed apart from a cancel.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

bool Dialogs::ask(QWidget* parent, const QString& text, const QString& caption)
{
    s_lastShown = caption + QLatin1Char('\n') + text;
    // Used up here, so a second question without a new setNextAnswer() gets false.
    if (s_nextAnswer) {
        const bool answer = *s_nextAnswer;
        s_nextAnswer.reset();
        return answer;
    }
    if (s_hooked)
        return false;
    return box(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, false);
}

QString Dialogs::openFile(QWidget* parent, const QString& caption, const QString& filter, const QString& folder)
{
    if (s_hooked) {
        // With nothing queued the name is empty, just as after a cancel. File pickers leave
        // lastShown() as it was.
        const QString name = s_nextFileName.value_or(QString());
        s_nextFileName.reset();
        return name;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Dialogs::saveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggested)
{
    if (s_hooked) {
        const QString name = s_nextFileName.value_or(QString());
        s_nextFileName.reset();
        return name;
    }
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QString Dialogs::folder(QWidget* parent, const QString& caption)
{
    if (s_hooked) {
        QString name = s_nextFileName.value_or(QString());
        s_nextFileName.reset();
        // A chosen folder ends in exactly one added slash at most: "/tmp/a" becomes "/tmp/a/" and
        // "/tmp/a/" stays. Empty stays empty, since a lone slash would turn a cancel into the root
        // folder.
        return name.isEmpty() || name.endsWith(QLatin1Char('/')) ? name : name + QLatin1Char('/');
    }
    const QString chosen = QFileDialog::getExistingDirectory(parent, caption);
    return chosen.isEmpty() || chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
}

void Dialogs::setNextAnswer(bool yes)
{
    s_hooked = true;
    s_nextAnswer = yes;
}

void Dialogs::setNextText(std::optional<QString> text)
{
    s_hooked = true;
    // Passing nothing still fills the outer optional, so a cancel is queued rather than no answer
    // at all.
    s_nextText = std::move(text);
}

void Dialogs::setNextFileName(const QString& name)
{
    s_hooked = true;
    s_nextFileName = name;
}

QString Dialogs::lastShown()
{
    return s_lastShown;
}

void Dialogs::clear()
{
    s_hooked = true; // a test that clears is driving: nothing modal from now on
    s_nextAnswer.reset();
    s_nextFileName.reset();
    s_nextText.reset();
    s_lastShown.clear();
}

} // namespace gw::gui
