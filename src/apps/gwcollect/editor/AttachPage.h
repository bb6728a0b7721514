#pragma once

#include "core/model/Rule.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace gw::gwcollect {

class FlagBox;
class LinesEdit;

// "附件下载设置": which media become local files, which links are attachments, where they are
// kept and where they are uploaded.
class AttachPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AttachPage(QWidget* parent = nullptr);

    void load(const model::Rule& rule);
    void store(model::Rule& rule) const;

    QLineEdit* savePathEdit() const { return m_savePath; }
    QLineEdit* linkRuleEdit() const { return m_include; }
    LinesEdit* typesEdit() const { return m_types; }
    QLineEdit* ftpPasswordEdit() const { return m_ftpPassword; }
    FlagBox* media() const { return m_media; }
    // Said while the settings could never queue an attachment.
    QLabel* setupWarning() const { return m_warning; }

private:
    void checkSetup();

    FlagBox* m_media = nullptr;
    QLineEdit* m_include = nullptr;
    LinesEdit* m_types = nullptr;
    QLineEdit* m_savePath = nullptr;
    QLineEdit* m_ftpHost = nullptr;
    QLineEdit* m_ftpPort = nullptr;
    QLineEdit* m_ftpUser = nullptr;
    QLineEdit* m_ftpPassword = nullptr;
    QLineEdit* m_ftpFolder = nullptr;
    QLineEdit* m_publishUrl = nullptr;
    QLabel* m_warning = nullptr;
};

} // namespace gw::gwcollect
