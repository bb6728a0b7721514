#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace gw::gui {
class BackgroundTask;
class WebTextView;
} // namespace gw::gui

namespace gw::gwcollect {

// "资料浏览": one collected article as the article page builder lays it out, its pictures
// fetched from the web as the page loads, with a bar while they come.
class ArticleView final : public QWidget
{
    Q_OBJECT

public:
    explicit ArticleView(QWidget* parent = nullptr);

    // Reads the article off the user-interface thread; nothing opens when it cannot be read.
    void showArticle(int articleId);

    gui::WebTextView* browser() const { return m_browser; }
    QProgressBar* progress() const { return m_progress; }
    QPushButton* backButton() const { return m_back; }
    bool busy() const;

signals:
    void articleShown();

private:
    gui::WebTextView* m_browser = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_back = nullptr;
    gui::BackgroundTask* m_work = nullptr;
};

} // namespace gw::gwcollect
