#pragma once

#include "core/model/Rule.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace gw::gwcollect {

class FlagBox;

// "文章内容采集选项": title and body markers, the posting format, scripts, repeated matches,
// tag clearing and the article's paging.
class ContentPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ContentPage(QWidget* parent = nullptr);

    void load(const model::Rule& rule);
    void store(model::Rule& rule) const;

    // Opens the script dialog on a queue and returns the new one (the editor lists extensions).
    std::function<std::string(const std::string& queue)> chooseScripts;

    QLineEdit* titleStartEdit() const { return m_titleStart; }
    QLineEdit* titleEndEdit() const { return m_titleEnd; }
    QLineEdit* bodyStartEdit() const { return m_bodyStart; }
    QLineEdit* bodyEndEdit() const { return m_bodyEnd; }
    QCheckBox* titleScriptBox() const { return m_titleScript; }
    QCheckBox* synonymsBox() const { return m_synonyms; }
    QCheckBox* autoContentBox() const { return m_autoContent; }
    QCheckBox* similarBox() const { return m_similar; }
    QComboBox* renderBox() const { return m_render; }
    QLineEdit* renderWaitEdit() const { return m_renderWait; }
    QSpinBox* renderTimeoutBox() const { return m_renderTimeout; }
    QCheckBox* bodyScriptBox() const { return m_bodyScript; }
    QComboBox* formatBox() const { return m_format; }
    QComboBox* ubbBox() const { return m_ubb; }
    QTabWidget* pagingTabs() const { return m_paging; }
    QLineEdit* nextStartEdit() const { return m_nextStart; }
    QLineEdit* nextEndEdit() const { return m_nextEnd; }
    FlagBox* clearTags() const { return m_tags; }
    const std::string& titleScripts() const { return m_titleScripts; }

private:
    // Takes the box and its queue together, so the title and the body can share one routine; the
    // queue is a plain reference because it may be changed.
    void pickScripts(QCheckBox* box, std::string& queue);

    QCheckBox* m_useListTitle = nullptr;
    QCheckBox* m_titleScript = nullptr;
    QCheckBox* m_synonyms = nullptr;
    QCheckBox* m_autoContent = nullptr;
    QCheckBox* m_similar = nullptr;
    QComboBox* m_render = nullptr;
    QLineEdit* m_renderWait = nullptr;
    QSpinBox* m_renderTimeout = nullptr;
    QLineEdit* m_titleStart = nullptr;
    QLineEdit* m_titleEnd = nullptr;
    QLineEdit* m_bodyStart = nullptr;
    QLineEdit* m_bodyEnd = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_ubb = nullptr;
    QCheckBox* m_bodyScript = nullptr;
    QCheckBox* m_repeat = nullptr;
    QLineEdit* m_joiner = nullptr;
    FlagBox* m_tags = nullptr;
    QTabWidget* m_paging = nullptr;
    QLineEdit* m_nextStart = nullptr;
    QLineEdit* m_nextEnd = nullptr;
    QLineEdit* m_baseUrl = nullptr;
    QLineEdit* m_pageUrl = nullptr;
    QLineEdit* m_pageFrom = nullptr;
    QLineEdit* m_pageTo = nullptr;
    std::string m_titleScripts;
    std::string m_bodyScripts;
};

} // namespace gw::gwcollect
