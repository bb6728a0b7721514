#pragma once

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::model {
struct Forum;
}

namespace gw::boardwright {

class EditedForum;

// "网站管理": the forums ("网站列表") and the form of the one being added or changed, with its
// checks; delete and quick share from the list.
class ForumPage final : public QWidget
{
    Q_OBJECT

public:
    ForumPage(EditedForum* edited, QWidget* parent = nullptr);

    void reload();
    void addNew();
    // "从模板新建": a new site from a preset of the home, then shown.
    void newFromPreset();
    void editSelected();
    void save();
    void deleteSelected();
    void share(const QString& name);
    void cancel();
    bool busy() const;

    QTreeWidget* list() const { return m_list; }
    QGroupBox* form() const { return m_form; }
    QLineEdit* field(const char* name) const;
    QComboBox* charsetBox() const { return m_charset; }
    QComboBox* postTypeBox() const { return m_postType; }
    QCheckBox* currentBox() const { return m_current; }
    QComboBox* targetKindBox() const { return m_targetKind; }
    QComboBox* postStatusBox() const { return m_postStatus; }
    QCheckBox* uploadImagesBox() const { return m_uploadImages; }
    QPushButton* shareButton() const { return m_share; }

signals:
    void reloaded();
    void saved(bool ok);

private:
    void load(const QString& name);
    // The form filled with a forum, which becomes the edited one.
    void showForum(const model::Forum& forum);
    // A REST target has no form pages: only what it uses is shown.
    void showKind();

    EditedForum* m_edited;
    gui::BackgroundTask* m_work;
    QTreeWidget* m_list = nullptr;
    QGroupBox* m_form = nullptr;
    QComboBox* m_charset = nullptr;
    QComboBox* m_postType = nullptr;
    QLineEdit* m_letters = nullptr;
    QCheckBox* m_current = nullptr;
    QComboBox* m_targetKind = nullptr;
    QComboBox* m_postStatus = nullptr;
    QCheckBox* m_uploadImages = nullptr;
    std::vector<QWidget*> m_formOnly; // the rows only a forum form uses
    std::vector<QWidget*> m_apiOnly;
    QPushButton* m_share = nullptr;
    std::vector<std::pair<const char*, QLineEdit*>> m_fields;
    bool m_adding = false;
    QString m_currentSite; // the site the collector posts to now, as the list last showed
};

} // namespace gw::boardwright
