#pragma once

#include "core/model/Forum.h"
#include "core/store/ForumDocument.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace gw::gui {

class BackgroundTask;

// "从模板新建": a new forum from one of the home's presets (Discuz! X3.5, PhpWind 9, WordPress,
// Discourse…), its address and the name it goes by. Accepted only with an address; the caller
// makes the forum (store::forumFromPreset).
class PresetDialog final : public QDialog
{
    Q_OBJECT

public:
    PresetDialog(std::vector<store::ForumPreset> presets, QWidget* parent = nullptr);

    std::string preset() const;
    std::string name() const;
    std::string url() const;

    QComboBox* presetBox() const { return m_presets; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* urlEdit() const { return m_url; }

private:
    void showPreset(int index);

    std::vector<store::ForumPreset> m_list;
    QComboBox* m_presets = nullptr;
    QLabel* m_description = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_url = nullptr;
};

// "从模板新建" as the editors offer it: the dialog, then the site made from the chosen preset off
// the window's thread; made() gets it on the window's thread, a refusal is said.
void newForumFromPreset(QWidget* parent, BackgroundTask& work, std::function<void(const model::Forum&)> made);

} // namespace gw::gui
